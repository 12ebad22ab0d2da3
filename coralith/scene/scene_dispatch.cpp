#include "coralith/scene/scene_dispatch.h"

#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/graphs/state_layout.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/scene/charts/chart_scenes.h"
#include "coralith/scene/graphs/box_scenes.h"
#include "coralith/scene/graphs/diagram_scenes.h"
#include "coralith/scene/graphs/flowchart_scene.h"
#include "coralith/scene/graphs/sequence_scene.h"
#include "coralith/scene/held_scene.h"
#include "coralith/scene/hierarchies/hierarchy_scenes.h"
#include "coralith/scene/methods/method_scenes.h"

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

namespace {

std::optional<RenderScene> kindScene(const MermaidDiagram& diagram, const RenderTheme& theme,
                                     const TextMeasurer& measure, const DiagramSpacing& spacing) {
    const auto& value = diagram.value();
    const auto build = [&](const auto& layout) {
        return std::optional<RenderScene>(renderScene(layout, theme, measure));
    };
    using DiagramLayoutEngine::layout;
    if (const auto* chart = std::get_if<Flowchart>(&value))
        return build(layout(*chart, measure, spacing));
    if (const auto* sequence = std::get_if<SequenceDiagram>(&value))
        return build(layout(*sequence, measure));
    if (const auto* classes = std::get_if<ClassDiagram>(&value))
        return build(layout(*classes, measure, spacing));
    if (const auto* er = std::get_if<ERDiagram>(&value))
        return build(layout(*er, measure, spacing));
    if (const auto* state = std::get_if<StateDiagram>(&value))
        return build(layout(*state, measure, spacing));
    if (const auto* architecture = std::get_if<ArchitectureDiagram>(&value))
        return build(layout(*architecture, measure, spacing));
    if (const auto* block = std::get_if<BlockDiagram>(&value))
        return build(layout(*block, measure));
    if (const auto* c4 = std::get_if<C4Diagram>(&value))
        return build(layout(*c4, measure));
    if (const auto* requirement = std::get_if<RequirementDiagram>(&value))
        return build(layout(*requirement, measure));
    if (const auto* zenuml = std::get_if<ZenUML>(&value))
        return build(layout(*zenuml, measure));
    if (const auto* swimlane = std::get_if<SwimlaneDiagram>(&value))
        return build(layout(*swimlane, measure));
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

}  // namespace

std::optional<RenderScene> renderScene(const MermaidDiagram& diagram, const RenderTheme& theme,
                                       const TextMeasurer& measure, const DiagramSpacing& spacing) {
    std::optional<RenderScene> scene = kindScene(diagram, theme, measure, spacing);
    if (scene)
        scene = heldScene(std::move(*scene), measure);
    return scene;
}

}  // namespace coralith
