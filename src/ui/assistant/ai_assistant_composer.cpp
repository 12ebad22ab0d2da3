#include "ui/assistant/ai_assistant_composer.h"

#include "ai/ai_connection.h"
#include "ai/assistant/ai_assistant.h"
#include "document/session/document_session.h"
#include "platform/qstring_text.h"
#include "render/text/glow.h"
#include "ui/assistant/assistant_message_field.h"
#include "ui/assistant/assistant_suggestion_chip.h"
#include "ui/assistant/conversation_style.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

constexpr int kRoundButtonSize = 26;

struct ScopeOption {
    AIAssistRequest::Scope scope;
    const char* label;
    const char* key;
};

const ScopeOption kScopes[] = {
    {AIAssistRequest::Scope::slide, "Este slide", "Slide"},
    {AIAssistRequest::Scope::section, "Esta seção", "Seção"},
    {AIAssistRequest::Scope::deck, "Apresentação inteira", "Apresentação"},
};

QLabel* captionLabel(const QString& text, TextStyle style, const QColor& color) {
    return makeWrappingLabel(text, captionFont(style), color, nullptr);
}

}  // namespace

class AssistantRoundButton final : public QAbstractButton {
  public:
    enum class Kind { send, stop };

    AssistantRoundButton(Kind kind, QWidget* parent = nullptr)
        : QAbstractButton(parent), kind_(kind) {
        setFixedSize(kRoundButtonSize + 10, kRoundButtonSize + 10);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        if (kind == Kind::send) {
            setToolTip(QStringLiteral("Enviar (↩)"));
            setAccessibleName(QStringLiteral("Enviar"));
        } else {
            setToolTip(QStringLiteral("Interromper a resposta"));
            setAccessibleName(QStringLiteral("Interromper"));
        }
    }

    void setAccent(const QColor& accent) {
        accent_ = accent;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle((width() - kRoundButtonSize) / 2.0, (height() - kRoundButtonSize) / 2.0,
                            kRoundButtonSize, kRoundButtonSize);
        const QColor secondary = secondaryText(this);
        QColor fill;
        QColor symbolColour;
        QString symbol;
        int symbolSize = 0;
        std::vector<Shadow> glow;
        if (kind_ == Kind::stop) {
            fill = withOpacity(secondary, 0.25);
            symbolColour = primaryText(this);
            symbol = QStringLiteral("stop.fill");
            symbolSize = 12;
        } else if (isEnabled()) {
            fill = accent_;
            symbolColour = Qt::black;
            symbol = QStringLiteral("arrow.up");
            symbolSize = 14;
            glow.push_back({withOpacity(accent_, 0.6), 5, {}});
        } else {
            fill = withOpacity(secondary, 0.2);
            symbolColour = secondary;
            symbol = QStringLiteral("arrow.up");
            symbolSize = 14;
        }
        drawWithShadows(
            painter, QRectF(rect()),
            [&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawEllipse(circle);
            },
            glow);
        const QRectF icon(circle.center().x() - symbolSize / 2.0,
                          circle.center().y() - symbolSize / 2.0, symbolSize, symbolSize);
        SymbolIcons::icon(symbol, symbolColour).paint(&painter, icon.toRect());
    }

  private:
    Kind kind_;
    QColor accent_;
};

const QString AIAssistantComposer::keyHint =
    QStringLiteral("↩ envia · Alt+↩ nova linha · nada muda sem você aplicar");

