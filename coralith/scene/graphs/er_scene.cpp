#include <cmath>

#include "coralith/layout/polyline_measure.h"
#include "coralith/scene/graphs/box_scenes.h"
#include "coralith/scene/graphs/graph_marks.h"

namespace coralith {
namespace {

using Card = ERDiagram::Cardinality;
using Elements = std::vector<RenderScene::Element>;
using scene_elements::line;
using scene_elements::pen;
using scene_elements::text;

// The glyph at the end of a relationship whose route leaves `end` heading for `toward`:
// bars across the line, rings on it and the three-toed foot for "many".
Elements cardinalityElements(Card card, Point end, Point toward, const DiagramColor& color) {
    const double theta = std::atan2(toward.y - end.y, toward.x - end.x);
    const Point u{std::cos(theta), std::sin(theta)};
    const Point n{-u.y, u.x};
    const RenderScene::Stroke stroke = pen(color, 1.2);
    const auto out = [&](double d, double side) {
        return Point{end.x + d * u.x + side * n.x, end.y + d * u.y + side * n.y};
    };
    const auto bar = [&](double d) -> RenderScene::Element {
        return line({out(d, 4.5), out(d, -4.5)}, stroke);
    };
    const auto ring = [&](double d) -> RenderScene::Element {
        return graph_marks::oval(Rect::centeredAt(out(d, 0), {6, 6}), std::nullopt, stroke);
    };
    const auto crowsFoot = [&]() -> RenderScene::Element {
        const Point a = out(11, 0);
        return RenderScene::Shape{
            RenderScene::Path{{RenderScene::Move{a}, RenderScene::Line{out(1, 5)},
                               RenderScene::Move{a}, RenderScene::Line{out(1, 0)},
                               RenderScene::Move{a}, RenderScene::Line{out(1, -5)}}},
            std::nullopt, stroke};
    };
    switch (card) {
        case Card::one:
            return {bar(6), bar(9.5)};
        case Card::zeroOrOne:
            return {bar(11), ring(5.5)};
        case Card::oneOrMore:
            return {crowsFoot(), bar(14)};
        case Card::zeroOrMore:
            return {crowsFoot(), ring(15)};
    }
    return {};
}

}  // namespace

RenderScene renderScene(const ERLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure) {
    const DiagramColor lineColor = theme.ink.withAlpha(0.35);
    const DiagramColor divider = theme.ink.withAlpha(0.18);
    RenderScene scene = graph_marks::emptyScene(layout.size, theme);
    auto& out = scene.elements;

    for (const auto& edge : layout.edges)
        out.push_back(line(edge.points, pen(lineColor, 1, !edge.identifying)));
    for (const auto& edge : layout.edges) {
        const std::size_t n = edge.points.size();
        const Point p = n >= 2 ? edge.points[1] : edge.end;
        const Point q = n >= 2 ? edge.points[n - 2] : edge.start;
        for (auto& e : cardinalityElements(edge.fromCard, edge.start, p, lineColor))
            out.push_back(std::move(e));
        for (auto& e : cardinalityElements(edge.toCard, edge.end, q, lineColor))
            out.push_back(std::move(e));
        if (!edge.label.empty()) {
            const Point anchor = edge.labelAnchor.value_or(polylinePoint(edge.points, 0.5));
            out.push_back(graph_marks::connectionLabel(edge.label, anchor, theme));
        }
    }

    for (const auto& box : layout.boxes) {
        const Rect& f = box.frame;
        graph_marks::appendNamedBox(out, f, box.name, box.nameHeight, theme);
        if (box.attributes.empty())
            continue;
        const double y0 = f.minY() + box.nameHeight;
        out.push_back(line({{f.minX(), y0}, {f.maxX(), y0}}, pen(divider)));
        const double x = f.minX() + 12;
        double top = y0 + 5;
        for (const auto& attribute : box.attributes) {
            const double cy = top + box.rowHeight / 2;
            const double w1 = measure(attribute.type, 10.5).width;
            out.push_back(text(attribute.type, {x + w1 / 2, cy}, 10.5,
                               RenderScene::FontWeight::regular, theme.secondaryText));
            const double w2 = measure(attribute.name, 10.5).width;
            out.push_back(text(attribute.name, {x + w1 + 8 + w2 / 2, cy}, 10.5,
                               RenderScene::FontWeight::medium, theme.ink));
            const std::string keys = attribute.keyBadge();
            if (!keys.empty()) {
                const double w3 = measure(keys, 10.5).width;
                out.push_back(text(keys, {f.maxX() - 10 - w3 / 2, cy}, 10.5,
                                   RenderScene::FontWeight::semibold, theme.secondaryText));
            }
            top += box.rowHeight;
        }
    }
    return scene;
}

}  // namespace coralith
