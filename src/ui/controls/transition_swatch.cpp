#include "ui/controls/transition_swatch.h"

#include "platform/reduce_motion.h"
#include "ui/controls/control_style.h"
#include "ui/controls/lit_selection.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <array>
#include <cmath>

namespace lumora::ui {

namespace {

struct GlitchStep {
    double offset;  // × the frame width
    double hue;
    double saturation;
    int milliseconds;
};

constexpr std::array<GlitchStep, 5> kGlitch = {{
    {0.07, 55, 1.7, 50},
    {-0.08, -45, 1.5, 60},
    {0.04, 35, 1.8, 50},
    {-0.02, -15, 1.3, 60},
    {0, 0, 1.0, 120},
}};

struct Times {
    int entering;
    int leaving;
};

Times animationTimes(SlideTransition transition) {
    switch (transition) {
        case SlideTransition::shutdown:
            return {1800, 400};
        case SlideTransition::snow:
            return {1300, 400};
        case SlideTransition::terminal:
            return {1400, 400};
        case SlideTransition::fade:
            return {700, 280};
        default:
            return {1500, 400};
    }
}

QEasingCurve linear() {
    return QEasingCurve(QEasingCurve::Linear);
}

}  // namespace

QString transitionCaption(SlideTransition transition) {
    switch (transition) {
        case SlideTransition::none:
            return QStringLiteral("Nenhuma");
        case SlideTransition::phosphor:
            return QStringLiteral("Fósforo");
        case SlideTransition::glitch:
            return QStringLiteral("Glitch");
        case SlideTransition::shutdown:
            return QStringLiteral("Desligar");
        case SlideTransition::interlace:
            return QStringLiteral("Entrelaçado");
        case SlideTransition::snow:
            return QStringLiteral("Estática");
        case SlideTransition::terminal:
            return QStringLiteral("Terminal");
        case SlideTransition::fade:
            return QStringLiteral("Esmaecer");
    }
    return {};
}

TransitionSwatch::TransitionSwatch(SlideTransition transition, QColor accent, bool selected,
                                   double size, QWidget* parent)
    : QWidget(parent),
      selected_(selected),
      progressAnimation_(std::make_unique<QVariantAnimation>()),
      glitchAnimation_(std::make_unique<QVariantAnimation>()) {
    picture_.transition = transition;
    picture_.accent = std::move(accent);
    picture_.size = size;
    picture_.progress = transition == SlideTransition::none ? 0 : 0.5;
    setFixedSize(static_cast<int>(std::ceil(1.2 * size)), static_cast<int>(std::ceil(size)));
    setAttribute(Qt::WA_Hover);
    connect(progressAnimation_.get(), &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                picture_.progress = value.toDouble();
                update();
            });
    glitchTimer_.setSingleShot(true);
    connect(&glitchTimer_, &QTimer::timeout, this, &TransitionSwatch::runGlitchStep);
}

TransitionSwatch::~TransitionSwatch() = default;

void TransitionSwatch::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void TransitionSwatch::setAccent(const QColor& accent) {
    picture_.accent = accent;
    update();
}

void TransitionSwatch::setProgress(double progress) {
    progressAnimation_->stop();
    picture_.progress = progress;
    update();
}

void TransitionSwatch::animateProgress(double to, int milliseconds) {
    progressAnimation_->stop();
    progressAnimation_->setStartValue(picture_.progress);
    progressAnimation_->setEndValue(to);
    progressAnimation_->setDuration(milliseconds);
    progressAnimation_->setEasingCurve(easeInOut());
    progressAnimation_->start();
}

void TransitionSwatch::hover(bool entering) {
    const SlideTransition transition = picture_.transition;
    if (transition == SlideTransition::none) {
        setProgress(entering ? 1 : 0);
        return;
    }
    if (transition == SlideTransition::glitch) {
        cancelGlitch();
        if (entering) {
            glitchStep_ = 0;
            runGlitchStep();
        } else {
            animateGlitch(0, 0, 1, 150, easeOut());
        }
        return;
    }
    if (ReduceMotion::isOn()) {
        setProgress(entering ? 1 : 0);
        return;
    }
    const Times times = animationTimes(transition);
    if (entering) {
        setProgress(0);
        animateProgress(1, times.entering);
    } else {
        animateProgress(0.5, times.leaving);
    }
}

