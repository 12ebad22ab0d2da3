// The pictures of the transition swatches, drawn with plain vector shapes for any progress.
#include "ui/controls/transition_swatch.h"

#include "ui/controls/control_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::ui {

namespace {

QRectF cardRect(const QRectF& frame, double s) {
    return frame.adjusted(0.14 * s, 0.14 * s, -0.14 * s, -0.14 * s);
}

void fillCard(QPainter& painter, const QRectF& rect, double s, const QColor& color,
              double opacity = 1.0) {
    if (opacity <= 0) {
        return;
    }
    const double radius = std::min({s / 6, rect.height() / 2, rect.width() / 2});
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, opacity));
    painter.drawRoundedRect(rect, radius, radius);
}

// Adds `amount` to each colour component.
QColor brightened(const QColor& color, double amount) {
    const auto up = [amount](float c) {
        return static_cast<float>(std::clamp(c + amount, 0.0, 1.0));
    };
    return QColor::fromRgbF(up(color.redF()), up(color.greenF()), up(color.blueF()),
                            color.alphaF());
}

QColor hueShifted(const QColor& color, double degrees, double saturation) {
    QColor hsl = color.toHsl();
    double hue = hsl.hslHueF();
    if (hue < 0) {
        hue = 0;
    }
    hue = std::fmod(hue + degrees / 360.0 + 1.0, 1.0);
    const double sat = std::clamp(hsl.hslSaturationF() * saturation, 0.0, 1.0);
    return QColor::fromHslF(static_cast<float>(hue), static_cast<float>(sat), hsl.lightnessF(),
                            hsl.alphaF());
}

void geometric(QPainter& painter, const QRectF& frame, const SwatchPicture& q) {
    const double s = q.size;
    const double p = q.progress;
    const QRectF card = cardRect(frame, s);
    double outOpacity = 1;
    double inOpacity = 1;
    if (q.transition == SlideTransition::none) {
        outOpacity = p >= 1 ? 0 : 1;
        inOpacity = p >= 1 ? 1 : 0;
    } else if (q.transition == SlideTransition::fade) {
        outOpacity = 1 - p;
        inOpacity = p;
    }
    fillCard(painter, card, s, q.oldColor, outOpacity);
    if (q.transition == SlideTransition::phosphor) {
        if (p > 0 && p < 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(q.accent);
            painter.drawRect(QRectF(frame.left(), frame.top() + s * p - 1, frame.width(), 2));
        }
        painter.save();
        painter.setClipRect(QRectF(frame.left(), frame.top(), frame.width(), s * p));
        fillCard(painter, card, s, q.accent);
        painter.restore();
        return;
    }
    fillCard(painter, card, s, q.accent, inOpacity);
}

void shutdown(QPainter& painter, const QRectF& frame, const SwatchPicture& q) {
    const double s = q.size;
    const ShutdownState state = shutdownState(q.progress, s);
    const QColor color = state.newSlide ? q.accent : q.oldColor;
    const QRectF bar(frame.left() + 0.14 * s, frame.center().y() - state.height / 2,
                     frame.width() - 0.28 * s, state.height);
    fillCard(painter, bar, s, brightened(color, state.brightness));
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(1, state.veil));
    painter.drawRect(bar);
}

void interlace(QPainter& painter, const QRectF& frame, const SwatchPicture& q) {
    const double s = q.size;
    const double p = q.progress;
    const QRectF card = cardRect(frame, s);
    fillCard(painter, card, s, q.accent);
    const double stripe = card.height() / 5;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const double f =
            i % 2 == 0 ? std::min(p / 0.6, 1.0) : std::clamp((p - 0.4) / 0.6, 0.0, 1.0);
        painter.setBrush(withOpacity(q.oldColor, 1 - f));
        painter.drawRect(QRectF(card.left(), card.top() + i * stripe, card.width(), stripe));
    }
}

