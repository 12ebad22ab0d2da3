#include "coralith/layout/methods/venn_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "coralith/layout/surface_fit.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kMeanRadius = 92;
constexpr double kMinFactor = 0.55;
constexpr double kMaxFactor = 1.6;
constexpr double kMargin = 22;
constexpr double kPairDistance = 0.65;
constexpr double kTripleDistance = 0.62;
constexpr double kTripleVertical = 0.87;
constexpr double kRowGap = 12;
constexpr double kLabelPush = 0.45;
constexpr double kRegionPush = 0.34;
constexpr double kMinLength = 0.001;
constexpr double kEmptySide = 44;
constexpr double kLabelFontSize = 10.5;
constexpr double kPlatePadding = 3;  // the plate under a set or region label
constexpr double kTitleBand = 30;    // above the circles of a titled diagram
constexpr double kTitleFontSize = 13;

Size plated(Size text) {
    return {text.width + 2 * kPlatePadding, text.height + 2 * kPlatePadding};
}

// The surface holds every label on its plate (set labels in semibold): a long one centred
// inside an outer circle reaches past the surface's side.
void holdLabels(VennLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& circle : result.circles) {
        if (circle.label && !circle.label->empty())
            placed.addCentred(circle.labelCenter,
                              plated(measure.semibold(*circle.label, kLabelFontSize)));
    }
    for (const auto& region : result.regionLabels)
        placed.addCentred(region.center, plated(measure(region.text, kLabelFontSize)));
    const SurfaceFit fit =
        fitSurface(result.size, placed, kMargin, titleWidth(result.title, measure, kTitleFontSize));
    if (fit.moves()) {
        for (auto& circle : result.circles) {
            circle.center = offsetPoint(circle.center, fit.dx, fit.dy);
            circle.labelCenter = offsetPoint(circle.labelCenter, fit.dx, fit.dy);
        }
        for (auto& region : result.regionLabels)
            region.center = offsetPoint(region.center, fit.dx, fit.dy);
    }
    result.size = fit.size;
}

Point moved(Point from, Point direction, double distance) {
    const double length = std::max(std::hypot(direction.x, direction.y), kMinLength);
    return {from.x + distance * direction.x / length, from.y + distance * direction.y / length};
}

std::vector<Point> centres(const std::vector<double>& radii) {
    const std::size_t n = radii.size();
    if (n == 1)
        return {{radii[0] + kMargin, radii[0] + kMargin}};
    if (n == 2) {
        const double y = std::max(radii[0], radii[1]) + kMargin;
        return {{radii[0] + kMargin, y},
                {radii[0] + kMargin + kPairDistance * (radii[0] + radii[1]), y}};
    }
    if (n == 3) {
        const Point first{radii[0] + kMargin, radii[0] + kMargin};
        const Point second{first.x + kTripleDistance * (radii[0] + radii[1]), first.y};
        return {first,
                second,
                {(first.x + second.x) / 2,
                 first.y + kTripleDistance * kTripleVertical * (radii[0] + radii[2])}};
    }
    std::vector<Point> row;
    const double y = (radii.empty() ? 0 : *std::max_element(radii.begin(), radii.end())) + kMargin;
    double x = kMargin;
    for (const double r : radii) {
        row.push_back({x + r, y});
        x += 2 * r + kRowGap;
    }
    return row;
}

std::optional<VennLayout::RegionLabel> regionLabel(
    const VennDiagram::Overlap& overlap, const std::vector<VennLayout::Circle>& circles,
    const std::unordered_map<std::string, std::size_t>& firstCircle, double smallestRadius) {
    if (overlap.ids.empty())
        return std::nullopt;
    Point anchor;
    for (const auto& id : overlap.ids) {
        const auto it = firstCircle.find(id);
        if (it == firstCircle.end())
            return std::nullopt;
        anchor.x += circles[it->second].center.x;
        anchor.y += circles[it->second].center.y;
    }
    const double named = static_cast<double>(overlap.ids.size());
    anchor = {anchor.x / named, anchor.y / named};
    Point push;
    bool anyOther = false;
    for (const auto& circle : circles) {
        if (std::find(overlap.ids.begin(), overlap.ids.end(), circle.id) != overlap.ids.end())
            continue;
        anyOther = true;
        push.x += anchor.x - circle.center.x;
        push.y += anchor.y - circle.center.y;
    }
    if (!anyOther || circles.size() <= overlap.ids.size())
        return VennLayout::RegionLabel{overlap.label, anchor};
    return VennLayout::RegionLabel{overlap.label,
                                   moved(anchor, push, kRegionPush * smallestRadius)};
}

}  // namespace

VennLayout layout(const VennDiagram& diagram, const TextMeasurer& measure) {
    VennLayout result;
    result.title = diagram.title;
    const std::size_t n = diagram.sets.size();
    double total = 0;
    for (const auto& set : diagram.sets)
        total += set.size;
    const double mean = n == 0 ? 0 : total / static_cast<double>(n);
    std::vector<double> radii;
    radii.reserve(n);
    for (const auto& set : diagram.sets) {
        // A ratio that is not a number (no positive mean) fails the test and takes the least.
        const double factor = std::sqrt(set.size / mean);
        radii.push_back(factor > kMinFactor ? kMeanRadius * std::min(factor, kMaxFactor)
                                            : kMeanRadius * kMinFactor);
    }
    std::vector<Point> placed = centres(radii);
    if (diagram.title)
        for (Point& centre : placed)
            centre.y += kTitleBand;

    std::unordered_map<std::string, std::size_t> firstCircle;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& set = diagram.sets[i];
        firstCircle.try_emplace(set.id, i);
        Point push;
        for (std::size_t j = 0; j < n; ++j)
            if (j != i) {
                push.x += placed[i].x - placed[j].x;
                push.y += placed[i].y - placed[j].y;
            }
        const Point labelCenter =
            n == 1 ? placed[i] : moved(placed[i], push, kLabelPush * radii[i]);
        result.circles.push_back({set.id, set.label ? *set.label : set.id, placed[i], radii[i],
                                  static_cast<int>(i), labelCenter});
    }
    const double smallest = radii.empty() ? 0 : *std::min_element(radii.begin(), radii.end());
    for (const auto& overlap : diagram.overlaps)
        if (auto label = regionLabel(overlap, result.circles, firstCircle, smallest))
            result.regionLabels.push_back(std::move(*label));

    if (n == 0) {
        result.size = {kEmptySide, kEmptySide};
        return result;
    }
    double right = 0;
    double bottom = 0;
    for (const auto& circle : result.circles) {
        right = std::max(right, circle.center.x + circle.radius);
        bottom = std::max(bottom, circle.center.y + circle.radius);
    }
    result.size = {right + kMargin, bottom + kMargin};
    holdLabels(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
