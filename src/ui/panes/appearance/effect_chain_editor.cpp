#include "ui/panes/appearance/effect_chain_editor.h"

#include "document/session/document_session.h"
#include "look/effect_chain.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/panes/appearance/knob_grid.h"
#include "ui/panes/deck_look.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace lumora::ui {

namespace {

// Changes one pass in place as one change of the chain (the setting persists and calls
// back); nothing for an index outside the chain.
void writePass(DocumentSession& session, int index, const std::function<void(ShaderPass&)>& edit) {
    CRTEffectSetting& effects = session.effects();
    std::vector<ShaderPass> chain = effects.chain();
    if (index < 0 || index >= static_cast<int>(chain.size())) {
        return;
    }
    edit(chain[static_cast<std::size_t>(index)]);
    effects.setChain(std::move(chain));
}

const ShaderPass* passAt(DocumentSession& session, int index) {
    const auto& chain = session.effects().chain();
    if (index < 0 || index >= static_cast<int>(chain.size())) {
        return nullptr;
    }
    return &chain[static_cast<std::size_t>(index)];
}

float clampedToKnob(double value, const ShaderKnob& knob) {
    float v = static_cast<float>(value);
    if (v < knob.range.lowerBound) {
        v = knob.range.lowerBound;
    }
    if (v > knob.range.upperBound) {
        v = knob.range.upperBound;
    }
    return v;
}

QToolButton* iconButton(QStyle::StandardPixmap icon, const QString& help, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

int rasterMode(double stored) {
    return std::clamp(static_cast<int>(std::round(stored)), 0, 3);
}

}  // namespace

PassCard::PassCard(DocumentSession& session, int index, QWidget* parent)
    : QWidget(parent), session_(session), index_(index) {
    const ShaderPass pass = *passAt(session, index);
    const QColor accent = deckControlAccent(session_.deck());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 9, 9, 9);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* name = new QLabel(label(pass.effect), this);
    name->setFont(captionFont(TextStyle::caption, QFont::Medium));
    header->addWidget(name);
    header->addStretch(1);
    lamp_ = new LampToggle({.title = label(pass.effect), .accent = accent}, this);
    lamp_->onToggle = [this](bool on) {
        writePass(session_, index_, [on](ShaderPass& p) { p.isOn = on; });
    };
    header->addWidget(lamp_);
    up_ = iconButton(QStyle::SP_ArrowUp,
                     QStringLiteral("Move para cima — passa a receber o que a de cima produzir"),
                     this);
    down_ = iconButton(QStyle::SP_ArrowDown,
                       QStringLiteral("Move para baixo — passa a receber o que a de cima produzir"),
                       this);
    remove_ = iconButton(QStyle::SP_TrashIcon, QStringLiteral("Remover"), this);
    connect(up_, &QAbstractButton::clicked, this,
            [this] { session_.effects().moveChainEntry(index_, -1); });
    connect(down_, &QAbstractButton::clicked, this,
            [this] { session_.effects().moveChainEntry(index_, 1); });
    connect(remove_, &QAbstractButton::clicked, this,
            [this, pass] { session_.effects().remove(pass); });
    header->addWidget(up_);
    header->addWidget(down_);
    header->addWidget(remove_);
    column->addLayout(header);

