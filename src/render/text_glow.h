// A soft coloured shadow under drawn text, made the way a blurred shadow is made: the text
// is drawn into an offscreen layer, its coverage blurred and tinted, and the layer laid
// under the text.
#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace lumora {

class TextFrame;

// Draws the blurred shadow of `frame` drawn at `origin` (offset 0), then the text itself.
// `blur` is the shadow's blur radius in canvas points.
void drawTextWithGlow(QPainter& painter, const TextFrame& frame, const QPointF& origin,
                      const QColor& color, double blur);

}  // namespace lumora
