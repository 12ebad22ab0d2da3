// Where the native renderer put each element of one slide, turned into the inline
// position style of the portable page: the page does not lay slides out itself, every
// element sits absolutely where a 1280-point render drew it.
#pragma once

#include "render/slide/render_result.h"

#include <QString>
#include <QUuid>

#include <map>
#include <optional>
#include <vector>

namespace lumora {

struct NativeExportLayout {
    // Points of the 1280 × 720 canvas, origin at the top-left corner, y downwards.
    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        std::optional<double> fontSize;
        // Below 1 when autoscale shrank the slide: the element was laid out at its size
        // divided by this and drawn at this factor.
        double scale = 1;
        // The scale when it shrinks, else 1.
        double shrink() const { return scale > 0 && scale < 1 ? scale : 1; }
        bool operator==(const Frame&) const = default;
    };

    // A picture a block's text names, where the stage drew it.
    struct Picture {
        QString source;
        Frame frame;
        bool operator==(const Picture&) const = default;
    };

    std::map<QUuid, Frame> blocks;                   // a later element of the same block wins
    std::map<QUuid, std::vector<Picture>> pictures;  // by block, in drawing order
    // The boxes standing for slide media that cannot be read, by block, in drawing order.
    std::map<QUuid, std::vector<Picture>> unavailableMedia;
    std::optional<Frame> kicker;
    std::optional<Frame> footnotes;

    NativeExportLayout() = default;
    explicit NativeExportLayout(const std::vector<NativeSlideElement>& elements);

    // The block's frame, when the render drew it.
    std::optional<Frame> frame(const QUuid& block) const;

    // ` style="position:absolute;left:…px;top:…px;width:…px;margin:0[;font-size:…px][;extra]"`
    // for a frame (x, y and width rounded half away from zero to one decimal, the font size to
    // a thousandth), ` style="extra"`
    // without one, or the empty text without both. Leads with a space. A scaled frame is laid
    // out as the renderer laid it out, at its width and font size divided by the scale, and
    // shrunk back onto the frame by a transform from its top-left corner.
    static QString style(const std::optional<Frame>& frame, const QString& extra);

    // Adds declarations to an attribute made by style().
    static QString merging(const QString& attribute, const QString& extra);

    // A length of the page, rounded as the frames are: "12.3px".
    static QString pixels(double value);

    bool operator==(const NativeExportLayout&) const = default;
};

}  // namespace lumora
