#include "ui/editor/slide_ending_controls.h"

#include "deck/slide.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/controls/transition_swatch.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/model_watcher.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

const std::vector<SlideTransition> kEndingChoices{SlideTransition::shutdown,
                                                  SlideTransition::glitch};

// A lamp with its caption under or beside it.
LampToggle* makeLamp(const QString& title, const QString& help, const QColor& accent,
                     QWidget* parent) {
    LampToggle::Options options;
    options.title = title;
    options.accent = accent;
    options.help = help;
    return new LampToggle(options, parent);
}

}  // namespace

EndingTransitionPopover::EndingTransitionPopover(SlideTransition selection, const QColor& accent,
                                                 const std::vector<SlideTransition>& choices,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Popup) {
    setFixedWidth(220);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Transição de encerramento"), this);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    headline.setPointSizeF(13);
    title->setFont(headline);
    column->addWidget(title);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const SlideTransition choice = choices[i];
        auto* swatch = new TransitionSwatch(choice, accent, choice == selection, 46, this);
        auto* button = new TransitionChoice(swatch, transitionCaption(choice), this);
        connect(button, &QAbstractButton::clicked, this, [this, choice] {
            if (onChoose) {
                onChoose(choice);
            }
        });
        grid->addWidget(button, int(i) / 2, int(i) % 2, Qt::AlignCenter);
        buttons_.push_back(button);
        swatches_.push_back(swatch);
    }
    column->addLayout(grid);
}

SlideEndingControls::SlideEndingControls(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(10);
    row->setAlignment(Qt::AlignTop);
    const double size = options_.knobSize;

    swatch_ = new TransitionSwatch(effectiveTransition(), options_.accent, true, size);
    auto* choice = new TransitionChoice(swatch_, transitionCaption(effectiveTransition()), this);
    transitionButton_ = choice;
    transitionLabel_ = choice->caption();
    transitionButton_->setToolTip(QStringLiteral("Escolher efeito de encerramento"));
    connect(transitionButton_, &QAbstractButton::clicked, this, [this] { openPicker(); });
    row->addWidget(transitionButton_, 1, Qt::AlignTop);

    duration_ = makeDurationKnob(effectiveTransition());
    row->addWidget(duration_, 1, Qt::AlignTop);

    auto* clear = new QWidget(this);
    auto* clearColumn = new QVBoxLayout(clear);
    clearColumn->setContentsMargins(0, 0, 0, 0);
    clearColumn->setSpacing(6);
    clearScreen_ = makeLamp(QStringLiteral("Limpar tela"),
                            QStringLiteral("Oculta os quatro detalhes, paginação, progresso e "
                                           "linhas. Ao desligar, restaura os sete controles e "
                                           "seus textos; mantém o corpo do slide."),
                            options_.accent, clear);
    clearScreen_->setMinimumHeight(int(size * 1.19));
    clearScreen_->onToggle = [this](bool on) {
        options_.slide->hidesDetails.set(on);
        options_.onCommit(on ? QStringLiteral("Esconder conteúdo")
                             : QStringLiteral("Restaurar conteúdo"));
    };
    clearColumn->addWidget(clearScreen_, 0, Qt::AlignHCenter);
    auto* clearCaption =
        makeCaption(QStringLiteral("Limpar tela"), TextStyle::caption2, secondaryText(this), clear);
    clearCaption->setAlignment(Qt::AlignHCenter);
    clearColumn->addWidget(clearCaption);
    row->addWidget(clear, 1, Qt::AlignTop);

    auto* fade = new QWidget(this);
    auto* fadeRow = new QHBoxLayout(fade);
    fadeRow->setContentsMargins(0, 0, 0, 0);
    fadeRow->setSpacing(10);
    ParameterKnob::Options dimmingOptions;
    dimmingOptions.title = QStringLiteral("FadeOut");
    dimmingOptions.lower = 0;
    dimmingOptions.upper = 100;
    dimmingOptions.step = 1;
    dimmingOptions.defaultValue = 100;
    dimmingOptions.accent = options_.accent;
    dimmingOptions.size = size;
    dimmingOptions.unit = QStringLiteral("%");
    dimming_ = new ParameterKnob(dimmingOptions, fade);
    dimming_->onValueEdited = [this](double value) {
        options_.slide->endsPresentationDimming.set(value / 100);
    };
    if (options_.session != nullptr) {
        holdCommitsWhileDragging(dimming_, *options_.session);
    }
    fadeRow->addWidget(dimming_, 0, Qt::AlignVCenter);
    auto* lamps = new QVBoxLayout;
    lamps->setSpacing(4);
    const auto addLamp = [&](LampToggle*& lamp, const QString& title, const QString& help,
                             const QString& caption) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        lamp = makeLamp(title, help, options_.accent, fade);
        line->addWidget(lamp);
        auto* text = makeCaption(caption, TextStyle::caption2, secondaryText(this), fade);
        text->setWordWrap(false);
        line->addWidget(text);
        lamps->addLayout(line);
    };
    addLamp(dimsBackground_, QStringLiteral("FadeOut no fundo"),
            QStringLiteral("FadeOut afeta o fundo."), QStringLiteral("Fundo"));
    addLamp(dimsContent_, QStringLiteral("FadeOut conteúdo"),
            QStringLiteral("FadeOut afeta o conteúdo."), QStringLiteral("Conteúdo"));
    dimsBackground_->onToggle = [this](bool on) {
        options_.slide->endsPresentationDimsBackground.set(on);
        options_.onCommit(QStringLiteral("FadeOut no fundo"));
    };
    dimsContent_->onToggle = [this](bool on) {
        options_.slide->endsPresentationDimsContent.set(on);
        options_.onCommit(QStringLiteral("FadeOut no conteúdo"));
    };
    fadeRow->addLayout(lamps);
    row->addWidget(fade, 0, Qt::AlignTop);
    row->addStretch(0);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

