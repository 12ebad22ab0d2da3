#include "ui/panes/appearance/presentation_behaviour.h"

#include "document/session/document_session.h"
#include "look/transition_effect_setting.h"
#include "platform/defaults.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/controls/transition_swatch.h"
#include "ui/panes/appearance/knob_grid.h"
#include "ui/panes/appearance/preset_matching.h"
#include "ui/panes/deck_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace lumora::ui {

namespace {

// The knob panel's dark rounded backing.
class KnobPanel final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(grey(0, 0.4));
        painter.drawRoundedRect(QRectF(rect()), 7, 7);
    }
};

}  // namespace

TransitionSection::TransitionSection(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(makeSectionTitle(QStringLiteral("Transição"), this), 0, Qt::AlignTop);
    header->addStretch(1);
    auto* remove = new QToolButton(this);
    remove->setAutoRaise(true);
    remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    remove->setToolTip(QStringLiteral("Remover"));
    remove->setAccessibleName(QStringLiteral("Remover"));
    remove_ = remove;
    header->addWidget(remove_, 0, Qt::AlignTop);
    column->addLayout(header);

    row_ = new PresentationTransitionRow(deckControlAccent(session_.deck()), this);
    column->addWidget(row_);
    row_->onChoose = [this](SlideTransition transition) {
        session_.deck().setValue(QStringLiteral("slide-transition"), headerValue(transition));
    };
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        session_.deck().setValue(QStringLiteral("slide-transition"), QStringLiteral("false"));
    });

    panel_ = new KnobPanel(this);
    auto* panelColumn = new QVBoxLayout(panel_);
    panelColumn->setContentsMargins(9, 9, 9, 9);
    panelColumn->setSpacing(8);
    grid_ = nullptr;
    column->addSpacing(8);
    column->addWidget(panel_);
    refresh();
}

void TransitionSection::rebuildKnobs(SlideTransition transition) {
    shown_ = transition;
    delete grid_;
    grid_ = nullptr;
    knobs_.clear();
    if (transition == SlideTransition::none) {
        return;
    }
    grid_ = new KnobGrid(panel_);
    panel_->layout()->addWidget(grid_);
    grid_->show();
    const QColor accent = deckControlAccent(session_.deck());
    const Defaults* developer = &session_.effects().defaults();
    const bool terminal = transition == SlideTransition::terminal;

    auto* duration =
        new ParameterKnob({.title = QStringLiteral("Duração"),
                           .lower = 0.1,
                           .upper = terminal ? 10.0 : 3.0,
                           .step = terminal ? 0.1 : 0.029,
                           .defaultValue = terminal ? 7.0 : 0.3,
                           .accent = accent,
                           .size = 38,
                           .unit = QStringLiteral("s"),
                           .fractionDigits = terminal ? std::optional<int>(1) : std::nullopt},
                          grid_);
    duration->setDeveloperSettings(developer);
    batchDrags(duration, session_);
    duration->onValueEdited = [this, transition](double value) {
        session_.transitionEffects().setDuration(value, transition);
    };
    grid_->add(duration);
    knobs_.push_back(duration);

    for (const TransitionKnob& knob : lumora::knobs(transition)) {
        const bool whole = terminal && (knob.key == QStringLiteral("columns") ||
                                        knob.key == QStringLiteral("rows"));
        const double span = knob.range.upperBound - knob.range.lowerBound;
        const double step = terminal ? (whole ? 1.0 : 0.01)
                                     : std::max(span / 100, std::numeric_limits<double>::epsilon());
        std::optional<int> digits;
        if (terminal) {
            digits = whole ? 0 : 2;
        }
        auto* dial = new ParameterKnob(
            {.title = knob.label,
             .lower = knob.range.lowerBound,
             .upper = knob.range.upperBound,
             .step = step,
             .defaultValue = knob.standard,
             .accent = accent,
             .size = 38,
             .fractionDigits = digits,
             .zeroValueLabel = knob.key == QStringLiteral("rows")
                                   ? std::optional<QString>(QStringLiteral("Auto"))
                                   : std::nullopt},
            grid_);
        dial->setDeveloperSettings(developer);
        batchDrags(dial, session_);
        dial->onValueEdited = [this, knob, transition](double value) {
            session_.transitionEffects().set(value, knob, transition);
        };
        grid_->add(dial);
        knobs_.push_back(dial);
    }
}

void TransitionSection::refresh() {
    const SlideTransition transition = deckTransition(session_.deck());
    const QColor accent = deckControlAccent(session_.deck());
    row_->setSelection(transition);
    row_->setAccent(accent);
    remove_->setVisible(transition != SlideTransition::none);
    panel_->setVisible(transition != SlideTransition::none);
    if (shown_ != transition) {
        rebuildKnobs(transition);
    }
    if (knobs_.empty()) {
        return;
    }
    TransitionEffectSetting& settings = session_.transitionEffects();
    knobs_[0]->setValue(settings.duration(transition));
    const auto& own = lumora::knobs(transition);
    for (std::size_t i = 0; i < own.size() && i + 1 < knobs_.size(); ++i) {
        knobs_[i + 1]->setValue(settings.value(own[i], transition));
    }
    for (ParameterKnob* knob : knobs_) {
        knob->setAccent(accent);
    }
}

ListRevealSection::ListRevealSection(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(makeSectionTitle(QStringLiteral("Listas"), this));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const QString title = QStringLiteral("Revelar item a item");
    lamp_ = new LampToggle({.title = title, .accent = {}}, this);
    row->addWidget(lamp_);
    auto* caption = new QLabel(title, this);
    caption->setFont(captionFont(TextStyle::caption));
    row->addWidget(caption);
    row->addStretch(1);
    column->addLayout(row);
    lamp_->onToggle = [this](bool on) {
        session_.deck().setValue(QStringLiteral("build-lists"),
                                 on ? QStringLiteral("true") : QStringLiteral("false"));
        session_.commit(QStringLiteral("Revelar listas"));
    };
    refresh();
}

void ListRevealSection::refresh() {
    lamp_->setAccent(deckControlAccent(session_.deck()));
    lamp_->setOn(session_.deck().firstValue(QStringLiteral("build-lists")) ==
                 QStringLiteral("true"));
}

}  // namespace lumora::ui
