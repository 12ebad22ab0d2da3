#include "render/slide/composition.h"

#include "render/media/slide_plan.h"
#include "render/slide/footnote_area.h"
#include "render/text/block_text.h"
#include "render/text/frame.h"

#include <algorithm>
#include <cmath>

namespace lumora::NativeSlideComposition {

LayoutParameters layoutParameters(SlideLayout layout) {
    switch (layout) {
        case SlideLayout::cover:
        case SlideLayout::section:
            return {true, 84};
        case SlideLayout::center:
        case SlideLayout::quote:
            return {true, 58};
        case SlideLayout::content:
            break;
    }
    return {false, 58};
}

Composition measure(const Slide& slide, const BlockList& flowing,
                    const NativeSlideOptions::Resolved& options,
                    const NativeSlideAppearance& appearance, const LayoutParameters& parameters,
                    const QRectF& bounds) {
    Composition composition;
    composition.sections = flowSections(flowing);
    composition.configuration = {parameters.centred, parameters.titleBase, 42};
    const bool kickerShown = !slide.hidesDetails.get() &&
                             !slide.individualEmptyDetails.get().contains(SlideDetail::kicker);
    if (kickerShown) {
        composition.kicker = NativeTextBlocks::kickerLine(options.details.kicker, appearance);
    }
    if (composition.kicker) {
        composition.kickerHeight =
            std::ceil(TextFrame(*composition.kicker, TextFrame::unlimited).height()) + 12;
    }
    composition.footnotes = NativeFootnoteArea::footnoteBlock(appearance);
    if (composition.footnotes) {
        composition.footnotesHeight =
            NativeFootnoteArea::height(*composition.footnotes, bounds.width());
    }
    composition.heights = NativeSlideMeasurement::measuredComposition(
        composition.sections, bounds, appearance, composition.configuration);
    composition.needed =
        composition.kickerHeight + composition.footnotesHeight + composition.heights.total;
    return composition;
}

Composition fitPictures(Composition composition, const Slide& slide, const BlockList& flowing,
                        const NativeSlideOptions::Resolved& options,
                        NativeSlideAppearance& appearance, const LayoutParameters& parameters,
                        const QRectF& bounds) {
    const double room = bounds.height();
    const auto namesPictures = [](const auto& block) {
        return !NativeSlideMediaPlan::blockReferences(*block).empty();
    };
    if (!(composition.needed > room) || !appearance.pictures ||
        std::none_of(flowing.begin(), flowing.end(), namesPictures)) {
        return composition;
    }
    const std::shared_ptr<const NativeTextPictures> pictures = appearance.pictures;
    const auto measuredAt = [&](double scale) {
        appearance.pictures = pictures->scaled(scale);
        return measure(slide, flowing, options, appearance, parameters, bounds);
    };
    Composition smallest = measuredAt(0);
    if (smallest.needed >= composition.needed) {
        appearance.pictures = pictures;
        return composition;
    }
    if (smallest.needed > room) {
        return smallest;
    }
    // The largest scale at which the content fits, to within a hundredth or so.
    double low = 0;
    double high = 1;
    for (int round = 0; round < 7; ++round) {
        const double middle = (low + high) / 2;
        Composition measured = measuredAt(middle);
        if (NativeSlideMeasurement::fits(measured.needed, room)) {
            low = middle;
            smallest = std::move(measured);
        } else {
            high = middle;
        }
    }
    appearance.pictures = pictures->scaled(low);
    return smallest;
}

Fitting autoscale(const Composition& composition, const QRectF& bounds, bool enabled,
                  const NativeSlideAppearance& appearance) {
    Fitting fitting{bounds, composition.heights, composition.needed};
    fitting.autoscaled = enabled && composition.needed > bounds.height() && bounds.height() > 0;
    fitting.notesApart = fitting.autoscaled && composition.footnotes &&
                         composition.footnotesHeight < bounds.height();
    fitting.layoutNotesHeight = fitting.notesApart ? 0 : composition.footnotesHeight;
    if (!fitting.autoscaled) {
        return fitting;
    }
    const double apart = fitting.notesApart ? composition.footnotesHeight : 0;
    const double room = bounds.height() - apart;
    double content = composition.needed - apart;
    // Laid out again in the enlarged space, blocks that fill the room they get (images,
    // formulas) can grow; the scale then shrinks again until the content fits.
    for (int round = 0; round < 6; ++round) {
        fitting.scale = std::min(fitting.scale, room / content);
        fitting.working =
            QRectF(bounds.x(), bounds.y(), bounds.width() / fitting.scale, room / fitting.scale);
        fitting.heights = NativeSlideMeasurement::measuredComposition(
            composition.sections, fitting.working, appearance, composition.configuration);
        content = composition.kickerHeight + fitting.layoutNotesHeight + fitting.heights.total;
        if (NativeSlideMeasurement::fits(content, fitting.working.height())) {
            break;
        }
    }
    fitting.total = content;
    return fitting;
}

}  // namespace lumora::NativeSlideComposition
