#include "ui/controls/parameter_knob.h"

#include "base/printf_fixed.h"
#include "platform/defaults.h"
#include "platform/reduce_motion.h"
#include "render/text/glow.h"
#include "ui/controls/control_accessibility.h"
#include "ui/controls/control_style.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

const QString kDeveloperTools = QStringLiteral("developerTools");
const QString kShowKnobValues = QStringLiteral("developerShowKnobValues");

double clamped(double value, double lower, double upper) {
    if (value <= lower) {
        return lower;
    }
    return value > upper ? upper : value;
}

// A capsule `width` wide and `length` long whose centre sits `distance` above the centre
// `c`, turned about `c` by `degrees` clockwise.
void fillCapsule(QPainter& painter, QPointF c, double width, double length, double distance,
                 double degrees, const QColor& color) {
    painter.save();
    painter.translate(c);
    painter.rotate(degrees);
    const QRectF rect(-width / 2, -distance - length / 2, width, length);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, width / 2, width / 2);
    painter.restore();
}

QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

}  // namespace

// The square that draws the dial and takes the drag and the double click on the circle
// inscribed in it.
class KnobDial final : public QWidget {
  public:
    explicit KnobDial(ParameterKnob* knob) : QWidget(knob), knob_(knob) {
        const int side = static_cast<int>(std::ceil(knob->options().size * 1.19));
        setFixedSize(side, side);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        knob_->paintDial(painter, QRectF(rect()));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !insideCircle(event->position())) {
            event->ignore();
            return;
        }
        pressedAt_ = event->position();
        knob_->dragChanged(QPointF());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (pressedAt_) {
            knob_->dragChanged(event->position() - *pressedAt_);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (pressedAt_ && event->button() == Qt::LeftButton) {
            knob_->dragChanged(event->position() - *pressedAt_);
            pressedAt_.reset();
            knob_->dragFinished();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && insideCircle(event->position())) {
            knob_->restoreDefault();
        }
    }

  private:
    bool insideCircle(QPointF point) const {
        const QPointF centre = QRectF(rect()).center();
        const double radius = width() / 2.0;
        return std::hypot(point.x() - centre.x(), point.y() - centre.y()) <= radius;
    }

    ParameterKnob* knob_;
    std::optional<QPointF> pressedAt_;
};

ParameterKnob::ParameterKnob(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), turn_(std::make_unique<QVariantAnimation>()) {
    installControlAccessibility();
    setAccessibleName(options_.title);
    dial_ = new KnobDial(this);
    dial_->setObjectName(QStringLiteral("dial"));
    title_ = new QLabel(options_.title, this);
    title_->setFont(captionFont(TextStyle::caption2));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    number_ = new QLabel(this);
    QFont numberFont = captionFont(TextStyle::caption2);
    numberFont.setStyleHint(QFont::Monospace);
    number_->setFont(numberFont);
    number_->setAlignment(Qt::AlignCenter);

    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->addWidget(title_, 0, Qt::AlignHCenter);
    labels->addWidget(number_, 0, Qt::AlignHCenter);
    auto* layout = new QBoxLayout(
        options_.inlineLabel ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(dial_, 0, Qt::AlignCenter);
    layout->addLayout(labels);
    layout->setAlignment(labels, Qt::AlignCenter);

    turn_->setDuration(280);
    turn_->setEasingCurve(easeInOut());
    connect(turn_.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        animatedValue_ = v.toDouble();
        dial_->update();
    });
    connect(turn_.get(), &QVariantAnimation::finished, this, [this] {
        animatedValue_.reset();
        dial_->update();
    });
    updateLabels();
}

ParameterKnob::~ParameterKnob() = default;

void ParameterKnob::setValue(double value) {
    if (value_ == value) {
        return;
    }
    value_ = value;
    updateLabels();
    dial_->update();
}

void ParameterKnob::setDeveloperSettings(const Defaults* defaults) {
    developerSettings_ = defaults;
    updateLabels();
}

void ParameterKnob::setAccent(const QColor& accent) {
    options_.accent = accent;
    updateLabels();
    dial_->update();
}

bool ParameterKnob::showsNumber() const {
    if (developerSettings_ == nullptr) {
        return false;
    }
    return developerSettings_->boolean(kDeveloperTools).value_or(false) &&
           developerSettings_->boolean(kShowKnobValues).value_or(false);
}

QString ParameterKnob::valueText() const {
    if (value_ == 0 && options_.zeroValueLabel) {
        return *options_.zeroValueLabel;
    }
    int digits = 2;
    if (options_.fractionDigits) {
        digits = std::max(0, *options_.fractionDigits);
    } else {
        const double span = options_.upper - options_.lower;
        digits = span >= 20 ? 0 : (span >= 2 ? 1 : 2);
    }
    return QString::fromStdString(base::num::printfFixed(value_, digits)) + options_.unit;
}

QString ParameterKnob::helpText() const {
    const QString sentence =
        QStringLiteral(". Arraste para ajustar; clique duas vezes para voltar ao padrão");
    if (showsNumber()) {
        return options_.title + QStringLiteral(": ") + valueText() + sentence;
    }
    return options_.title + sentence;
}

