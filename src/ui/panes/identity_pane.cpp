#include "ui/panes/identity_pane.h"

#include "document/session/document_session.h"
#include "look/theme.h"
#include "look/visual_palette.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

QString firstValue(const Deck& deck, const QString& key) {
    return deck.firstValue(key).value_or(QString());
}

// Shows the model's text unless the user is typing in the field, so that what is typed
// (a space before the next word) is never taken back by the trimmed model value.
void showModelText(QLineEdit* field, const QString& text) {
    if (!field->hasFocus() && field->text() != text) {
        field->setText(text);
    }
}

QPixmap roundedPreview(const QImage& image) {
    const QSize fitted = image.size().scaled(QSize(280, 280), Qt::KeepAspectRatio);
    const QSize size = image.width() > 280 ? fitted : image.size();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 6, 6);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image);
    return pixmap;
}

}  // namespace

IdentityPane::IdentityPane(DocumentSession& session, QWidget* parent)
    : QScrollArea(parent), session_(session) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);

    title_ =
        addField(content, QStringLiteral("Título"), QStringLiteral("Ideias que merecem o palco"),
                 QStringLiteral("O nome da apresentação. Sem ele, vale o título do primeiro "
                                "slide."));
    footer_ =
        addField(content, QStringLiteral("Rodapé"), QStringLiteral("Ex.: Projeto 01 · Workflow"),
                 QStringLiteral("Aparece no pé de todos os slides. Um slide com rodapé "
                                "próprio usa o dele."));
    badge_ = addField(content, QStringLiteral("Etiqueta"), QStringLiteral("Ex.: Lumora"),
                      QStringLiteral("Aparece no canto superior de todos os slides. A etiqueta "
                                     "de um slide tem precedência sobre a daqui."));
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) {
        session_.deck().setValue(QStringLiteral("title"), text);
        session_.scheduleCommit(QStringLiteral("Título"));
    });
    connect(footer_, &QLineEdit::textEdited, this, [this](const QString& text) {
        session_.deck().setFooter(text);
        session_.scheduleCommit(QStringLiteral("Rodapé"));
    });
    connect(badge_, &QLineEdit::textEdited, this, [this](const QString& text) {
        session_.deck().setValue(QStringLiteral("badge"), text);
        session_.scheduleCommit(QStringLiteral("Etiqueta"));
    });
    for (QLineEdit* field : {title_, footer_, badge_}) {
        // Leaving a field shows what the model kept (trimmed).
        connect(field, &QLineEdit::editingFinished, this, [this] { refresh(); });
    }

    auto* chrome = new QWidget(content);
    auto* chromeColumn = new QVBoxLayout(chrome);
    chromeColumn->setContentsMargins(0, 0, 0, 0);
    chromeColumn->setSpacing(10);
    chromeColumn->addWidget(makeHeading(QStringLiteral("ELEMENTOS DA APRESENTAÇÃO"), chrome));
    pagination_ = addToggle(chrome, QStringLiteral("Exibir paginação"), QStringLiteral("№"),
                            QStringLiteral("Mostra o número e o total de slides no canto "
                                           "inferior esquerdo."));
    progress_ =
        addToggle(chrome, QStringLiteral("Exibir indicadores de progresso"), QStringLiteral("•••"),
                  QStringLiteral("Mostra os pontos de navegação no topo da apresentação."));
    rules_ = addToggle(chrome, QStringLiteral("Exibir linhas divisórias"), QStringLiteral("═"),
                       QStringLiteral("Mostra as linhas finas que enquadram o topo e a base do "
                                      "slide."));
    pagination_->onToggle = [this](bool on) {
        const QString value = on ? QStringLiteral("true") : QStringLiteral("false");
        session_.deck().setValue(QStringLiteral("slidenumbers"), value);
        session_.deck().setValue(QStringLiteral("slidecount"), value);
        session_.commit(QStringLiteral("Paginação"));
    };
    progress_->onToggle = [this](bool on) {
        setSwitch(QStringLiteral("slide-progress"), on, QStringLiteral("Indicadores de progresso"));
    };
    rules_->onToggle = [this](bool on) {
        setSwitch(QStringLiteral("slide-rules"), on, QStringLiteral("Linhas divisórias"));
    };
    column->addWidget(chrome);

    auto* thumbnail = new QWidget(content);
    auto* thumbnailColumn = new QVBoxLayout(thumbnail);
    thumbnailColumn->setContentsMargins(0, 0, 0, 0);
    thumbnailColumn->setSpacing(10);
    thumbnailColumn->addWidget(makeHeading(QStringLiteral("MINIATURA DO DOCUMENTO"), thumbnail));
    preview_ = new QLabel(thumbnail);
    thumbnailColumn->addWidget(preview_, 0, Qt::AlignLeft);
    auto* pickerRow = new QHBoxLayout;
    pickerRow->addWidget(new QLabel(QStringLiteral("Slide"), thumbnail));
    thumbnail_ = new QComboBox(thumbnail);
    thumbnail_->setAccessibleName(QStringLiteral("Slide"));
    pickerRow->addWidget(thumbnail_, 1);
    thumbnailColumn->addLayout(pickerRow);
    useCurrent_ = new QPushButton(QStringLiteral("Usar o slide atual"), thumbnail);
    thumbnailColumn->addWidget(useCurrent_, 0, Qt::AlignLeft);
    thumbnailColumn->addWidget(makeCaption(
        QStringLiteral("A miniatura aparece no ícone do arquivo ao salvar a apresentação."),
        TextStyle::caption2, tertiaryText(this), thumbnail));
    connect(thumbnail_, &QComboBox::activated, this,
            [this](int row) { session_.selectThumbnail(thumbnail_->itemData(row).toInt()); });
    connect(useCurrent_, &QPushButton::clicked, this,
            [this] { session_.selectThumbnail(session_.index()); });
    column->addWidget(thumbnail);
    column->addStretch(1);
    setWidget(content);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