    body_ = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(8);
    auto* grid = new KnobGrid(body_);
    const Defaults* developer = &session_.effects().defaults();
    auto* intensity = new ParameterKnob({.title = QStringLiteral("Intensidade"),
                                         .lower = 0,
                                         .upper = 1,
                                         .step = 0.01,
                                         .defaultValue = 1.0,
                                         .accent = accent,
                                         .size = 38},
                                        grid);
    intensity->setDeveloperSettings(developer);
    batchDrags(intensity, session_);
    intensity->onValueEdited = [this](double value) {
        writePass(session_, index_, [value](ShaderPass& p) { p.intensity = value; });
    };
    grid->add(intensity);
    knobs_.push_back(intensity);
    std::vector<ShaderKnob> rasterKnobs;
    for (const ShaderKnob& knob : lumora::knobs(pass.effect)) {
        if (knob.key == QStringLiteral("rasterMode")) {
            rasterKnobs.push_back(knob);
            continue;
        }
        if (knob.isColor) {
            continue;
        }
        const double lower = knob.range.lowerBound;
        const double upper = knob.range.upperBound;
        auto* dial = new ParameterKnob(
            {.title = knob.label,
             .lower = lower,
             .upper = upper,
             .step = std::max((upper - lower) / 100, std::numeric_limits<double>::epsilon()),
             .defaultValue = knob.standard,
             .accent = accent,
             .size = 38},
            grid);
        dial->setDeveloperSettings(developer);
        batchDrags(dial, session_);
        dial->onValueEdited = [this, knob](double value) {
            writePass(session_, index_,
                      [&](ShaderPass& p) { p.settings[knob.key] = clampedToKnob(value, knob); });
        };
        grid->add(dial);
        knobs_.push_back(dial);
    }
    bodyColumn->addWidget(grid);
    for (const ShaderKnob& knob : rasterKnobs) {
        auto* divider = new QFrame(body_);
        divider->setFrameShape(QFrame::HLine);
        bodyColumn->addSpacing(16);
        bodyColumn->addWidget(divider);
        bodyColumn->addSpacing(16);
        raster_ = new LampSelector({.title = knob.label,
                                    .options = {{0, QStringLiteral("Suave")},
                                                {1, QStringLiteral("Varredura")},
                                                {2, QStringLiteral("Pontos")},
                                                {3, QStringLiteral("RGB")}},
                                    .accent = accent},
                                   body_);
        raster_->onChoose = [this, knob](const QVariant& value) {
            writePass(session_, index_, [&](ShaderPass& p) {
                p.settings[knob.key] = clampedToKnob(value.toInt(), knob);
            });
        };
        bodyColumn->addWidget(raster_);
        bodyColumn->addSpacing(16);
    }
    column->addWidget(body_);
}

void PassCard::refresh(int count) {
    const ShaderPass* pass = passAt(session_, index_);
    if (pass == nullptr) {
        return;
    }
    const QColor accent = deckControlAccent(session_.deck());
    lamp_->setAccent(accent);
    lamp_->setOn(pass->isOn);
    lamp_->setToolTip(pass->isOn ? QStringLiteral("Desligar sem remover")
                                 : QStringLiteral("Ligar"));
    up_->setEnabled(index_ > 0);
    down_->setEnabled(index_ < count - 1);
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(body_->graphicsEffect());
    if (opacity == nullptr) {
        opacity = new QGraphicsOpacityEffect(body_);
        body_->setGraphicsEffect(opacity);
    }
    opacity->setOpacity(pass->isOn ? 1.0 : 0.4);
    knobs_[0]->setValue(pass->intensity);
    std::size_t next = 1;
    for (const ShaderKnob& knob : lumora::knobs(pass->effect)) {
        const auto stored = pass->settings.find(knob.key);
        const double value = stored != pass->settings.end() ? stored->second : knob.standard;
        if (knob.key == QStringLiteral("rasterMode")) {
            if (raster_ != nullptr) {
                raster_->setAccent(accent);
                raster_->setSelection(rasterMode(value));
            }
        } else if (!knob.isColor && next < knobs_.size()) {
            knobs_[next]->setAccent(accent);
            knobs_[next++]->setValue(value);
        }
    }
    knobs_[0]->setAccent(accent);
}

void PassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(0, 0.4));
    painter.drawRoundedRect(QRectF(rect()), 7, 7);
}

EffectChainEditor::EffectChainEditor(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session), stack_(new QVBoxLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(6);
    refresh();
}

void EffectChainEditor::refresh() {
    const auto& chain = session_.effects().chain();
    std::vector<QUuid> ids;
    for (const ShaderPass& pass : chain) {
        ids.push_back(pass.id);
    }
    if (!built_ || ids != shownIDs_) {
        built_ = true;
        shownIDs_ = ids;
        for (PassCard* card : cards_) {
            delete card;
        }
        cards_.clear();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            auto* card = new PassCard(session_, static_cast<int>(i), this);
            stack_->addWidget(card);
            card->show();
            cards_.push_back(card);
        }
    }
    for (PassCard* card : cards_) {
        card->refresh(static_cast<int>(cards_.size()));
    }
}

}  // namespace lumora::ui
