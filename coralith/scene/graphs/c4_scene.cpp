#include "coralith/scene/graphs/diagram_scenes.h"
#include "coralith/scene/graphs/graph_marks.h"

namespace coralith {

using scene_elements::pen;
using scene_elements::text;

RenderScene renderScene(const C4Layout& layout, const RenderTheme& theme,
                        const TextMeasurer& /*measure*/) {
    RenderScene scene = graph_marks::emptyScene(layout.size, theme);
    auto& out = scene.elements;

    if (graph_marks::present(layout.title)) {
        out.push_back(graph_marks::diagramTitle(*layout.title, layout.size, theme));
    }

    for (const auto& edge : layout.edges) {
        if (edge.points.size() < 2)
            continue;
        graph_marks::appendArrowedLine(out, edge.points, pen(theme.ink.withAlpha(0.5)),
                                       theme.ink.withAlpha(1));
        if (edge.bothWays)
            out.push_back(graph_marks::filledArrowhead(edge.points.front(), edge.points[1],
                                                       theme.ink.withAlpha(1)));
    }

    for (const auto& box : layout.boxes) {
        const DiagramColor c = theme.categoricalColor(box.colorIndex);
        const Rect& f = box.frame;
        const double cx = f.midX(), t = f.minY();
        out.push_back(
            graph_marks::box(f, 6, c.withAlpha(box.external ? 0.06 : 0.14),
                             pen(c.withAlpha(box.external ? 0.45 : 0.65), 1, box.external)));
        if (box.isPerson)
            out.push_back(
                graph_marks::oval({cx - 7, t - 8, 14, 14}, c.withAlpha(0.85), std::nullopt));
        out.push_back(text(box.stereotype, {cx, t + 16.5}, 9.5, RenderScene::FontWeight::regular,
                           theme.secondaryText));
        double y = t + 26;
        for (const auto& titleLine : box.titleLines) {
            out.push_back(
                text(titleLine, {cx, y + 8}, 12, RenderScene::FontWeight::semibold, theme.ink));
            y += 16;
        }
        if (box.detailLines.empty())
            continue;
        y += 4;
        for (const auto& detail : box.detailLines) {
            out.push_back(text(detail, {cx, y + 6.5}, 10, RenderScene::FontWeight::regular,
                               theme.secondaryText));
            y += 13;
        }
    }

    for (const auto& edge : layout.edges) {
        if (graph_marks::present(edge.label))
            out.push_back(graph_marks::connectionLabel(*edge.label, edge.labelPoint, theme));
    }
    return scene;
}

}  // namespace coralith
