#include "coralith/scene/scene_dispatch.h"

#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/scene/flowchart_scene.h"
#include "coralith/scene/sequence_scene.h"

namespace coralith {

std::optional<RenderScene> renderScene(const MermaidDiagram& diagram, const RenderTheme& theme,
                                       const TextMeasurer& measure, const DiagramSpacing& spacing) {
    if (const auto* chart = std::get_if<Flowchart>(&diagram.value())) {
        return renderScene(DiagramLayoutEngine::layout(*chart, measure, spacing), theme, measure);
    }
    if (const auto* sequence = std::get_if<SequenceDiagram>(&diagram.value())) {
        return renderScene(DiagramLayoutEngine::layout(*sequence, measure), theme, measure);
    }
    return std::nullopt;
}

}  // namespace coralith
