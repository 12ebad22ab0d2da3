#include "coralith/render/render_plan.h"

#include "coralith/layout/charts/pie_layout.h"
#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/render/diagram_drawing.h"
#include "coralith/render/diagram_text.h"

namespace coralith::DiagramRenderer {
namespace {

template <class Layout>
std::shared_ptr<const DrawFunction> drawing(Layout layout, const DiagramTheme& theme) {
    return std::make_shared<const DrawFunction>(
        [layout = std::move(layout), theme](QPainter& painter) { draw(layout, theme, painter); });
}

// One overload per kind; there is deliberately no catch-all, so a new kind does not
// compile until it is decided here.
struct PlanFor {
    const DiagramTheme& theme;
    const DiagramSpacing& spacing;
    TextMeasurer measure = textMeasurer();

    // A layout whose edges carry routed `points`, each one polyline of the plan.
    template <class Layout>
    RenderPlan routed(Layout layout) const {
        std::vector<Route> polylines;
        polylines.reserve(layout.edges.size());
        for (const auto& edge : layout.edges) {
            polylines.push_back(edge.points);
        }
        const Size size = layout.size;
        return {size, std::move(polylines), drawing(std::move(layout), theme)};
    }
    // Lines that run straight from `from` to `to`, each pair one polyline.
    template <class Lines>
    static std::vector<Route> pairs(const Lines& lines) {
        std::vector<Route> polylines;
        polylines.reserve(lines.size());
        for (const auto& line : lines) {
            polylines.push_back({line.from, line.to});
        }
        return polylines;
    }
    template <class Layout>
    RenderPlan fromToPairs(Layout layout) const {
        std::vector<Route> polylines = pairs(layout.edges);
        const Size size = layout.size;
        return {size, std::move(polylines), drawing(std::move(layout), theme)};
    }
    template <class Layout>
    RenderPlan unrouted(Layout layout) const {
        const Size size = layout.size;
        return {size, {}, drawing(std::move(layout), theme)};
    }

    RenderPlan operator()(const Flowchart& chart) const {
        return routed(DiagramLayoutEngine::layout(chart, measure, spacing));
    }
    RenderPlan operator()(const SequenceDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const PieChart& chart) const {
        return unrouted(DiagramLayoutEngine::layout(chart, measure));
    }
    RenderPlan operator()(const ClassDiagram& diagram) const {
        return routed(DiagramLayoutEngine::layout(diagram, measure, spacing));
    }
    RenderPlan operator()(const ERDiagram& diagram) const {
        return routed(DiagramLayoutEngine::layout(diagram, measure, spacing));
    }
    RenderPlan operator()(const StateDiagram& diagram) const {
        return routed(DiagramLayoutEngine::layout(diagram, measure, spacing));
    }
    RenderPlan operator()(const GanttChart& chart) const {
        return unrouted(DiagramLayoutEngine::layout(chart, measure));
    }
    RenderPlan operator()(const Timeline& timeline) const {
        return unrouted(DiagramLayoutEngine::layout(timeline, measure));
    }
    RenderPlan operator()(const Mindmap& mindmap) const {
        return fromToPairs(DiagramLayoutEngine::layout(mindmap, measure));
    }
    RenderPlan operator()(const UserJourney& journey) const {
        return unrouted(DiagramLayoutEngine::layout(journey, measure));
    }
    RenderPlan operator()(const QuadrantChart& chart) const {
        return unrouted(DiagramLayoutEngine::layout(chart, measure));
    }
    RenderPlan operator()(const PacketDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const XYChart& chart) const {
        return unrouted(DiagramLayoutEngine::layout(chart, measure));
    }
    RenderPlan operator()(const KanbanBoard& board) const {
        return unrouted(DiagramLayoutEngine::layout(board, measure));
    }
    RenderPlan operator()(const RadarChart& chart) const {
        return unrouted(DiagramLayoutEngine::layout(chart, measure));
    }
    RenderPlan operator()(const Treemap& treemap) const {
        return unrouted(DiagramLayoutEngine::layout(treemap, measure));
    }
    RenderPlan operator()(const TreeViewDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const VennDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const CynefinDiagram& diagram) const {
        CynefinLayout layout = DiagramLayoutEngine::layout(diagram, measure);
        std::vector<Route> polylines = pairs(layout.transitions);
        const Size size = layout.size;
        return {size, std::move(polylines), drawing(std::move(layout), theme)};
    }
    RenderPlan operator()(const WardleyMap& map) const {
        return unrouted(DiagramLayoutEngine::layout(map, measure));
    }
    RenderPlan operator()(const IshikawaDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const EventModelingDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const SwimlaneDiagram& diagram) const {
        return routed(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const GitGraph& graph) const {
        return fromToPairs(DiagramLayoutEngine::layout(graph, measure));
    }
    RenderPlan operator()(const SankeyDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const RequirementDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const ZenUML& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const C4Diagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
    RenderPlan operator()(const ArchitectureDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure, spacing));
    }
    RenderPlan operator()(const BlockDiagram& diagram) const {
        return unrouted(DiagramLayoutEngine::layout(diagram, measure));
    }
};

}  // namespace

RenderPlan renderPlan(const MermaidDiagram& diagram, const DiagramTheme& theme,
                      const DiagramSpacing& spacing) {
    return std::visit(PlanFor{theme, spacing}, diagram.value());
}

}  // namespace coralith::DiagramRenderer