void TransitionSwatch::runGlitchStep() {
    if (glitchStep_ < 0 || glitchStep_ >= static_cast<int>(kGlitch.size())) {
        glitchStep_ = -1;
        return;
    }
    const GlitchStep& step = kGlitch[static_cast<std::size_t>(glitchStep_)];
    const double width = 1.2 * picture_.size;
    animateGlitch(step.offset * width, step.hue, step.saturation, step.milliseconds, linear());
    ++glitchStep_;
    glitchTimer_.start(step.milliseconds);
}

void TransitionSwatch::cancelGlitch() {
    glitchTimer_.stop();
    glitchStep_ = -1;
}

void TransitionSwatch::animateGlitch(double offset, double hue, double saturation, int milliseconds,
                                     const QEasingCurve& curve) {
    glitchAnimation_->stop();
    glitchAnimation_->disconnect(this);
    const double fromOffset = picture_.glitchOffset;
    const double fromHue = picture_.glitchHue;
    const double fromSaturation = picture_.glitchSaturation;
    glitchAnimation_->setStartValue(0.0);
    glitchAnimation_->setEndValue(1.0);
    glitchAnimation_->setDuration(milliseconds);
    glitchAnimation_->setEasingCurve(curve);
    connect(glitchAnimation_.get(), &QVariantAnimation::valueChanged, this,
            [=, this](const QVariant& value) {
                const double t = value.toDouble();
                picture_.glitchOffset = fromOffset + (offset - fromOffset) * t;
                picture_.glitchHue = fromHue + (hue - fromHue) * t;
                picture_.glitchSaturation = fromSaturation + (saturation - fromSaturation) * t;
                update();
            });
    glitchAnimation_->start();
}

void TransitionSwatch::enterEvent(QEnterEvent* event) {
    hover(true);
    QWidget::enterEvent(event);
}

void TransitionSwatch::leaveEvent(QEvent* event) {
    hover(false);
    QWidget::leaveEvent(event);
}

void TransitionSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = picture_.size;
    const QRectF frame(0, 0, 1.2 * s, s);
    const double radius = 0.25 * s;
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.save();
    painter.setClipPath(shape);
    painter.fillPath(shape, withOpacity(quaternaryText(this), 0.25));
    SwatchPicture picture = picture_;
    picture.oldColor = withOpacity(secondaryText(this), 0.35);
    paintSwatchPicture(painter, frame, picture);
    painter.restore();
    LitSelection::over(this, picture_.accent, radius, selected_).paintDecoration(painter, frame);
}

TransitionChoice::TransitionChoice(TransitionSwatch* swatch, const QString& caption,
                                   QWidget* parent)
    : QAbstractButton(parent) {
    setAccessibleName(caption);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    swatch->setParent(this);
    column->addWidget(swatch, 0, Qt::AlignHCenter);
    caption_ = makeCaption(caption, TextStyle::caption2, secondaryText(parent), this);
    caption_->setWordWrap(false);
    caption_->setAlignment(Qt::AlignHCenter);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(caption_, 0, Qt::AlignHCenter);
}

PresentationTransitionRow::PresentationTransitionRow(QColor accent, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (SlideTransition transition : RawEnum<SlideTransition>::cases) {
        if (transition == SlideTransition::none) {
            continue;
        }
        auto* swatch = new TransitionSwatch(transition, accent, false, 48, this);
        auto* choice = new TransitionChoice(swatch, transitionCaption(transition), this);
        connect(choice, &QAbstractButton::clicked, this, [this, transition] {
            if (onChoose) {
                onChoose(transition);
            }
        });
        row->addWidget(choice, 1, Qt::AlignHCenter | Qt::AlignTop);
        choices_.push_back(transition);
        buttons_.push_back(choice);
        swatches_.push_back(swatch);
    }
}

void PresentationTransitionRow::setSelection(SlideTransition transition) {
    selection_ = transition;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        swatches_[i]->setSelected(choices_[i] == transition);
    }
}

void PresentationTransitionRow::setAccent(const QColor& accent) {
    for (TransitionSwatch* swatch : swatches_) {
        swatch->setAccent(accent);
    }
}

}  // namespace lumora::ui
