// Slide media: images that a slide does not place in its text flow. They fill the whole
// canvas, an equal share of its width, or its left or right half, are drawn before any
// text, and side images push the text into the other half. The slide's background image
// joins them as one more item.
#pragma once

#include "deck/block.h"
#include "render/media/image_placement.h"
#include "render/media/slide_plan.h"
#include "render/slide/appearance.h"
#include "render/slide/assets.h"
#include "render/slide/render_result.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

namespace lumora {

class Slide;

namespace NativeSlideMediaLayout {

// Where the slide's text goes when no side image narrows it.
inline const QRectF kTextBounds{52, 124, 1176, 472};

// One slide medium as the stage places it, before its picture is known.
struct Placement {
    NativeSlideMediaItem item;
    NativeImagePlacement::Parsed placement;
    QRectF slot;                    // the canvas, an equal share of its width, or a half
    bool side = false;              // "left" or "right": a half of the canvas
    bool inlineBackground = false;  // shares the canvas but keeps its size ("inline")
    bool fill = false;              // covers the slot, else fits inside it
    double radius = 0;              // the slot's corner radius
    bool scrim = false;             // a shade over the picture keeps the text readable
    bool operator==(const Placement&) const = default;
};

// The blocks laid out in the text flow: all but the slide media.
BlockList flowingBlocks(const Slide& slide);

// The slide media of `slide` in drawing order: the background image first (unless a medium
// of the slide takes the whole canvas), then the images outside the flow in block order.
std::vector<Placement> plan(const Slide& slide, const BlockList& flowing,
                            const QString& backgroundImage,
                            const NativeSlideAppearance& appearance);

// Where a picture of `imageSize` points is drawn for a placement, before the slot clips it.
QRectF drawnRect(const Placement& placement, const QSizeF& imageSize);

struct Result {
    std::vector<NativeSlideElement> elements;
    QRectF textBounds = kTextBounds;
    // The media whose picture cannot be read: each keeps its slot (a side one narrows the
    // text) for the box that says so, drawn once the text is laid out.
    std::vector<Placement> unavailable;
};

// Draws the slide media of `slide` and returns their elements and the text bounds left.
// `flowing` are the blocks laid out in the flow; `backgroundImage` is the resolved
// background-image directive.
Result draw(QPainter& painter, const Slide& slide, const BlockList& flowing,
            const QString& backgroundImage, const NativeSlideAppearance& appearance,
            const QString& directory, const NativeSlideAssets* assets, QStringList& warnings);

// Where the box of an unavailable medium of `size` goes in its slot: centred across it, in
// the room between the slide's header and footer nearest the slot's middle that no frame of
// `text` (the content's elements, y downwards) crosses; none when no such room holds it.
std::optional<QRectF> unavailableBoxFrame(const QRectF& slot, const QSizeF& size,
                                          const std::vector<QRectF>& text);

// Draws the box of each unavailable medium in its slot, clear of the content's frames
// (`elements` from `firstContent` on), and appends its element.
void drawUnavailable(QPainter& painter, const std::vector<Placement>& unavailable,
                     const NativeSlideAppearance& appearance,
                     std::vector<NativeSlideElement>& elements, std::size_t firstContent);

}  // namespace NativeSlideMediaLayout

}  // namespace lumora
