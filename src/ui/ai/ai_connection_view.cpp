#include "ui/ai/ai_connection_view.h"

#include "ai/ai_connection.h"

#include <algorithm>

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lumora {

namespace {

// The length of the access codes the service hands out.
constexpr int kCodeLength = 32;
// The sheet's usual width.
constexpr int kSheetWidth = 520;
// The line edit's frame and text margins on each side.
constexpr int kFieldPadding = 8;

// A key lying on its side, drawn in the text colour.
QPixmap keyIcon(const QColor& colour, int size, qreal scale) {
    QPixmap pixmap(QSize(size, size) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, size / 9.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal r = size * 0.2;
    const QPointF bow(size * 0.28, size * 0.5);
    painter.drawEllipse(bow, r, r);
    painter.drawLine(QPointF(bow.x() + r, bow.y()), QPointF(size * 0.9, bow.y()));
    painter.drawLine(QPointF(size * 0.78, bow.y()), QPointF(size * 0.78, bow.y() + size * 0.16));
    painter.drawLine(QPointF(size * 0.64, bow.y()), QPointF(size * 0.64, bow.y() + size * 0.12));
    return pixmap;
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Service text may reach these labels: never read it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void setSecondary(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
}

QFont scaledFont(const QFont& base, qreal factor, QFont::Weight weight = QFont::Normal) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

}  // namespace

AIConnectionView::AIConnectionView(AIConnection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Acesso ao piloto"));
    setMinimumWidth(kSheetWidth);

    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(20);
    stack->setContentsMargins(28, 28, 28, 28);

    const qreal scale = devicePixelRatioF();
    auto* titleRow = new QHBoxLayout();
    auto* titleIcon = new QLabel(this);
    titleIcon->setPixmap(keyIcon(palette().color(QPalette::WindowText), 22, scale));
    auto* title = plainLabel(QStringLiteral("Acesso ao piloto"), this);
    title->setWordWrap(false);
    title->setFont(scaledFont(font(), 1.6, QFont::DemiBold));
    titleRow->addWidget(titleIcon);
    titleRow->addWidget(title, 1);
    stack->addLayout(titleRow);

    auto* intro = plainLabel(
        QStringLiteral("Conecte ao serviço Lumora com o acesso fornecido para o piloto. O código "
                       "abaixo não é uma chave de um provedor de IA."),
        this);
    setSecondary(intro);
    stack->addWidget(intro);

    auto* form = new QFormLayout();
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    address_ = new QLineEdit(this);
    address_->setPlaceholderText(QStringLiteral("https://\u2026"));
    code_ = new QLineEdit(this);
    code_->setEchoMode(QLineEdit::Password);
    // The code is a secret: no copying it out, no input-method history.
    code_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Room for a whole code of the 32 characters the service hands out, drawn as the field's
    // dots, with the caret after it: none of it scrolls out of view.
    const QChar dot(
        code_->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, code_));
    code_->setMinimumWidth(code_->fontMetrics().horizontalAdvance(QString(kCodeLength + 1, dot)) +
                           2 * kFieldPadding);
    form->addRow(QStringLiteral("Endereço do serviço"), address_);
    form->addRow(QStringLiteral("Código de acesso"), code_);
    stack->addLayout(form);

    auto* caption = plainLabel(
        QStringLiteral("O código fica no chaveiro do sistema. Criar e editar apresentações "
                       "manualmente continua funcionando sem esta conexão."),
        this);
    caption->setFont(scaledFont(font(), 0.85));
    setSecondary(caption);
    stack->addWidget(caption);

    errorRow_ = new QWidget(this);
    auto* errorLayout = new QHBoxLayout(errorRow_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    auto* errorIcon = new QLabel(errorRow_);
    const int iconSize = QFontMetrics(font()).height();
    errorIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(QSize(iconSize, iconSize)));
    errorLabel_ = plainLabel(QString(), errorRow_);
    errorLabel_->setFont(scaledFont(font(), 0.95));
    QPalette red = errorLabel_->palette();
    red.setColor(QPalette::WindowText, QColor(0xD7, 0x26, 0x2E));
    errorLabel_->setPalette(red);
    errorLayout->addWidget(errorIcon, 0, Qt::AlignTop);
    errorLayout->addWidget(errorLabel_, 1, Qt::AlignTop);
    errorRow_->hide();
    stack->addWidget(errorRow_);

    auto* buttons = new QHBoxLayout();
    close_ = new QPushButton(QStringLiteral("Fechar"), this);
    close_->setAutoDefault(false);
    disconnect_ = new QPushButton(QStringLiteral("Desconectar"), this);
    disconnect_->setAutoDefault(false);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(60, 10);
    progress_->hide();
    connect_ = new QPushButton(QStringLiteral("Conectar"), this);
    connect_->setDefault(true);
    buttons->addWidget(close_);
    buttons->addWidget(disconnect_);
    buttons->addStretch(1);
    buttons->addWidget(progress_, 0, Qt::AlignVCenter);
    buttons->addWidget(connect_);
    stack->addLayout(buttons);

    // Escape goes to reject(), which closes the sheet like "Fechar".
    QObject::connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(connect_, &QPushButton::clicked, this, [this] { startConnecting(); });
    QObject::connect(disconnect_, &QPushButton::clicked, this, [this] { startDisconnecting(); });
    QObject::connect(address_, &QLineEdit::textEdited, this,
                     [this](const QString& text) { connection_.address.set(text); });
    QObject::connect(code_, &QLineEdit::textEdited, this,
                     [this](const QString& text) { connection_.accessCode.set(text); });

    refreshFromConnection();
    // Wider where the fonts need it: the code field shows a whole code beside its label,
    // within the sheet's margins. An explicit minimum keeps the layout from raising it itself.
    setMinimumWidth(std::max(kSheetWidth, stack->minimumSize().width()));
    adjustSize();
    QPointer<AIConnectionView> self(this);
    listener_ = connection_.registrar().addListener([self](int) {
        if (self) {
            self->refreshFromConnection();
        }
    });
}

AIConnectionView::~AIConnectionView() {
    connection_.registrar().removeListener(listener_);
}

QString AIConnectionView::errorText() const {
    return errorRow_->isHidden() ? QString() : errorLabel_->text();
}

void AIConnectionView::refreshFromConnection() {
    if (address_->text() != connection_.address.peek()) {
        address_->setText(connection_.address.peek());
    }
    if (code_->text() != connection_.accessCode.peek()) {
        code_->setText(connection_.accessCode.peek());
    }
    disconnect_->setVisible(connection_.codeStored.peek());
}

void AIConnectionView::setChecking(bool checking) {
    checking_ = checking;
    progress_->setVisible(checking);
    // Return does nothing while the default button is off.
    connect_->setEnabled(!checking);
    disconnect_->setEnabled(!checking);
    // What the service checks is what gets stored: no edits while it answers.
    address_->setReadOnly(checking);
    code_->setReadOnly(checking);
}

void AIConnectionView::showError(const QString& error) {
    errorLabel_->setText(error);
    errorRow_->setVisible(!error.isEmpty());
    // The width is fixed; the height follows the content.
    layout()->activate();
    adjustSize();
}

void AIConnectionView::startConnecting() {
    if (checking_) {
        return;
    }
    setChecking(true);
    showError(QString());
    QPointer<AIConnectionView> self(this);
    connection_.connect([self](const std::optional<AIError>& error) {
        if (self) {
            self->finishAttempt(error ? error->localizedDescription() : QString(), !error);
        }
    });
}

void AIConnectionView::startDisconnecting() {
    if (checking_) {
        return;
    }
    setChecking(true);
    showError(QString());
    QPointer<AIConnectionView> self(this);
    connection_.disconnect([self](const std::optional<AIError>& error) {
        if (self) {
            self->setChecking(false);
            self->showError(error ? error->localizedDescription() : QString());
        }
    });
}

void AIConnectionView::finishAttempt(const QString& error, bool succeeded) {
    setChecking(false);
    // Closed during the attempt: the values were stored or not, and nobody is shown either.
    if (!isVisible()) {
        return;
    }
    if (succeeded) {
        accept();
        return;
    }
    showError(error);
}

}  // namespace lumora
