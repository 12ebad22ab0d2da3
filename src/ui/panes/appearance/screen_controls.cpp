#include "ui/panes/appearance/screen_controls.h"

#include "document/session/document_session.h"
#include "look/effect_chain.h"
#include "look/theme.h"
#include "platform/reduce_motion.h"
#include "ui/controls/color_well.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/panes/appearance/knob_grid.h"
#include "ui/panes/deck_look.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

struct Material {
    QString name;
    QString color;
};

const std::vector<Material>& materialList() {
    static const std::vector<Material> list = {
        {QStringLiteral("Grafite"), QStringLiteral("#161718")},
        {QStringLiteral("Preto"), QStringLiteral("#050505")},
        {QStringLiteral("Bege"), QStringLiteral("#C5BA9A")},
        {QStringLiteral("Marfim"), QStringLiteral("#E4DECC")},
        {QStringLiteral("Cinza"), QStringLiteral("#90999C")},
    };
    return list;
}

// An 18-point round swatch of a bezel material, ringed more strongly when selected.
class MaterialSwatch final : public QAbstractButton {
  public:
    MaterialSwatch(Material material, QWidget* parent)
        : QAbstractButton(parent), material_(std::move(material)) {
        setFixedSize(18, 18);
        setCheckable(true);
        setToolTip(material_.name);
        setAccessibleName(QStringLiteral("Material ") + material_.name);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame(0, 0, 18, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::color(material_.color));
        painter.drawEllipse(frame);
        const double width = isChecked() ? 2 : 1;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(isChecked() ? primaryText(this) : withOpacity(primaryText(this), 0.2), width));
        painter.drawEllipse(frame.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }

  private:
    Material material_;
};

ParameterKnob* percentKnob(const QString& title, double defaultValue, const QColor& accent,
                           QWidget* parent) {
    return new ParameterKnob({.title = title,
                              .lower = 0,
                              .upper = 100,
                              .step = 1,
                              .defaultValue = defaultValue,
                              .accent = accent,
                              .size = 24,
                              .unit = QStringLiteral("%"),
                              .inlineLabel = true},
                             parent);
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(captionFont(TextStyle::caption));
    return label;
}

}  // namespace

void setDimmed(QWidget* part, bool dimmed) {
    part->setEnabled(!dimmed);
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(part->graphicsEffect());
    if (opacity == nullptr) {
        opacity = new QGraphicsOpacityEffect(part);
        part->setGraphicsEffect(opacity);
    }
    opacity->setOpacity(dimmed ? 0.4 : 1.0);
}

BezelSection::BezelSection(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    const QColor accent = deckControlAccent(session_.deck());
    const Defaults* developer = &session_.effects().defaults();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(makeSectionTitle(QStringLiteral("Moldura"), this));

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    lamp_ = new LampToggle({.title = QStringLiteral("Exibir moldura"), .accent = accent}, this);
    lamp_->onToggle = [this](bool on) { session_.effects().setShowBezel(on); };
    first->addWidget(lamp_);
    first->addWidget(caption(QStringLiteral("Exibir moldura"), this));
    first->addStretch(1);
    depth_ = percentKnob(QStringLiteral("Profundidade"), 50, accent, this);
    softness_ = percentKnob(QStringLiteral("Suavidade"), 50, accent, this);
    softness_->setToolTip(
        QStringLiteral("Suavidade: 0% deixa o reflexo mais espelhado; 100% o "
                       "espalha como plástico fosco."));
    first->addWidget(depth_);
    first->addWidget(softness_);
    column->addLayout(first);

    glassRow_ = new QWidget(this);
    auto* second = new QHBoxLayout(glassRow_);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(8);
    glass_ = percentKnob(QStringLiteral("Reflexo do vidro"), 0, accent, glassRow_);
    glass_->setToolTip(
        QStringLiteral("Camada de vidro sobre a tela: reflexo suave e brilho que "
                       "acompanham o vídeo. 0% desliga."));
    second->addWidget(glass_);
    second->addStretch(1);
    column->addWidget(glassRow_);

    for (ParameterKnob* knob : {depth_, softness_, glass_}) {
        knob->setDeveloperSettings(developer);
        batchDrags(knob, session_);
    }
    depth_->onValueEdited = [this](double v) { session_.effects().setBezelDepth(v / 100); };
    softness_->onValueEdited = [this](double v) {
        session_.effects().setBezelReflectionSoftness(v / 100);
    };
    glass_->onValueEdited = [this](double v) { session_.effects().setGlassReflection(v / 100); };

    materialRow_ = new QWidget(this);
    auto* third = new QHBoxLayout(materialRow_);
    third->setContentsMargins(0, 0, 0, 0);
    third->setSpacing(8);
    for (const Material& material : materialList()) {
        auto* swatch = new MaterialSwatch(material, materialRow_);
        connect(swatch, &QAbstractButton::clicked, this,
                [this, color = material.color] { session_.effects().setBezelColor(color); });
        third->addWidget(swatch);
        materials_.push_back(swatch);
    }
    well_ = new ColorWell(materialRow_);
    well_->setToolTip(QStringLiteral("Cor do material da moldura"));
    well_->onPick = [this](const QColor& color) {
        session_.effects().setBezelColor(Theme::hex(color));
    };
    third->addWidget(well_);
    third->addStretch(1);
    column->addWidget(materialRow_);
    refresh();
}

