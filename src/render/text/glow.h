// A soft coloured shadow under drawn text, made the way a blurred shadow is made: the text
// is drawn into an offscreen layer, its coverage blurred and tinted, and the layer laid
// under the text.
#pragma once

#include <QColor>
#include <QPointF>

#include <vector>

class QPainter;

namespace lumora {

class TextFrame;

struct TextGlow {
    QColor color;     // with the glow's opacity
    double blur = 0;  // the shadow's blur radius in canvas points
};

// Draws `frame` at `origin` once per glow, each time over its own blurred shadow (offset 0),
// then once more plainly. The text is rasterised once into a layer that every pass reuses.
void drawTextWithGlows(QPainter& painter, const TextFrame& frame, const QPointF& origin,
                       const std::vector<TextGlow>& glows);

}  // namespace lumora
