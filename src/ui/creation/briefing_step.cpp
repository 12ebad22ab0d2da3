#include "ui/creation/briefing_step.h"

#include "ai/creation/ai_workspace.h"
#include "look/theme.h"
#include "ui/controls/control_style.h"
#include "ui/creation/briefing_fields.h"
#include "ui/creation/creation_style.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

// Runs `handler` when the watched widget loses the focus.
class FocusOutFilter : public QObject {
  public:
    FocusOutFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            handler_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> handler_;
};

QIcon swatchIcon(const QString& hex) {
    QPixmap swatch(12, 12);
    swatch.fill(Theme::color(hex));
    return QIcon(swatch);
}

QLineEdit* makeField(const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    return field;
}

QSpinBox* makeStepper(int minimum, int maximum, const QString& prefix, const QString& suffix,
                      QWidget* parent) {
    auto* stepper = new QSpinBox(parent);
    stepper->setRange(minimum, maximum);
    stepper->setSingleStep(1);
    stepper->setPrefix(prefix);
    stepper->setSuffix(suffix);
    stepper->setKeyboardTracking(false);
    stepper->setMaximumWidth(240);
    return stepper;
}

// A heading, an editor on its panel and the captions under it, as one group.
QWidget* makeEditorGroup(const QString& heading, const QString& accessibleName,
                         const QStringList& captions, QPlainTextEdit** editor, QWidget* parent) {
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(makeText(heading, CreationText::callout, QFont::Medium, QColor(), group));
    column->addWidget(makePanelEditor(70, 8, accessibleName, editor, group));
    for (const QString& caption : captions) {
        column->addWidget(
            makeText(caption, CreationText::caption, QFont::Normal, secondaryText(parent), group));
    }
    return group;
}

}  // namespace