SlideEndingControls::~SlideEndingControls() = default;

ParameterKnob* SlideEndingControls::makeDurationKnob(SlideTransition transition) {
    ParameterKnob::Options knob;
    knob.title = QStringLiteral("Duração");
    knob.lower = 0.05;
    knob.upper = 10;
    knob.step = 0.05;
    // A double click goes back to the deck's duration of the transition shown.
    knob.defaultValue = options_.transitionDuration(transition);
    knob.accent = options_.accent;
    knob.size = options_.knobSize;
    knob.unit = QStringLiteral("s");
    knob.fractionDigits = 2;
    auto* made = new ParameterKnob(knob, this);
    made->onValueEdited = [this](double value) {
        options_.slide->endsPresentationDuration.set(value);
    };
    if (options_.session != nullptr) {
        holdCommitsWhileDragging(made, *options_.session);
    }
    return made;
}

SlideTransition SlideEndingControls::effectiveTransition() const {
    return options_.slide->endsPresentationTransition.get().value_or(SlideTransition::shutdown);
}

void SlideEndingControls::refresh() {
    const Slide& slide = *options_.slide;
    const SlideTransition transition = effectiveTransition();
    if (swatch_->transition() != transition) {
        // A swatch draws one transition: the button gets a new one.
        auto* choice = static_cast<TransitionChoice*>(transitionButton_);
        auto* fresh =
            new TransitionSwatch(transition, options_.accent, true, options_.knobSize, choice);
        choice->layout()->replaceWidget(swatch_, fresh);
        swatch_->deleteLater();
        swatch_ = fresh;
        transitionLabel_->setText(transitionCaption(transition));
        ParameterKnob* knob = makeDurationKnob(transition);
        layout()->replaceWidget(duration_, knob);
        duration_->deleteLater();
        duration_ = knob;
    }
    transitionButton_->setAccessibleName(QStringLiteral("Transição de encerramento: ") +
                                         transitionCaption(transition));
    const double deckDuration = options_.transitionDuration(transition);
    duration_->setValue(slide.endsPresentationDuration.get().value_or(deckDuration));
    const std::optional<double> dimming = slide.endsPresentationDimming.get();
    const double shownDimming =
        dimming.value_or(slide.endsPresentationShowsContent.get() ? 0.0 : 0.4);
    dimming_->setValue(shownDimming * 100);
    clearScreen_->setOn(slide.hidesDetails.get());
    dimsBackground_->setOn(slide.endsPresentationDimsBackground.get());
    dimsContent_->setOn(slide.endsPresentationDimsContent.get());
}

void SlideEndingControls::openPicker() {
    if (popover_ != nullptr) {
        return;
    }
    popover_ =
        new EndingTransitionPopover(effectiveTransition(), options_.accent, kEndingChoices, this);
    popover_->setAttribute(Qt::WA_DeleteOnClose);
    popover_->onChoose = [this](SlideTransition choice) { chooseTransition(choice); };
    connect(popover_, &QObject::destroyed, this, [this] { popover_ = nullptr; });
    popover_->move(transitionButton_->mapToGlobal(QPoint(0, transitionButton_->height())));
    popover_->show();
}

void SlideEndingControls::chooseTransition(SlideTransition transition) {
    options_.slide->endsPresentationTransition.set(
        transition == SlideTransition::shutdown ? std::nullopt : std::optional(transition));
    options_.onCommit(QStringLiteral("Transição de encerramento"));
    if (popover_ != nullptr) {
        popover_->close();
    }
}

}  // namespace lumora::ui