std::vector<QWidget*> BezelSection::dimmedParts() const {
    return {depth_, softness_, glassRow_, materialRow_};
}

void BezelSection::refresh() {
    const CRTEffectSetting& effects = session_.effects();
    const QColor accent = deckControlAccent(session_.deck());
    lamp_->setAccent(accent);
    lamp_->setOn(effects.showBezel());
    depth_->setValue(effects.bezelDepth() * 100);
    softness_->setValue(effects.bezelReflectionSoftness() * 100);
    glass_->setValue(effects.glassReflection() * 100);
    for (ParameterKnob* knob : {depth_, softness_, glass_}) {
        knob->setAccent(accent);
    }
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        materials_[i]->setChecked(effects.bezelColor() == materialList()[i].color);
    }
    well_->setColor(Theme::color(effects.bezelColor()));
    for (QWidget* part : dimmedParts()) {
        setDimmed(part, !effects.showBezel());
    }
}

ScreenSection::ScreenSection(DocumentSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    const QColor accent = deckControlAccent(session_.deck());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    group_ = new QWidget(this);
    auto* groupColumn = new QVBoxLayout(group_);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(10);
    auto* grid = new KnobGrid(group_);
    curvature_ = new ParameterKnob({.title = QStringLiteral("Curvatura CRT"),
                                    .lower = 0,
                                    .upper = 1,
                                    .step = 0.01,
                                    .defaultValue = 0.41,
                                    .accent = accent,
                                    .size = 38},
                                   grid);
    curvature_->setDeveloperSettings(&session_.effects().defaults());
    batchDrags(curvature_, session_);
    curvature_->onValueEdited = [this](double v) { session_.effects().setCurvature(v); };
    grid->add(curvature_);
    curvatureRow_ = grid;
    groupColumn->addWidget(grid);

    auto* motionRow = new QHBoxLayout;
    motionRow->setSpacing(8);
    const QString title = QStringLiteral("Movimento e cintilação");
    motion_ = new LampToggle({.title = title, .accent = accent}, group_);
    auto* captionButton = new QPushButton(title, group_);
    captionButton->setFlat(true);
    captionButton->setFont(captionFont(TextStyle::caption));
    captionButton->setAccessibleName(QString());
    captionButton->setFocusPolicy(Qt::NoFocus);
    captionButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; }"));
    caption_ = captionButton;
    const auto flip = [this] { session_.effects().setMotion(!session_.effects().motion()); };
    motion_->onToggle = [this](bool on) { session_.effects().setMotion(on); };
    connect(caption_, &QAbstractButton::clicked, this, flip);
    motionRow->addWidget(motion_);
    motionRow->addWidget(caption_);
    motionRow->addStretch(1);
    groupColumn->addLayout(motionRow);

    warning_ = new QLabel(group_);
    warning_->setWordWrap(true);
    warning_->setFont(captionFont(TextStyle::caption2));
    warning_->setText(
        QStringLiteral("⚠ O sistema está com redução de movimento, então a "
                       "cintilação fica desligada."));
    warning_->setVisible(ReduceMotion::isOn());
    groupColumn->addWidget(warning_);
    column->addWidget(group_);
    refresh();
}

void ScreenSection::refresh() {
    const CRTEffectSetting& effects = session_.effects();
    const std::vector<ShaderPass> passes = active(effects.chain());
    group_->setVisible(!passes.empty());
    const bool crt = std::any_of(passes.begin(), passes.end(),
                                 [](const ShaderPass& p) { return p.effect == CRTEffect::crt; });
    curvatureRow_->setVisible(crt);
    const QColor accent = deckControlAccent(session_.deck());
    curvature_->setAccent(accent);
    curvature_->setValue(effects.curvature());
    motion_->setAccent(accent);
    motion_->setOn(effects.motion());
}

}  // namespace lumora::ui