AIBriefingStep::AIBriefingStep(AIWorkspace& workspace, QWidget* parent)
    : QWidget(parent), workspace_(workspace) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    column->addWidget(makeText(QStringLiteral("Dê uma direção à sua fala"), CreationText::title2,
                               QFont::DemiBold, QColor(), this));
    column->addWidget(
        makeText(QStringLiteral(
                     "Essas escolhas orientam o roteiro e a quantidade de conteúdo em cada slide."),
                 CreationText::body, QFont::Normal, secondaryText(this), this));

    form_ = new QWidget(this);
    auto* form = new QFormLayout(form_);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    topic_ = makeField(QStringLiteral("Qual é a ideia central?"), form_);
    audience_ = makeField(QStringLiteral("Para quem você vai apresentar?"), form_);
    objective_ = makeField(QStringLiteral("O que o público deve entender ou fazer?"), form_);
    form->addRow(QStringLiteral("Assunto"), topic_);
    form->addRow(QStringLiteral("Público"), audience_);
    form->addRow(QStringLiteral("Objetivo"), objective_);
    connect(topic_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editBrief([&](AIBrief& brief) { brief.topic = text; });
    });
    connect(audience_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editBrief([&](AIBrief& brief) { brief.audience = text; });
    });
    connect(objective_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editBrief([&](AIBrief& brief) { brief.objective = text; });
    });

    duration_ = makeStepper(3, 90, QStringLiteral("Duração: "), QStringLiteral(" minutos"), form_);
    slides_ = makeStepper(3, 20, QStringLiteral("Slides: "), QString(), form_);
    form->addRow(duration_);
    form->addRow(slides_);
    connect(duration_, &QSpinBox::valueChanged, this, [this](int value) {
        editBrief([&](AIBrief& brief) { brief.durationMinutes = value; });
    });
    connect(slides_, &QSpinBox::valueChanged, this,
            [this](int value) { editBrief([&](AIBrief& brief) { brief.slideCount = value; }); });

    language_ = new QComboBox(form_);
    language_->addItem(QStringLiteral("Português"), QStringLiteral("pt-BR"));
    language_->addItem(QStringLiteral("English"), QStringLiteral("en"));
    accent_ = new QComboBox(form_);
    for (const Theme::Preset& preset : Theme::presets()) {
        accent_->addItem(swatchIcon(preset.foreground), preset.name, preset.foreground);
    }
    form->addRow(QStringLiteral("Idioma"), language_);
    form->addRow(QStringLiteral("Cor do tema"), accent_);
    const auto picked = [this](QComboBox* picker, auto store) {
        connect(picker, &QComboBox::activated, this, [this, picker, store](int index) {
            const QString value = picker->itemData(index).toString();
            editBrief([&](AIBrief& brief) { store(brief, value); });
        });
    };
    picked(language_, [](AIBrief& brief, const QString& value) { brief.language = value; });
    picked(accent_, [](AIBrief& brief, const QString& value) { brief.accent = value; });

    outlineReview_ = new QCheckBox(QStringLiteral("Conferir o roteiro antes de compor"), form_);
    research_ = new QCheckBox(QStringLiteral("Pesquisar material na web"), form_);
    form->addRow(outlineReview_);
    form->addRow(research_);
    connect(outlineReview_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_) {
            workspace_.wantsOutlineReview.set(on);
        }
    });
    connect(research_, &QCheckBox::toggled, this,
            [this](bool on) { editBrief([&](AIBrief& brief) { brief.research = on; }); });
    column->addWidget(form_);

    ideasGroup_ = makeEditorGroup(
        QStringLiteral("Ideias soltas (opcional)"),
        QStringLiteral("Ideias soltas para desenvolver"),
        {QStringLiteral("Anotações a desenvolver. Não são citadas literalmente."),
         QStringLiteral("Você também pode pedir diagramas ASCII ou Mermaid e uma imagem para os "
                        "slides. As prévias entram na revisão da apresentação.")},
        &ideas_, this);
    column->addWidget(ideasGroup_);
    connect(ideas_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = ideas_->toPlainText();
        editBrief([&](AIBrief& brief) { brief.ideas = text; });
    });

    pointsGroup_ = makeEditorGroup(
        QStringLiteral("Pontos obrigatórios (opcional)"),
        QStringLiteral("Pontos que a apresentação precisa cobrir"),
        {QStringLiteral("Um por linha, até 10. A revisão confere se algum ficou de fora.")},
        &points_, this);
    column->addWidget(pointsGroup_);
    connect(points_, &QPlainTextEdit::textChanged, this, [this] {
        const QStringList points = requiredPointsFrom(points_->toPlainText());
        editBrief([&](AIBrief& brief) { brief.mustCover = points; });
    });
    // While typing, the editor keeps the user's line breaks; leaving it shows the points.
    points_->installEventFilter(new FocusOutFilter(this, [this] { watcher_->refreshNow(); }));

    auto* clarification = new RoundedPanel(0.22, false, this);
    clarification_ = clarification;
    auto* asked = new QVBoxLayout(clarification_);
    asked->setContentsMargins(14, 14, 14, 14);
    asked->setSpacing(8);
    asked->addWidget(makeText(QStringLiteral("Uma pergunta para acertar o rumo"),
                              CreationText::headline, QFont::DemiBold, QColor(), clarification_));
    question_ = makeText(QString(), CreationText::body, QFont::Normal, QColor(), clarification_);
    asked->addWidget(question_);
    answer_ = makeField(QStringLiteral("Sua resposta"), clarification_);
    asked->addWidget(answer_);
    connect(answer_, &QLineEdit::textEdited, this,
            [this](const QString& text) { workspace_.clarificationAnswer.set(text); });
    asked->addWidget(makeText(QStringLiteral("Até 500 caracteres. Você pode responder ou "
                                             "continuar sem essa informação."),
                              CreationText::caption, QFont::Normal, secondaryText(this),
                              clarification_));
    column->addWidget(clarification_);

    checking_ = new QWidget(this);
    auto* checkingRow = new QHBoxLayout(checking_);
    checkingRow->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new QProgressBar(checking_);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(60, 8);
    checkingRow->addWidget(spinner);
    checkingRow->addWidget(makeText(QStringLiteral("Conferindo se falta alguma informação "
                                                   "importante…"),
                                    CreationText::body, QFont::Normal, QColor(), checking_),
                           1);
    column->addWidget(checking_);

    explanation_ =
        makeText(QString(), CreationText::caption, QFont::Normal, secondaryText(this), this);
    column->addWidget(explanation_);

    auto* guidanceRow = new QHBoxLayout;
    guidanceRow->setSpacing(6);
    guidanceIcon_ = new QLabel(this);
    guidanceIcon_->setFixedSize(14, 14);
    guidance_ = makeText(QString(), CreationText::callout, QFont::Normal, QColor(), this);
    guidanceRow->addWidget(guidanceIcon_, 0, Qt::AlignTop);
    guidanceRow->addWidget(guidance_, 1);
    column->addLayout(guidanceRow);

    column->addWidget(makeText(
        QStringLiteral("Ao conferir o briefing, seus campos podem ser enviados à Trevasso; o "
                       "material não entra nessa consulta. Ao gerar, o texto extraído e o "
                       "briefing seguem para o serviço Lumora e seu provedor de IA. Os arquivos "
                       "originais ficam neste computador."),
        CreationText::caption, QFont::Normal, secondaryText(this), this));

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIBriefingStep::~AIBriefingStep() = default;

