// Slide media: images that a slide does not place in its text flow. They fill the whole
// canvas, an equal share of its width, or its left or right half, are drawn before any
// text, and side images push the text into the other half. The slide's background image
// joins them as one more item.
#pragma once

#include "deck/block.h"
#include "render/slide/appearance.h"
#include "render/slide/assets.h"
#include "render/slide/render_result.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace lumora {

class Slide;

namespace NativeSlideMediaLayout {

// Where the slide's text goes when no side image narrows it.
inline const QRectF kTextBounds{52, 124, 1176, 472};

struct Result {
    std::vector<NativeSlideElement> elements;
    QRectF textBounds = kTextBounds;
};

// Draws the slide media of `slide` and returns their elements and the text bounds left.
// `flowing` are the blocks laid out in the flow; `backgroundImage` is the resolved
// background-image directive.
Result draw(QPainter& painter, const Slide& slide, const BlockList& flowing,
            const QString& backgroundImage, const NativeSlideAppearance& appearance,
            const QString& directory, const NativeSlideAssets* assets, QStringList& warnings);

}  // namespace NativeSlideMediaLayout

}  // namespace lumora