void snow(QPainter& painter, const QRectF& frame, const SwatchPicture& q) {
    const double s = q.size;
    const double p = q.progress;
    const QRectF card = cardRect(frame, s);
    fillCard(painter, card, s, q.oldColor, 1 - p);
    fillCard(painter, card, s, q.accent, p);
    const double noise = 0.85 * (1 - 2 * std::abs(p - 0.5));
    if (noise <= 0) {
        return;
    }
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(card, s / 6, s / 6);
    painter.setClipPath(clip);
    painter.setOpacity(painter.opacity() * noise);
    painter.setPen(Qt::NoPen);
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < 160; ++i) {
        const double x = card.left() + random->generateDouble() * card.width();
        const double y = card.top() + random->generateDouble() * card.height();
        painter.setBrush(grey(random->generateDouble()));
        painter.drawRect(QRectF(x, y, 1.4, 1.4));
    }
    painter.restore();
}

void terminal(QPainter& painter, const QRectF& frame, const SwatchPicture& q) {
    const double s = q.size;
    const double p = q.progress;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(q.oldColor, 1 - std::min(10 * p, 1.0)));
    painter.drawRect(frame);
    const QRectF area = cardRect(frame, s);
    painter.setBrush(QColor::fromRgbF(0.083f, 0.145f, 0.108f));
    painter.drawRect(area);
    const TerminalGridState state = terminalGridState(p);
    const double cw = area.width() / 12;
    const double ch = area.height() / 6;
    for (int i = 0; i < 72; ++i) {
        const QRectF cell(area.left() + cw * (i % 12) + 0.5, area.top() + ch * (i / 12) + 0.5,
                          cw - 1, ch - 1);
        if (i < state.filled) {
            painter.setBrush(q.accent);
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        } else if (i == state.filled && state.cursor) {
            painter.setBrush(QColor::fromRgbF(0.627f, 0.788f, 0.651f));
            painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
}

}  // namespace

TerminalGridState terminalGridState(double p) {
    const double t = p < 0.1 ? 0 : std::clamp((p - 0.1) / 0.85, 0.0, 1.0);
    const double pi = std::numbers::pi;
    const double e =
        t + std::sin(6 * pi * t) * 0.5 / (6 * pi) + std::sin(22 * pi * t) * 0.25 / (22 * pi);
    const int filled = e <= 0 ? 0 : static_cast<int>(std::min(e, 1.0) * 72);
    return {filled, p >= 0.1 && p < 0.95};
}

ShutdownState shutdownState(double p, double s) {
    ShutdownState state;
    double k = 0;
    double factor = 0;
    if (p < 0.5) {
        k = 2 * p;
        factor = 1 - k;
        state.brightness = 1.6 * k * k;
        state.veil = 0.85 * k * k;
    } else {
        k = 2 * (p - 0.5);
        factor = k;
        state.newSlide = true;
        state.brightness = 1.6 * (1 - k) * (1 - k);
        state.veil = 0.85 * (1 - k) * (1 - k);
    }
    state.height = std::max(s * factor, 1.0);
    return state;
}

void paintSwatchPicture(QPainter& painter, const QRectF& frame, const SwatchPicture& q) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (q.transition) {
        case SlideTransition::none:
        case SlideTransition::phosphor:
        case SlideTransition::fade:
            geometric(painter, frame, q);
            break;
        case SlideTransition::glitch: {
            const QRectF card = cardRect(frame, q.size).translated(q.glitchOffset, 0);
            fillCard(painter, card, q.size, hueShifted(q.accent, q.glitchHue, q.glitchSaturation));
            break;
        }
        case SlideTransition::shutdown:
            shutdown(painter, frame, q);
            break;
        case SlideTransition::interlace:
            interlace(painter, frame, q);
            break;
        case SlideTransition::snow:
            snow(painter, frame, q);
            break;
        case SlideTransition::terminal:
            terminal(painter, frame, q);
            break;
    }
    painter.restore();
}

}  // namespace lumora::ui
