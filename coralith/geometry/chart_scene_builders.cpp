// Scenes of the chart kinds: pie, radar, quadrant, XY chart, sankey and packet diagrams.
// Charts have few connections: plot areas, bars and dots become nodes, their texts labels.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/scene_parts.h"
#include "coralith/layout/charts/chart_layouts.h"
#include "coralith/layout/charts/pie_layout.h"
#include "coralith/layout/charts/sankey_layout.h"

namespace coralith {

namespace {

using scene_parts::centred;

// A chart title is not measured: 7 points a character, at least one, 16 high.
double estimatedTitleWidth(std::string_view title) {
    return 7.0 * static_cast<double>(std::max<std::size_t>(base::text::graphemeCount(title), 1));
}

// A box standing on end for a text drawn turned a quarter about `center`.
DiagramScene::Label vertical(std::string text, Point center, const TextMeasurer& measure) {
    const double w = scene_parts::width(text, measure);
    return {std::move(text), {center.x - 7, center.y - w / 2, 14, w}, std::nullopt, false};
}

Rect discSquare(Point center, double radius) {
    return {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
}

// The slice's share in whole percent, halves away from zero; 0 when it is not a number.
std::int64_t wholePercent(double fraction) {
    const double percent = fraction * 100;
    return std::isfinite(percent) ? base::num::truncatedInteger(std::round(percent)) : 0;
}

}  // namespace

DiagramScene DiagramScene::from(const PieLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("pie", layout.size);
    scene.nodes.push_back(
        {layout.title.value_or("pie"), discSquare(layout.center, layout.radius), true});
    if (layout.title) {
        const double w = estimatedTitleWidth(*layout.title);
        scene.labels.push_back(
            {*layout.title,
             {layout.center.x - w / 2, layout.center.y - layout.radius - 24, w, 16},
             std::nullopt,
             false});
    }
    for (std::size_t i = 0; i < layout.slices.size(); ++i) {
        const auto& slice = layout.slices[i];
        std::string text = slice.label + " (" + std::to_string(wholePercent(slice.fraction)) + "%)";
        const double width = scene_parts::width(text, measure) + 16;
        scene.labels.push_back(
            {std::move(text),
             {layout.legendOrigin.x, layout.legendOrigin.y + 2 + 20 * static_cast<double>(i), width,
              14},
             std::nullopt,
             false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const RadarLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("radar", layout.size);
    const auto farthest = [&](const auto& points, const auto& pointOf) {
        double r = 0;
        for (const auto& p : points) {
            const Point q = pointOf(p);
            r = std::max(r, std::hypot(q.x - layout.center.x, q.y - layout.center.y));
        }
        return r;
    };
    double radius = 0;
    if (!layout.spokes.empty())
        radius = farthest(layout.spokes, [](const RadarLayout::Spoke& s) { return s.end; });
    else if (!layout.rings.empty())
        radius = farthest(layout.rings.back().points, [](const Point& p) { return p; });
    scene.nodes.push_back(
        {layout.title.value_or("radar"), discSquare(layout.center, radius), true});
    if (layout.title) {
        const double w = estimatedTitleWidth(*layout.title);
        scene.labels.push_back(
            {*layout.title, {layout.center.x - w / 2, 4, w, 16}, std::nullopt, false});
    }
    for (const auto& spoke : layout.spokes)
        scene.labels.push_back(centred(spoke.label, spoke.labelPoint, measure));
    for (const auto& entry : layout.legend) {
        // The box covers the swatch and the text after it.
        const double left = entry.swatchCenter.x - 5;
        const double w = scene_parts::width(entry.label, measure);
        scene.labels.push_back({entry.label,
                                {left, entry.labelPoint.y - 7, entry.labelPoint.x + w - left, 14},
                                std::nullopt,
                                false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const QuadrantLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("quadrant", layout.size);
    scene.nodes.push_back({"plot", layout.plotRect, true});
    for (std::size_t n = 0; n < layout.quadrantRects.size(); ++n)
        scene.nodes.push_back({"quadrant-" + std::to_string(n + 1), layout.quadrantRects[n], true});
    for (const auto& point : layout.points)
        scene.nodes.push_back({point.label, discSquare(point.position, layout.dotRadius), false});
    for (const auto& point : layout.points)
        scene.labels.push_back(scene_parts::leftAligned(point.label, point.labelPoint, measure));
    for (const auto& label : layout.quadrantLabels)
        scene.labels.push_back(centred(label.text, label.center, measure));
    for (const auto& label : layout.xAxisLabels)
        scene.labels.push_back(centred(label.text, label.center, measure));
    for (const auto& label : layout.yAxisLabels)
        scene.labels.push_back(vertical(label.text, label.center, measure));
    return scene;
}

DiagramScene DiagramScene::from(const XYChartLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("xychart", layout.size);
    scene.nodes.push_back({"plot", layout.plotRect, true});
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const auto& bar = layout.bars[i];
        scene.nodes.push_back(
            {"bar-s" + std::to_string(bar.colorIndex) + "-" + std::to_string(i), bar.frame, true});
    }
    for (const auto& line : layout.lines)
        scene.edges.push_back({line.points, std::nullopt});
    for (const auto& label : layout.xLabels)
        scene.labels.push_back(label.turned ? vertical(label.text, label.center, measure)
                                            : centred(label.text, label.center, measure));
    for (const auto& label : layout.yLabels)
        scene.labels.push_back(centred(label.text, label.center, measure));
    if (layout.yAxisTitle)
        scene.labels.push_back(
            vertical(layout.yAxisTitle->text, layout.yAxisTitle->center, measure));
    if (layout.xAxisTitle)
        scene.labels.push_back(
            centred(layout.xAxisTitle->text, layout.xAxisTitle->center, measure));
    return scene;
}

DiagramScene DiagramScene::from(const SankeyLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("sankey", layout.size);
    for (const auto& node : layout.nodes)
        scene.nodes.push_back({node.label, node.rect, false});
    for (const auto& link : layout.links)
        scene.edges.push_back({link.route, std::nullopt});
    for (const auto& node : layout.nodes)
        scene.labels.push_back(centred(node.label, node.labelCenter, measure, true));
    return scene;
}

DiagramScene DiagramScene::from(const PacketLayout& layout, const TextMeasurer&) {
    DiagramScene scene = scene_parts::emptyScene("packet", layout.size);
    for (const auto& segment : layout.segments) {
        scene.nodes.push_back({segment.label + " [" + std::to_string(segment.startBit) + "-" +
                                   std::to_string(segment.endBit) + "]",
                               segment.frame, false});
    }
    return scene;
}

}  // namespace coralith