IdentityPane::~IdentityPane() = default;

QLineEdit* IdentityPane::addField(QWidget* column, const QString& label, const QString& placeholder,
                                  const QString& note) {
    auto* section = new QWidget(column);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(makeCaption(label, TextStyle::caption, secondaryText(this), section));
    auto* field = new QLineEdit(section);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(label);
    layout->addWidget(field);
    layout->addWidget(makeCaption(note, TextStyle::caption2, tertiaryText(this), section));
    column->layout()->addWidget(section);
    return field;
}

LampToggle* IdentityPane::addToggle(QWidget* column, const QString& title, const QString& keyText,
                                    const QString& note) {
    auto* row = new QWidget(column);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    auto* toggle = new LampToggle(
        {.title = title, .keyText = keyText, .accent = {}, .help = note, .compact = true}, row);
    layout->addWidget(toggle, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = makeCaption(title, TextStyle::caption, primaryText(this), row);
    titleLabel->setFont(captionFont(TextStyle::caption, QFont::Medium));
    texts->addWidget(titleLabel);
    texts->addWidget(makeCaption(note, TextStyle::caption2, tertiaryText(this), row));
    layout->addLayout(texts, 1);
    column->layout()->addWidget(row);
    return toggle;
}

void IdentityPane::setSwitch(const QString& key, bool on, const QString& action) {
    session_.deck().setValue(key, on ? QStringLiteral("true") : QStringLiteral("false"));
    session_.commit(action);
}

void IdentityPane::refresh() {
    Deck& deck = session_.deck();
    showModelText(title_, firstValue(deck, QStringLiteral("title")));
    showModelText(footer_, deck.footer());
    showModelText(badge_, firstValue(deck, QStringLiteral("badge")));
    pagination_->setOn(deck.pagination());
    progress_->setOn(firstValue(deck, QStringLiteral("slide-progress")) != QStringLiteral("false"));
    rules_->setOn(firstValue(deck, QStringLiteral("slide-rules")) != QStringLiteral("false"));
    const QColor accent = deckControlAccent(session_.deck());
    for (LampToggle* toggle : {pagination_, progress_, rules_}) {
        toggle->setAccent(accent);
    }

    const auto& slides = deck.slides.get();
    thumbnail_->clear();
    thumbnail_->addItem(QStringLiteral("Primeiro slide (padrão)"), -1);
    for (std::size_t i = 0; i < slides.size(); ++i) {
        thumbnail_->addItem(
            QString::number(i + 1) + QStringLiteral(" · ") + slides[i]->displayTitle(),
            static_cast<int>(i));
    }
    thumbnail_->setCurrentIndex(std::max(0, thumbnail_->findData(session_.thumbnailSelection())));
    useCurrent_->setEnabled(!slides.empty());

    QImage image;
    const auto& png = session_.projectPreviewPNG();
    if (png && image.loadFromData(*png)) {
        preview_->setPixmap(roundedPreview(image));
        preview_->show();
    } else {
        preview_->clear();
        preview_->hide();
    }
}

}  // namespace lumora::ui
