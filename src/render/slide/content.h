// Draws a slide's content: the kicker, the sections and the footnotes, laid out in the
// fitting's space and shrunk into the text bounds when the slide is autoscaled. Frames and
// links drawn in the enlarged space are reported on the canvas.
#pragma once

#include "render/blocks/kinds.h"
#include "render/slide/composition.h"

#include <QRectF>
#include <QUuid>

namespace lumora::NativeSlideContent {

void draw(const NativeSlideComposition::Composition& composition,
          const NativeSlideComposition::Fitting& fitting, const QRectF& bounds,
          const NativeSlideComposition::LayoutParameters& parameters, const QUuid& slideID,
          BlockDrawingContext& context);

}  // namespace lumora::NativeSlideContent
