// A soft coloured shadow under drawn text, made the way a blurred shadow is made: the text
// is drawn into an offscreen layer, its coverage blurred and tinted, and the layer laid
// under the text.
#pragma once

#include <QColor>
#include <QPointF>

#include <functional>
#include <vector>

class QPainter;
class QRectF;

namespace lumora {

class TextFrame;

struct TextGlow {
    QColor color;     // with the glow's opacity
    double blur = 0;  // the shadow's blur radius in canvas points
};

// A blurred shadow of drawn content: its colour (with opacity), blur radius in canvas points
// and offset.
struct Shadow {
    QColor color;
    double blur = 0;
    QPointF offset;
};

// Runs `draw` once per shadow, each time over that shadow of what it draws (the content's
// coverage blurred, tinted and offset), then once more plainly. `bounds` holds everything
// `draw` paints; the content is rasterised once into a layer that every pass reuses. The
// stacked passes are how layered shadows and glows look: each shadow also lays the content.
void drawWithShadows(QPainter& painter, const QRectF& bounds,
                     const std::function<void(QPainter&)>& draw,
                     const std::vector<Shadow>& shadows);

// Draws `frame` at `origin` once per glow, each time over its own blurred shadow (offset 0),
// then once more plainly. The text is rasterised once into a layer that every pass reuses.
void drawTextWithGlows(QPainter& painter, const TextFrame& frame, const QPointF& origin,
                       const std::vector<TextGlow>& glows);

}  // namespace lumora
