#include "render/blocks/formula.h"

#include "render/blocks/measurement.h"
#include "render/formula/renderer.h"
#include "render/text/frame.h"
#include "render/text/inline_markdown.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora::NativeFormulaBlock {

namespace {

std::optional<NativeFormulaRenderer::RenderResult> typeset(const QString& latex,
                                                           const QColor& foreground,
                                                           double pixelRatio) {
    try {
        return NativeFormulaRenderer().render(latex, fontSize, foreground, false, pixelRatio);
    } catch (const NativeFormulaError&) {
        return std::nullopt;
    }
}

double drawErrorBox(QPainter& painter, const QRectF& flow, const QColor& foreground,
                    const QColor& accent, QStringList& warnings) {
    const QRectF box(flow.left(), flow.top(), flow.width(), std::min(flow.height(), failedHeight));
    painter.save();
    painter.fillRect(box, QColor(35, 29, 18));
    QColor outline = accent;
    outline.setAlphaF(0.55f);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const QFont font = NativeMarkdownText::bodyFont(20);
    painter.setFont(font);
    painter.setPen(foreground);
    // The text's top sits 23 points below the box's top; a box cut short by the room left
    // cuts the text too.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(QPointF(box.left() + 16,
                             box.top() + 23 + QFontMetricsF(font, canvasMetricsDevice()).ascent()),
                     QStringLiteral("Fórmula inválida"));
    painter.restore();
    warnings.append(invalidFormulaWarning());
    return failedHeight;
}

}  // namespace

std::optional<QSizeF> naturalSize(const QString& latex, const QColor& foreground) {
    if (const auto result = typeset(latex, foreground, 1)) {
        return result->size;
    }
    return std::nullopt;
}

double measuredHeight(const QString& latex, double width, double availableHeight,
                      const QColor& foreground) {
    const auto size = naturalSize(latex, foreground);
    if (!size) {
        return failedHeight;
    }
    return NativeSlideMeasurement::fittedFormulaFrame(*size, QRectF(0, 0, width, availableHeight))
               .height() +
           allowance;
}

double draw(QPainter& painter, const QString& latex, const QRectF& flow, const QColor& foreground,
            const QColor& accent, QStringList& warnings) {
    const auto size = naturalSize(latex, foreground);
    if (!size) {
        return drawErrorBox(painter, flow, foreground, accent, warnings);
    }
    const QRectF frame = NativeSlideMeasurement::fittedFormulaFrame(*size, flow);
    const double drawnScale = size->width() > 0 ? frame.width() / size->width() : 1;
    const auto result = typeset(latex, foreground, devicePixelsPerPoint(painter, drawnScale));
    if (!result) {
        return drawErrorBox(painter, flow, foreground, accent, warnings);
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame, result->image);
    painter.restore();
    const double height = frame.height() + allowance;
    // Too tall for the room left, or too wide to be set at the size of body text.
    if (flow.height() + 0.01 < height ||
        drawnScale < NativeSlideMeasurement::legibleFormulaScale() - 1e-9) {
        warnings.append(QStringLiteral("Fórmula excede a área visível do slide."));
    }
    return height;
}

}  // namespace lumora::NativeFormulaBlock
