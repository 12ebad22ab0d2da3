// What a slide's content needs before any of it is drawn, and how it fits the text bounds:
// the sections, the kicker and the footnotes measured at the bounds, and autoscale, which
// lays the content out again in an enlarged space until it fits.
#pragma once

#include "deck/block.h"
#include "deck/slide.h"
#include "render/blocks/measurement.h"
#include "render/slide/appearance.h"
#include "render/slide/options.h"
#include "render/slide/sections.h"
#include "render/text/styled_text.h"

#include <QRectF>

#include <optional>
#include <vector>

namespace lumora::NativeSlideComposition {

// Whether a layout centres its content, and the base size of its titles.
struct LayoutParameters {
    bool centred = false;
    double titleBase = 58;
};

LayoutParameters layoutParameters(SlideLayout layout);

// What is measured before anything of the content is drawn.
struct Composition {
    std::vector<FlowSection> sections;
    LayoutConfiguration configuration;
    std::optional<StyledText> kicker;
    double kickerHeight = 0;
    std::optional<StyledText> footnotes;
    double footnotesHeight = 0;
    CompositionHeights heights;  // at the text bounds, unscaled
    double needed = 0;           // kicker, footnotes and sections
};

Composition measure(const Slide& slide, const BlockList& flowing,
                    const NativeSlideOptions::Resolved& options,
                    const NativeSlideAppearance& appearance, const LayoutParameters& parameters,
                    const QRectF& bounds);

// Pictures in running text give up their size before the words give up theirs: when the
// content needs more than the bounds, the pictures of the slide's text and image rows shrink,
// at most to their line's height, until it fits. `appearance` reads the pictures at the size
// found; the result is `composition` measured with them.
Composition fitPictures(Composition composition, const Slide& slide, const BlockList& flowing,
                        const NativeSlideOptions::Resolved& options,
                        NativeSlideAppearance& appearance, const LayoutParameters& parameters,
                        const QRectF& bounds);

// Where and at what scale the content is laid out.
struct Fitting {
    QRectF working;  // the space the content is laid out in: the bounds, enlarged when scaled
    CompositionHeights heights;
    double total = 0;  // the height the layout takes
    double scale = 1;
    bool autoscaled = false;
    // Footnotes kept at their own size below the scaled content, outside the layout.
    bool notesApart = false;
    double layoutNotesHeight = 0;  // the footnotes' share of the layout
};

// Autoscale when `enabled` and the content needs more than the bounds. The footnotes keep
// their size below the scaled content when they leave it any room; the content shrinks
// into the rest.
Fitting autoscale(const Composition& composition, const QRectF& bounds, bool enabled,
                  const NativeSlideAppearance& appearance);

}  // namespace lumora::NativeSlideComposition
