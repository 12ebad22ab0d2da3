#include "coralith/layout/methods/ishikawa_layout.h"

#include <algorithm>
#include <cstddef>

#include "coralith/layout/surface_fit.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kMinRibHeight = 88;
constexpr double kRibBase = 46;
constexpr double kRibPerSubCause = 26;
constexpr double kSlant = 0.58;
constexpr double kMinPitch = 150;
constexpr double kPitchPadding = 42;
constexpr double kNoSubCauseWidth = 60;
constexpr double kSpineOffset = 34;
constexpr double kSpineStartX = 20;
constexpr double kFirstRibX = 60;
constexpr double kHeadGap = 2;
constexpr double kHeadHeight = 34;
constexpr double kHeadPadding = 22;
constexpr double kRibLabelOffset = 12;
constexpr double kTwigLength = 16;
constexpr double kTwigLabelGap = 4;
constexpr double kRightMargin = 16;
constexpr double kBottom = 68;
constexpr double kProblemFontSize = 12;
constexpr double kLabelFontSize = 10.5;
constexpr double kPlatePadding = 3;  // the plate under a cause or sub-cause label
constexpr double kHeldMargin = 14;

Size plated(Size text) {
    return {text.width + 2 * kPlatePadding, text.height + 2 * kPlatePadding};
}

// The surface holds every label as drawn (causes and the problem in semibold, on plates):
// a long cause centred over its rib's end reaches left of the spine's start.
void holdLabels(IshikawaLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    placed.add(result.headFrame);
    placed.addCentred(result.headFrame.center(),
                      measure.semibold(result.problem, kProblemFontSize));
    for (const auto& rib : result.ribs) {
        placed.addCentred(rib.labelCenter, plated(measure.semibold(rib.label, kLabelFontSize)));
        for (const auto& twig : rib.twigs)
            placed.addCentred(twig.labelCenter, plated(measure(twig.label, kLabelFontSize)));
    }
    const SurfaceFit fit = fitSurface(result.size, placed, kHeldMargin);
    const double dx = fit.dx, dy = fit.dy;
    if (fit.moves()) {
        result.spineStart = offsetPoint(result.spineStart, dx, dy);
        result.spineEnd = offsetPoint(result.spineEnd, dx, dy);
        result.headFrame = result.headFrame.offsetBy(dx, dy);
        for (auto& rib : result.ribs) {
            rib.from = offsetPoint(rib.from, dx, dy);
            rib.to = offsetPoint(rib.to, dx, dy);
            rib.labelCenter = offsetPoint(rib.labelCenter, dx, dy);
            for (auto& twig : rib.twigs) {
                twig.from = offsetPoint(twig.from, dx, dy);
                twig.to = offsetPoint(twig.to, dx, dy);
                twig.labelCenter = offsetPoint(twig.labelCenter, dx, dy);
            }
        }
    }
    result.size = fit.size;
}

}  // namespace

IshikawaLayout layout(const IshikawaDiagram& diagram, const TextMeasurer& measure) {
    IshikawaLayout result;
    result.problem = diagram.problem;

    std::size_t mostSubCauses = 0;
    bool anySubCause = false;
    double widestSubCause = 0;
    // Sub-cause widths, measured once, in cause and sub-cause order.
    std::vector<std::vector<double>> subWidths;
    for (const auto& cause : diagram.causes) {
        mostSubCauses = std::max(mostSubCauses, cause.subCauses.size());
        auto& widths = subWidths.emplace_back();
        for (const auto& sub : cause.subCauses) {
            widths.push_back(measure(sub, kLabelFontSize).width);
            widestSubCause = std::max(widestSubCause, widths.back());
            anySubCause = true;
        }
    }
    const double h =
        std::max(kMinRibHeight, kRibBase + kRibPerSubCause * static_cast<double>(mostSubCauses));
    const double dx = kSlant * h;
    const double pitch = std::max(
        kMinPitch, dx / 2 + (anySubCause ? widestSubCause : kNoSubCauseWidth) + kPitchPadding);
    const double spineY = h + kSpineOffset;

    std::vector<IshikawaLayout::Rib> above;
    std::vector<IshikawaLayout::Rib> below;
    for (std::size_t c = 0; c < diagram.causes.size(); ++c) {
        const auto& cause = diagram.causes[c];
        const bool isAbove = c % 2 == 0;
        const double k = static_cast<double>(c / 2);
        const double x = kFirstRibX + pitch * k + (isAbove ? 0 : pitch / 2);
        const double outerY = isAbove ? spineY - h : spineY + h;
        IshikawaLayout::Rib rib{
            cause.label,
            {x, spineY},
            {x + dx, outerY},
            {x + dx, isAbove ? outerY - kRibLabelOffset : outerY + kRibLabelOffset},
            isAbove,
            static_cast<int>(c),
            {}};
        const double n = static_cast<double>(cause.subCauses.size());
        for (std::size_t j = 0; j < cause.subCauses.size(); ++j) {
            const double t = (static_cast<double>(j) + 1) / (n + 1);
            const Point p{rib.to.x + t * (rib.from.x - rib.to.x),
                          rib.to.y + t * (rib.from.y - rib.to.y)};
            rib.twigs.push_back({p,
                                 {p.x + kTwigLength, p.y},
                                 cause.subCauses[j],
                                 {p.x + kTwigLength + kTwigLabelGap + subWidths[c][j] / 2, p.y}});
        }
        (isAbove ? above : below).push_back(std::move(rib));
    }
    const double m = static_cast<double>(std::max(above.size(), below.size()));
    result.ribs = std::move(above);
    for (auto& rib : below)
        result.ribs.push_back(std::move(rib));

    result.spineStart = {kSpineStartX, spineY};
    result.spineEnd = {kFirstRibX + pitch * m, spineY};
    result.headFrame = {result.spineEnd.x + kHeadGap, spineY - kHeadHeight / 2,
                        measure(diagram.problem, kProblemFontSize).width + kHeadPadding,
                        kHeadHeight};
    double width = result.headFrame.maxX() + kRightMargin;
    for (const auto& rib : result.ribs) {
        width = std::max(
            width, rib.labelCenter.x + measure(rib.label, kLabelFontSize).width / 2 + kRightMargin);
        const auto& widths = subWidths[static_cast<std::size_t>(rib.colorIndex)];
        for (std::size_t j = 0; j < rib.twigs.size(); ++j)
            width = std::max(width, rib.twigs[j].labelCenter.x + widths[j] / 2 + kRightMargin);
    }
    result.size = {width, 2 * h + kBottom};
    holdLabels(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
