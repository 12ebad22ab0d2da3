#include "ui/controls/control_style.h"

#include "platform/resources.h"
#include "render/text/inline_markdown.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

#include <cmath>

namespace lumora::ui {

QFont captionFont(TextStyle style, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(style == TextStyle::caption ? 10 : 9);
    font.setWeight(weight);
    return font;
}

namespace {

// The slides' body face as the setup derives it, without the ligatures that would show "->"
// as an arrow or "0x03" with a raised "x": source text shows the characters typed.
const QString& literalFamily() {
    static const QString family = [] {
        const QString name = QStringLiteral("JetBrains Mono Literal");
        for (const char* face : {"Regular", "Bold"}) {
            QFontDatabase::addApplicationFont(
                Resources::path(QStringLiteral("Web/fonts/JetBrainsMonoLiteral-") +
                                QLatin1String(face) + QStringLiteral(".ttf")));
        }
        return QFontDatabase::families().contains(name) ? name : QString();
    }();
    return family;
}

}  // namespace

QFont fixedWidthFont() {
    QFont font = NativeMarkdownText::bodyFont(std::max(QApplication::font().pointSizeF(), 1.0));
    if (!literalFamily().isEmpty()) {
        // In place of the body face, ahead of the emoji face that follows it.
        QStringList families = font.families();
        if (families.isEmpty()) {
            families.append(literalFamily());
        } else {
            families.front() = literalFamily();
        }
        font.setFamilies(families);
    }
    // Slide text is laid out unhinted so its metrics never depend on scale; interface text
    // is hinted like the rest of the window.
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont monospacedFont(double size, QFont::Weight weight) {
    QFont font = fixedWidthFont();
    font.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
    font.setWeight(weight);
    return font;
}

QFont headingFont() {
    QFont font = monospacedFont(9, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.3);
    return font;
}

QColor primaryText(const QWidget* widget) {
    const QPalette palette = widget != nullptr ? widget->palette() : QApplication::palette();
    return palette.color(QPalette::WindowText);
}

QColor secondaryText(const QWidget* widget) {
    return withOpacity(primaryText(widget), secondaryTextOpacity);
}

QColor tertiaryText(const QWidget* widget) {
    return withOpacity(primaryText(widget), tertiaryTextOpacity);
}

QColor quaternaryText(const QWidget* widget) {
    return withOpacity(primaryText(widget), 0.1);
}

QColor separatorColor(const QWidget* widget) {
    return withOpacity(primaryText(widget), 0.1);
}

QColor systemOrange() {
    return {0xFF, 0x9F, 0x0A};
}

QColor systemGreen() {
    return {0x30, 0xD1, 0x58};
}

QColor systemRed() {
    return {0xFF, 0x45, 0x3A};
}

QColor grey(double level, double opacity) {
    return QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level),
                            static_cast<float>(level), static_cast<float>(opacity));
}

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

void drawCached(QPainter& painter, const QRectF& area, const QString& key,
                const std::function<void(QPainter&)>& draw) {
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (area.size() * ratio).toSize();
    if (pixels.isEmpty()) {
        return;
    }
    const QString fullKey = QStringLiteral("lumora-control|%1|%2x%3|%4|%5,%6")
                                .arg(key)
                                .arg(pixels.width())
                                .arg(pixels.height())
                                .arg(ratio)
                                .arg(area.x() - std::floor(area.x()))
                                .arg(area.y() - std::floor(area.y()));
    QPixmap picture;
    if (!QPixmapCache::find(fullKey, &picture)) {
        picture = QPixmap(pixels);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter layer(&picture);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.translate(-area.topLeft());
        draw(layer);
        layer.end();
        QPixmapCache::insert(fullKey, picture);
    }
    painter.drawPixmap(area.topLeft(), picture);
}

QLabel* makeHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(headingFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, secondaryText(parent));
    label->setPalette(palette);
    return label;
}

QLabel* makeCaption(const QString& text, TextStyle style, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(captionFont(style));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace lumora::ui