template <typename Edit>
void AIBriefingStep::editBrief(Edit edit) {
    if (refreshing_) {
        return;
    }
    AIBrief brief = workspace_.brief.peek();
    edit(brief);
    workspace_.brief.set(std::move(brief));
}

void AIBriefingStep::showAccent(const QString& accent) {
    // An accent that is no preset's (the brief's default among them) gets an entry of its own
    // after the presets, so the picker never shows blank; it stays there to go back to.
    const int presets = static_cast<int>(Theme::presets().size());
    int index = accent_->findData(accent);
    if (index < 0) {
        if (accent_->count() == presets) {
            accent_->addItem(QString());
        }
        index = presets;
        accent_->setItemText(
            index, accent == AIBrief().accent ? QStringLiteral("Padrão") : accent.toUpper());
        accent_->setItemData(index, accent);
        accent_->setItemIcon(index, swatchIcon(accent));
    }
    accent_->setCurrentIndex(index);
}

void AIBriefingStep::refresh() {
    // Showing the model's values must not write them back.
    refreshing_ = true;
    const AIBrief& brief = workspace_.brief.get();
    const bool locked = workspace_.locked();
    showFieldText(topic_, brief.topic);
    showFieldText(audience_, brief.audience);
    showFieldText(objective_, brief.objective);
    duration_->setValue(static_cast<int>(brief.durationMinutes));
    slides_->setValue(static_cast<int>(brief.slideCount));
    language_->setCurrentIndex(language_->findData(brief.language));
    showAccent(brief.accent);
    research_->setChecked(brief.research);
    const bool wantsReview = workspace_.wantsOutlineReview.get();
    outlineReview_->setChecked(wantsReview);
    showEditorText(ideas_, brief.ideas);
    if (!points_->hasFocus() || requiredPointsFrom(points_->toPlainText()) != brief.mustCover) {
        showEditorText(points_, requiredPointsText(brief.mustCover));
    }
    form_->setEnabled(!locked);
    ideasGroup_->setEnabled(!locked);
    pointsGroup_->setEnabled(!locked);

    const auto& pending = workspace_.pendingBriefQuestion.get();
    const bool asking = pending && pending->question;
    clarification_->setVisible(asking);
    if (asking) {
        question_->setText(*pending->question);
    }
    showFieldText(answer_, workspace_.clarificationAnswer.get());
    checking_->setVisible(!asking && workspace_.checkingBrief.get());

    explanation_->setText(outlineReviewExplanation(wantsReview));
    const BriefGuidance guidance = briefGuidance(brief, !workspace_.sources.get().empty());
    guidanceSymbol_ = guidance.symbol;
    const QColor color = guidance.warning ? systemOrange() : secondaryText(this);
    guidanceIcon_->setPixmap(SymbolIcons::icon(guidance.symbol, color).pixmap(14, 14));
    guidance_->setText(guidance.text);
    QPalette palette = guidance_->palette();
    palette.setColor(QPalette::WindowText, color);
    guidance_->setPalette(palette);
    refreshing_ = false;
}

}  // namespace lumora::ui
