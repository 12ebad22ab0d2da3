#include "ui/controls/lamp_key.h"

#include "render/text/glow.h"
#include "ui/controls/control_accessibility.h"
#include "ui/controls/control_style.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lumora::ui {

namespace {

// Room around the key for its drop shadow; the key itself is the inner rectangle.
constexpr double kSide = 2;
constexpr double kTop = 1;
constexpr double kBottom = 3;
constexpr double kLEDWidth = 12;
constexpr double kLEDHeight = 3;

struct Metrics {
    double spacing, horizontal, vertical, minWidth, minHeight, fontSize;
};

Metrics metrics(bool compact) {
    return compact ? Metrics{1, 4, 2, 22, 18, 8} : Metrics{3, 6, 5, 26, 20, 9};
}

QFont labelFont(bool compact) {
    QFont font = monospacedFont(metrics(compact).fontSize, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

QColor mix(const QColor& from, const QColor& to, double t) {
    const auto lerp = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

}  // namespace

void paintLampLED(QPainter& painter, const QRectF& rect, const QColor& accent, double litAmount) {
    const QColor body = mix(grey(0.07), accent, litAmount);
    std::vector<Shadow> glows;
    if (litAmount > 0) {
        glows = {{withOpacity(accent, 0.9 * litAmount), 3, {}},
                 {withOpacity(accent, 0.5 * litAmount), 6, {}}};
    }
    drawWithShadows(
        painter, rect,
        [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(body);
            p.drawRoundedRect(rect, 1.5, 1.5);
        },
        glows);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(grey(0, 0.6 + (0.2 - 0.6) * litAmount), 0.5));
    painter.drawRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), 1.25, 1.25);
}

void paintLampKeyCap(QPainter& painter, const QRectF& rect, bool pressed) {
    QLinearGradient face(rect.topLeft(), rect.bottomLeft());
    face.setColorAt(0, grey(pressed ? 0.15 : 0.22));
    face.setColorAt(1, grey(pressed ? 0.11 : 0.14));
    const double blur = pressed ? 0.5 : 1.5;
    drawWithShadows(painter, rect,
                    [&](QPainter& p) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(face);
                        p.drawRoundedRect(rect, 5, 5);
                    },
                    {{grey(0, 0.55), blur, QPointF(0, blur)}});
    QLinearGradient edge(rect.topLeft(), rect.bottomLeft());
    edge.setColorAt(0, grey(0.38));
    edge.setColorAt(1, grey(0.38, 0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(edge), 1));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
}

LampKey::LampKey(const QString& label, QWidget* parent)
    : QAbstractButton(parent), fade_(std::make_unique<QVariantAnimation>()) {
    setText(label);
    setFocusPolicy(Qt::TabFocus);
    fade_->setDuration(120);
    fade_->setEasingCurve(easeOut());
    connect(fade_.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        litAmount_ = v.toDouble();
        update();
    });
}

LampKey::~LampKey() = default;

void LampKey::setLit(bool lit) {
    if (lit_ == lit) {
        return;
    }
    lit_ = lit;
    fade_->stop();
    fade_->setStartValue(litAmount_);
    fade_->setEndValue(lit ? 1.0 : 0.0);
    fade_->start();
}

void LampKey::setAccent(const QColor& accent) {
    accent_ = accent;
    update();
}

void LampKey::setCompact(bool compact) {
    compact_ = compact;
    updateGeometry();
    update();
}

QSize LampKey::sizeHint() const {
    const Metrics m = metrics(compact_);
    double width = kLEDWidth;
    double height = kLEDHeight;
    if (!text().isEmpty()) {
        const QFontMetricsF fm(labelFont(compact_));
        width = std::max(width, fm.horizontalAdvance(text()));
        height += m.spacing + fm.height();
    }
    width = std::max(m.minWidth, width + 2 * m.horizontal);
    height = std::max(m.minHeight, height + 2 * m.vertical);
    return QSize(static_cast<int>(std::ceil(width + 2 * kSide)),
                 static_cast<int>(std::ceil(height + kTop + kBottom)));
}

