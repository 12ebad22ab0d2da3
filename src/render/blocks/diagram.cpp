#include "render/blocks/diagram.h"

#include "base/signal_colors.h"
#include "render/blocks/measurement.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace lumora::NativeDiagramBlock {

namespace {

// Room a diagram keeps below its picture, as the fit leaves it.
constexpr double kAllowance = 36;

QColor atAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QColor signal(base::SignalColors::Rgb8 color) {
    return QColor::fromRgb(color.red, color.green, color.blue);
}

std::optional<NativeDiagramRenderer::RenderResult> rendered(
    const Block& block, const NativeSlideAppearance& appearance) {
    try {
        return NativeDiagramRenderer().render(block.text.get(), diagramTheme(appearance));
    } catch (const NativeDiagramError&) {
        return std::nullopt;
    }
}

double drawErrorBox(QPainter& painter, const QRectF& rect, const NativeSlideAppearance& appearance,
                    const NativeDiagramError& error, QStringList& warnings) {
    const QRectF box(rect.left(), rect.top(), rect.width(), std::min(rect.height(), failedHeight));
    painter.save();
    painter.fillRect(box, QColor(35, 29, 18));
    painter.setPen(QPen(atAlpha(appearance.accent, 0.55), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const QFont font = NativeMarkdownText::bodyFont(20);
    painter.setFont(font);
    painter.setPen(appearance.foreground);
    // The text's top sits 25 points below the box's top; a box cut short by the room left
    // cuts the text too.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(QPointF(box.left() + 16,
                             box.top() + 25 + QFontMetricsF(font, canvasMetricsDevice()).ascent()),
                     QStringLiteral("Diagrama Mermaid inválido"));
    painter.restore();
    warnings.append(QStringLiteral("Diagrama Mermaid inválido: ") + error.localizedDescription());
    return failedHeight;
}

}  // namespace

NativeDiagramTheme diagramTheme(const NativeSlideAppearance& appearance) {
    const QColor& foreground = appearance.foreground;
    return {
        foreground,
        atAlpha(foreground, 0.68),
        atAlpha(foreground, 0.46),
        appearance.background,
        appearance.accent,
        atAlpha(foreground, 0.18),
        true,
        {appearance.accent, signal(base::SignalColors::blue), signal(base::SignalColors::orange),
         signal(base::SignalColors::red)},
    };
}

double draw(QPainter& painter, const Block& block, const QRectF& rect,
            const NativeSlideAppearance& appearance, QStringList& warnings) {
    NativeDiagramRenderer::RenderResult result;
    try {
        result = NativeDiagramRenderer().render(block.text.get(), diagramTheme(appearance));
    } catch (const NativeDiagramError& error) {
        return drawErrorBox(painter, rect, appearance, error, warnings);
    }
    warnings.append(result.warnings);
    const QRectF frame = NativeSlideMeasurement::fittedDiagramFrame(result.size, rect);
    if (frame.height() <= 0) {
        return 0;
    }
    result.draw(painter, frame);
    if (frame.height() < result.size.height() && frame.bottom() >= rect.bottom() - 0.5) {
        warnings.append(
            QStringLiteral("Diagrama Mermaid foi reduzido para caber na área visível."));
    }
    return frame.height() + kAllowance;
}

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    const auto result = rendered(block, appearance);
    if (!result) {
        return failedHeight;
    }
    const QRectF frame = NativeSlideMeasurement::fittedDiagramFrame(
        result->size, QRectF(0, 0, room.width, room.availableHeight));
    return frame.height() + kAllowance;
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    return {draw(context.painter, block, place.flow, context.appearance, context.warnings)};
}

}  // namespace lumora::NativeDiagramBlock