double ParameterKnob::pointerAngle(double value, double lower, double upper) {
    if (!(lower < upper)) {
        return -135;
    }
    const double t = (value - lower) / (upper - lower);
    if (t <= 0) {
        return -135;
    }
    return std::min(t, 1.0) * 270 - 135;
}

double ParameterKnob::snapped(double proposal, double lower, double upper, double step) {
    const double inRange = clamped(proposal, lower, upper);
    const double onGrid = step > 0 ? lower + step * std::round((inRange - lower) / step) : inRange;
    return clamped(onGrid, lower, upper);
}

double ParameterKnob::shownAngle() const {
    return pointerAngle(animatedValue_.value_or(value_), options_.lower, options_.upper);
}

void ParameterKnob::dragChanged(QPointF translation) {
    if (!isEnabled()) {
        return;
    }
    if (!dragStartValue_) {
        dragStartValue_ = value_;
        if (onDragStarted) {
            onDragStarted();
        }
    }
    const double span = options_.upper - options_.lower;
    const double proposed = *dragStartValue_ + span * (translation.x() - translation.y()) / 180.0;
    turn_->stop();
    animatedValue_.reset();
    write(snapped(proposed, options_.lower, options_.upper, options_.step));
}

void ParameterKnob::dragFinished() {
    const bool wasDragging = dragStartValue_.has_value();
    dragStartValue_.reset();
    if (wasDragging) {
        if (onDragEnded) {
            onDragEnded();
        }
    }
}

void ParameterKnob::restoreDefault() {
    if (!isEnabled()) {
        return;
    }
    dragStartValue_.reset();
    const double from = animatedValue_.value_or(value_);
    const double target = clamped(options_.defaultValue, options_.lower, options_.upper);
    turn_->stop();
    animatedValue_.reset();
    write(target);
    if (!ReduceMotion::isOn() && from != target) {
        animatedValue_ = from;
        turn_->setStartValue(from);
        turn_->setEndValue(target);
        turn_->start();
    }
}

void ParameterKnob::adjust(bool increment) {
    if (!isEnabled()) {
        return;
    }
    const double proposal = value_ + (increment ? options_.step : -options_.step);
    write(snapped(proposal, options_.lower, options_.upper, options_.step));
}

void ParameterKnob::write(double value) {
    value_ = value;
    updateLabels();
    dial_->update();
    if (onValueEdited) {
        onValueEdited(value);
    }
}

void ParameterKnob::updateLabels() {
    const bool number = showsNumber();
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, secondaryText(this));
    title_->setPalette(titlePalette);
    number_->setVisible(number);
    if (number) {
        number_->setText(valueText());
        QPalette numberPalette = number_->palette();
        numberPalette.setColor(QPalette::WindowText, options_.accent);
        number_->setPalette(numberPalette);
        title_->setMinimumHeight(27);
    } else {
        title_->setMinimumHeight(0);
    }
    setAccessibleDescription(valueText());
}

bool ParameterKnob::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), helpText(), this);
        return true;
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Enter) {
        // The developer settings may have changed in the settings window.
        updateLabels();
    }
    return QWidget::event(event);
}

void ParameterKnob::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        updateLabels();
    }
    QWidget::changeEvent(event);
}

void ParameterKnob::paintDial(QPainter& painter, const QRectF& square) const {
    const double r = options_.size / 2;
    const QPointF c = square.center();

    const QColor tick = withOpacity(primaryText(this), 0.35);
    // The ticks and the body do not move with the value: drawn once per size and colour.
    drawCached(painter, square, QStringLiteral("knob|%1|%2").arg(options_.size).arg(tick.rgba()),
               [&](QPainter& p) {
                   for (int i = 0; i <= 22; ++i) {
                       fillCapsule(p, c, 1, 0.14 * r, 1.12 * r, i / 22.0 * 270 - 135, tick);
                   }
                   const QRectF outer(c.x() - r, c.y() - r, 2 * r, 2 * r);
                   const QRectF inner = outer.adjusted(0.05 * r, 0.05 * r, -0.05 * r, -0.05 * r);
                   drawWithShadows(
                       p, outer,
                       [&](QPainter& q) {
                           q.setPen(Qt::NoPen);
                           q.setBrush(verticalGradient(outer, grey(0.118), grey(0.078)));
                           q.drawEllipse(outer);
                       },
                       {{grey(0, 0.55), 0.15 * r, QPointF(0, 0.09 * r)}});
                   p.setPen(Qt::NoPen);
                   p.setBrush(verticalGradient(inner, grey(0.224), grey(0.165)));
                   p.drawEllipse(inner);
                   QPen rim(QBrush(verticalGradient(inner, grey(0.373), grey(0.373, 0))), 1);
                   p.setPen(rim);
                   p.setBrush(Qt::NoBrush);
                   p.drawEllipse(inner.adjusted(0.5, 0.5, -0.5, -0.5));
               });

    fillCapsule(painter, c, 0.11 * r, 0.55 * r, 0.575 * r, shownAngle(), options_.accent);
}

}  // namespace lumora::ui
