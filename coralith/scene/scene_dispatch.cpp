#include "coralith/scene/scene_dispatch.h"

#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/scene/charts/chart_scenes.h"
#include "coralith/scene/flowchart_scene.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "coralith/scene/methods/method_scenes.h"
#include "coralith/scene/sequence_scene.h"

namespace coralith {
namespace {

// A kind whose layout takes the measurer alone: laid out and built when `diagram` is one.
template <typename Record>
bool buildIfKind(const MermaidDiagram& diagram, const RenderTheme& theme,
                 const TextMeasurer& measure, std::optional<RenderScene>& scene) {
    const auto* record = std::get_if<Record>(&diagram.value());
    if (record != nullptr) {
        scene = renderScene(DiagramLayoutEngine::layout(*record, measure), theme, measure);
    }
    return record != nullptr;
}

// The first of `Records` that `diagram` holds, laid out and built; no scene for any other.
template <typename... Records>
std::optional<RenderScene> sceneOfKinds(const MermaidDiagram& diagram, const RenderTheme& theme,
                                        const TextMeasurer& measure) {
    std::optional<RenderScene> scene;
    (buildIfKind<Records>(diagram, theme, measure, scene) || ...);
    return scene;
}

}  // namespace

std::optional<RenderScene> renderScene(const MermaidDiagram& diagram, const RenderTheme& theme,
                                       const TextMeasurer& measure, const DiagramSpacing& spacing) {
    if (const auto* chart = std::get_if<Flowchart>(&diagram.value())) {
        return renderScene(DiagramLayoutEngine::layout(*chart, measure, spacing), theme, measure);
    }
    if (const auto* sequence = std::get_if<SequenceDiagram>(&diagram.value())) {
        return renderScene(DiagramLayoutEngine::layout(*sequence, measure), theme, measure);
    }
    // Charts and schedules, hierarchies and boards, method diagrams.
    if (auto scene =
            sceneOfKinds<PieChart, XYChart, QuadrantChart, RadarChart, SankeyDiagram, PacketDiagram,
                         GanttChart, Timeline, UserJourney, Mindmap, TreeViewDiagram, Treemap,
                         KanbanBoard, GitGraph, CynefinDiagram, EventModelingDiagram,
                         IshikawaDiagram, VennDiagram, WardleyMap>(diagram, theme, measure)) {
        return scene;
    }
    return std::nullopt;
}

}  // namespace coralith
