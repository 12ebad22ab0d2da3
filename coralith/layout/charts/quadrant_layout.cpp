// The quadrant chart layout: a 460-point square plot split into four quadrants, their
// captions, the four axis captions and one dot per point placed by its unit coordinates.
// Point labels are measured at 10.5 points to keep them inside the plot where they fit and
// to widen the surface.
//
// Coordinates outside 0 … 1 land outside the plot; they are held to ±10^12 (not a number
// reads as 0).
#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "coralith/layout/bounded_value.h"
#include "coralith/layout/label_lines.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kPlotX = 34;
constexpr double kTitledTop = 40;
constexpr double kTop = 14;
constexpr double kSide = 460;
constexpr double kQuadrant = 230;
constexpr double kDotRadius = 4;
constexpr double kLabelGap = 5;
constexpr double kCaptionInset = 14;
constexpr double kXCaptionOffset = 15;
constexpr double kYCaptionOffset = 10;
constexpr double kMargin = 14;
constexpr double kBand = 22;
constexpr double kFontSize = 10.5;

constexpr double kQuadrantFontSize = 10;  // semibold
constexpr double kCaptionFontSize = 9.5;

// The surface holds every caption as drawn (the y captions turned upright), the points and
// their labels, and a title wider than the chart; the chart moves to stay under the title.
void holdTexts(QuadrantLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& label : result.quadrantLabels)
        placed.addCentred(label.center, measure.semibold(label.text, kQuadrantFontSize));
    for (const auto& label : result.xAxisLabels)
        placed.addCentred(label.center, measure(label.text, kCaptionFontSize));
    for (const auto& label : result.yAxisLabels) {
        const Size text = measure(label.text, kCaptionFontSize);
        placed.addCentred(label.center, {text.height, text.width});
    }
    for (const auto& point : result.points) {
        placed.addCentred(point.position, {2 * kDotRadius, 2 * kDotRadius});
        placed.addStartingAt(point.labelPoint, measure(point.label, kFontSize));
    }
    const SurfaceFit fit =
        fitSurface(result.size, placed, kMargin, titleWidth(result.title, measure));
    result.size = fit.size;
    if (!fit.moves())
        return;
    const double dx = fit.dx;
    const double dy = fit.dy;
    result.plotRect = result.plotRect.offsetBy(dx, dy);
    for (auto& point : result.points) {
        point.position = offsetPoint(point.position, dx, dy);
        point.labelPoint = offsetPoint(point.labelPoint, dx, dy);
    }
    for (auto& rect : result.quadrantRects)
        rect = rect.offsetBy(dx, dy);
    for (auto* labels : {&result.quadrantLabels, &result.xAxisLabels, &result.yAxisLabels})
        for (auto& label : *labels)
            label.center = offsetPoint(label.center, dx, dy);
}

}  // namespace

QuadrantLayout layout(const QuadrantChart& chart, const TextMeasurer& measure) {
    QuadrantLayout result;
    if (chart.title)
        result.title = flattenLines(*chart.title);
    const double top = chart.title ? kTitledTop : kTop;
    const Rect plot{kPlotX, top, kSide, kSide};
    result.plotRect = plot;
    result.dotRadius = kDotRadius;

    double right = plot.maxX();
    for (const auto& point : chart.points) {
        const Point position{kPlotX + boundedValue(point.x) * kSide,
                             plot.maxY() - boundedValue(point.y) * kSide};
        std::string label = flattenLines(point.label);
        const double width = measure(label, kFontSize).width;
        // Right of the dot, unless the label would run past the plot there and runs less
        // far out of it on the left.
        Point labelPoint{position.x + kDotRadius + kLabelGap, position.y};
        const double pastRight = labelPoint.x + width - plot.maxX();
        const double leftStart = position.x - kDotRadius - kLabelGap - width;
        if (pastRight > 0 && plot.minX() - leftStart < pastRight)
            labelPoint.x = leftStart;
        right = std::max(right, labelPoint.x + width);
        result.points.push_back({std::move(label), position, labelPoint});
    }

    result.quadrantRects = {{plot.midX(), top, kQuadrant, kQuadrant},
                            {kPlotX, top, kQuadrant, kQuadrant},
                            {kPlotX, plot.midY(), kQuadrant, kQuadrant},
                            {plot.midX(), plot.midY(), kQuadrant, kQuadrant}};
    for (std::size_t i = 0; i < std::min<std::size_t>(chart.quadrants.size(), 4); ++i) {
        if (!chart.quadrants[i])
            continue;
        const Rect& r = result.quadrantRects[i];
        const double y = i < 2 ? r.minY() + kCaptionInset : r.maxY() - kCaptionInset;
        result.quadrantLabels.push_back({flattenLines(*chart.quadrants[i]), {r.midX(), y}});
    }

    const double xCaptionY = plot.maxY() + kXCaptionOffset;
    if (chart.xAxisLeft)
        result.xAxisLabels.push_back(
            {flattenLines(*chart.xAxisLeft), {kPlotX + kQuadrant / 2, xCaptionY}});
    if (chart.xAxisRight)
        result.xAxisLabels.push_back(
            {flattenLines(*chart.xAxisRight), {kPlotX + kQuadrant * 1.5, xCaptionY}});
    const double yCaptionX = kPlotX - kYCaptionOffset;
    if (chart.yAxisBottom)
        result.yAxisLabels.push_back(
            {flattenLines(*chart.yAxisBottom), {yCaptionX, top + kQuadrant * 1.5}});
    if (chart.yAxisTop)
        result.yAxisLabels.push_back(
            {flattenLines(*chart.yAxisTop), {yCaptionX, top + kQuadrant / 2}});

    result.size = {right + kMargin, plot.maxY() + kBand + kMargin};
    holdTexts(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