AIAssistantComposer::AIAssistantComposer(DocumentSession& session, AIAssistant& assistant,
                                         AIConnection& connection, std::function<void()> onConnect,
                                         QWidget* parent)
    : QWidget(parent),
      session_(session),
      assistant_(assistant),
      connection_(connection),
      onConnect_(std::move(onConnect)),
      accent_(QColor(0x2D, 0xD4, 0xA8)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Suggestions: a header over a grid of four columns (rows of 4, 4 and 3).
    auto* suggestions = new QVBoxLayout;
    suggestions->setSpacing(6);
    suggestions->addWidget(
        captionLabel(QStringLiteral("Sugestões"), TextStyle::caption, secondaryText(this)));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    int index = 0;
    for (const AIAssistant::Dimension& dimension : AIAssistant::dimensions()) {
        const QString& label = dimension.label;
        const QString& question = dimension.question;
        auto* chip = new AssistantSuggestionChip(label, question);
        chip->setMinimumWidth(10);
        const QString filled = question;
        connect(chip, &QAbstractButton::clicked, this, [this, filled] {
            assistant_.setQuestion(filled);
            field_->setQuestion(filled);
            focusField();
        });
        grid->addWidget(chip, index / 4, index % 4);
        chips_.push_back(chip);
        ++index;
    }
    for (int c = 0; c < 4; ++c) {
        grid->setColumnStretch(c, 1);
    }
    suggestions->addLayout(grid);
    column->addLayout(suggestions);

    // The generation material, for decks made by assisted creation.
    materialRow_ = new QWidget;
    auto* material = new QVBoxLayout(materialRow_);
    material->setContentsMargins(0, 0, 0, 0);
    material->setSpacing(2);
    material_ = new QCheckBox(QStringLiteral("Consultar o material da geração"));
    material_->setFont(captionFont(TextStyle::caption));
    connect(material_, &QCheckBox::toggled, this,
            [this](bool on) { assistant_.setIncludeMaterial(on); });
    material->addWidget(material_);
    materialHint_ = captionLabel(QString(), TextStyle::caption, secondaryText(this));
    material->addWidget(materialHint_);
    column->addWidget(materialRow_);

    // The scope keys.
    auto* scope = new QVBoxLayout;
    scope->setContentsMargins(0, 4, 0, 4);
    scope->setSpacing(6);
    scope->addWidget(
        captionLabel(QStringLiteral("Alcance"), TextStyle::caption, secondaryText(this)));
    LampSelector::Options options;
    options.title = QStringLiteral("Alcance");
    options.accent = accent_;
    for (int i = 0; i < int(std::size(kScopes)); ++i) {
        options.options.push_back(
            {QVariant(int(kScopes[i].scope)), QString::fromUtf8(kScopes[i].label)});
        options.keyLabels[i] = QString::fromUtf8(kScopes[i].key);
    }
    scope_ = new LampSelector(options);
    scope_->onChoose = [this](const QVariant& value) {
        assistant_.setScope(static_cast<AIAssistRequest::Scope>(value.toInt()));
    };
    scope->addWidget(scope_, 0, Qt::AlignLeft);
    column->addLayout(scope);

    // The message field with its send and stop buttons.
    field_ = new AssistantMessageField;
    field_->onEdited = [this](const QString& text) { assistant_.setQuestion(text); };
    field_->onSubmit = [this] { send(); };
    frame_ = new AssistantMessageFrame(field_);
    field_->onFocusChanged = [this](bool focused) { frame_->setComposing(focused); };
    send_ = new AssistantRoundButton(AssistantRoundButton::Kind::send);
    connect(send_, &QAbstractButton::clicked, this, [this] { send(); });
    stop_ = new AssistantRoundButton(AssistantRoundButton::Kind::stop);
    connect(stop_, &QAbstractButton::clicked, this, [this] { assistant_.cancel(session_); });
    frame_->addButton(send_);
    frame_->addButton(stop_);
    column->addWidget(frame_);
    // Ctrl+. stops the turn from anywhere in the window.
    stopShortcut_ = new QShortcut(QKeySequence(QStringLiteral("Ctrl+.")), this);
    stopShortcut_->setContext(Qt::WindowShortcut);
    connect(stopShortcut_, &QShortcut::activated, this, [this] {
        if (assistant_.running()) {
            assistant_.cancel(session_);
        }
    });

    auto* hint = captionLabel(keyHint, TextStyle::caption2, tertiaryText(this));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);

    // The parts start in the default accent too, not only once the deck names another.
    applyAccent();
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIAssistantComposer::~AIAssistantComposer() = default;

void AIAssistantComposer::setAccent(const QColor& accent) {
    if (accent_ == accent) {
        return;
    }
    accent_ = accent;
    applyAccent();
}

void AIAssistantComposer::applyAccent() {
    for (AssistantSuggestionChip* chip : chips_) {
        chip->setAccent(accent_);
    }
    scope_->setAccent(accent_);
    frame_->setAccent(accent_);
    send_->setAccent(accent_);
    stop_->setAccent(accent_);
}

void AIAssistantComposer::focusField() {
    field_->setFocus(Qt::OtherFocusReason);
}

bool AIAssistantComposer::isComposing() const {
    return frame_->isComposing();
}

QWidget* AIAssistantComposer::sendButton() const {
    return send_;
}

QWidget* AIAssistantComposer::stopButton() const {
    return stop_;
}

bool AIAssistantComposer::canSend() const {
    return !trimmedWhitespaceAndNewlines(assistant_.question()).isEmpty() && !assistant_.running();
}

void AIAssistantComposer::send() {
    if (!canSend()) {
        return;
    }
    if (!connection_.isConfigured()) {
        if (onConnect_) {
            onConnect_();
        }
        return;
    }
    assistant_.send(session_, connection_);
}

void AIAssistantComposer::refresh() {
    const QString& question = assistant_.question();
    const bool running = assistant_.running();
    for (AssistantSuggestionChip* chip : chips_) {
        chip->setLit(chip->question() == question);
        chip->setEnabled(!running);
    }
    field_->setQuestion(question);
    field_->setPlaceholderText(assistant_.conversation(session_)
                                   ? QStringLiteral("Continue a conversa…")
                                   : QStringLiteral("Peça uma revisão, uma reescrita, uma ideia…"));
    scope_->setSelection(QVariant(int(assistant_.scope())));
    if (const std::optional<QString> origin = assistant_.originLabel(session_)) {
        const bool include = assistant_.includeMaterial();
        material_->setChecked(include);
        materialHint_->setText(
            *origin + (include ? QStringLiteral(" e suas fontes seguem em cada mensagem, o que "
                                                "custa mais.")
                               : QStringLiteral(" segue em cada mensagem. O material só vai se "
                                                "você pedir.")));
        materialRow_->show();
    } else {
        materialRow_->hide();
    }
    send_->setVisible(!running);
    send_->setEnabled(canSend());
    stop_->setVisible(running);
    stopShortcut_->setEnabled(running);
}

}  // namespace lumora::ui
