// What a slide render takes besides the deck (layer and screen flags) and what it gives
// back. Frames are in points of the 1280 × 720 canvas with the origin at the lower-left
// corner and y growing upwards: a rectangle laid out at (x, y, w, h) from the top-left is
// reported as (x, 720 − y − h, w, h).
#pragma once

#include "deck/block_kind.h"
#include "render/blocks/code_contrast.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

struct NativeSlideElement {
    // A picture is one that a block's text names, drawn inside the block's frame, or the
    // cell of an image of an image-row paragraph. An
    // unavailable medium is the box standing in the slot of a slide medium whose picture
    // cannot be read.
    enum class Role { block, kicker, footnotes, picture, unavailableMedium };

    QUuid id;  // the block drawn; the slide's own id for the kicker and the footnotes
    QRectF frame;
    BlockKind kind = BlockKind::raw;
    std::optional<double> fontSize;  // titles and headings only
    Role role = Role::block;
    // The factor the element was drawn at: below 1 when autoscale shrank the slide's
    // content, which was laid out at the frame's size divided by it.
    double scale = 1;
    // The address of a picture, or of an unavailable medium; empty for the other roles.
    QString source;

    bool operator==(const NativeSlideElement&) const = default;
};

struct NativeSlideLink {
    QString url;                // as written: "#name" or another address
    std::optional<int> target;  // the slide a "#name" link leads to
    QRectF frame;

    bool operator==(const NativeSlideLink&) const = default;
};

struct NativeSlideRenderResult {
    QImage image;
    std::vector<NativeSlideElement> elements;  // media, kicker, blocks, footnotes
    QStringList warnings;                      // each text once, in the order first met
    std::vector<NativeSlideLink> links;
    double fit = 1;  // needed height over available height when below 1, two decimals
    bool titleShrunk = false;
    NativeCodeContrast::Palette codeColors = NativeCodeContrast::defaultPalette();
};

namespace NativeSlideRendering {

enum class Layer : std::uint8_t {
    composite = 0,   // everything
    background = 1,  // the background colour only
    content = 2,     // everything but the background colour, on a transparent canvas
};

struct Screen {
    bool themeLayers = false;    // accent glow under the content, texture over it
    bool shaderOverlay = false;  // a GPU screen effect follows: no texture
    bool monitorBezel = false;   // a bezel frames the image: no edge darkening
    bool operator==(const Screen&) const = default;
};

// A drawing-space rectangle (origin top-left) as reported (origin bottom-left).
inline QRectF reportedFrame(const QRectF& rect) {
    return QRectF(rect.x(), 720.0 - (rect.y() + rect.height()), rect.width(), rect.height());
}

}  // namespace NativeSlideRendering

}  // namespace lumora