QSize LampKey::minimumSizeHint() const {
    const Metrics m = metrics(compact_);
    return QSize(static_cast<int>(m.minWidth + 2 * kSide),
                 std::max(sizeHint().height(), static_cast<int>(m.minHeight + kTop + kBottom)));
}

QRectF LampKey::keyRect() const {
    return QRectF(rect()).adjusted(kSide, kTop, -kSide, -kBottom);
}

bool LampKey::hitButton(const QPoint& pos) const {
    QPainterPath path;
    path.addRoundedRect(keyRect(), 5, 5);
    return path.contains(QPointF(pos));
}

void LampKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool pressed = isDown();
    QRectF key = keyRect();
    if (pressed) {
        key.translate(0, 1);
    }
    drawCached(painter, QRectF(rect()), QStringLiteral("lamp-cap|%1|%2").arg(pressed).arg(key.y()),
               [&](QPainter& p) { paintLampKeyCap(p, key, pressed); });

    const Metrics m = metrics(compact_);
    QFont font = labelFont(compact_);
    double labelHeight = 0;
    if (!text().isEmpty()) {
        const double room = key.width() - 2 * m.horizontal;
        const double wide = QFontMetricsF(font).horizontalAdvance(text());
        if (wide > room && wide > 0) {
            font.setPixelSize(
                std::max(1, static_cast<int>(font.pixelSize() * std::max(0.7, room / wide))));
        }
        labelHeight = QFontMetricsF(font).height();
    }
    const double column = kLEDHeight + (text().isEmpty() ? 0 : m.spacing + labelHeight);
    const double top = key.center().y() - column / 2;
    const QRectF led(key.center().x() - kLEDWidth / 2, top, kLEDWidth, kLEDHeight);
    if (litAmount_ == 0 || litAmount_ == 1) {
        // At rest the light is one of two pictures per colour; only a fade draws afresh.
        drawCached(painter, led.adjusted(-20, -20, 20, 20),
                   QStringLiteral("lamp-led|%1|%2").arg(accent_.rgba()).arg(litAmount_),
                   [&](QPainter& p) { paintLampLED(p, led, accent_, litAmount_); });
    } else {
        paintLampLED(painter, led, accent_, litAmount_);
    }
    if (!text().isEmpty()) {
        painter.setFont(font);
        painter.setPen(mix(grey(0.58), grey(0.92), litAmount_));
        const QRectF label(key.left() + 1, top + kLEDHeight + m.spacing, key.width() - 2,
                           labelHeight);
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

LampToggle::LampToggle(Options options, QWidget* parent)
    : LampKey(options.keyText.value_or(QString()), parent), title_(options.title) {
    installControlAccessibility();
    setAccent(options.accent);
    setCompact(options.compact);
    setAccessibleName(options.title);
    setToolTip(options.help.value_or(options.title));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onToggle) {
            onToggle(!isOn());
        }
    });
}

void LampToggle::setOn(bool on) {
    setLit(on);
    setAccessibleDescription(stateText());
}

QString LampToggle::stateText() const {
    return isOn() ? QStringLiteral("Ligado") : QStringLiteral("Desligado");
}

LampSelector::LampSelector(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    for (std::size_t i = 0; i < options_.options.size(); ++i) {
        const Option& option = options_.options[i];
        const auto shortLabel = options_.keyLabels.find(static_cast<int>(i));
        const QString printed =
            shortLabel != options_.keyLabels.end() ? shortLabel->second : option.label;
        auto* key = new LampKey(printed.toUpper(), this);
        key->setAccent(options_.accent);
        key->setCompact(options_.compact);
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        key->setToolTip(option.label);
        key->setAccessibleName(options_.title + QStringLiteral(": ") + option.label);
        connect(key, &QAbstractButton::clicked, this, [this, value = option.value] {
            if (onChoose) {
                onChoose(value);
            }
        });
        row->addWidget(key, 1, Qt::AlignVCenter);
        keys_.push_back(key);
    }
}

void LampSelector::setSelection(const QVariant& value) {
    selection_ = value;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        keys_[i]->setLit(options_.options[i].value == value);
    }
}

void LampSelector::setAccent(const QColor& accent) {
    options_.accent = accent;
    for (LampKey* key : keys_) {
        key->setAccent(accent);
    }
}

}  // namespace lumora::ui
