// Scenes of the grid-placed box kinds: requirement, C4, architecture and block diagrams.
#include <algorithm>

#include "base/text.h"
#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/scene_parts.h"
#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/layout/graphs/block_layout.h"
#include "coralith/layout/graphs/c4_layout.h"
#include "coralith/layout/graphs/requirement_layout.h"

namespace coralith {

using scene_parts::nonEmpty;

DiagramScene DiagramScene::from(const RequirementLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("requirement", layout.size);
    for (const auto& box : layout.boxes)
        scene.nodes.push_back({box.name, box.frame, false});
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        scene.edges.push_back({edge.points, scene_parts::unlessEmpty(edge.label)});
        if (edge.label.empty())
            continue;
        // Held inside the canvas: the upper bound first, so a label wider than the canvas
        // starts at 0.
        const double w = scene_parts::width(edge.label, measure);
        Rect frame = scene_parts::centredFrame(edge.labelPoint, w);
        frame.x = std::max(std::min(frame.x, layout.size.width - w), 0.0);
        frame.y = std::max(std::min(frame.y, layout.size.height - 14), 0.0);
        scene.labels.push_back({edge.label, frame, static_cast<std::int64_t>(i), true});
    }
    return scene;
}

DiagramScene DiagramScene::from(const C4Layout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("c4", layout.size);
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
        const auto& box = layout.boxes[i];
        std::string id = base::text::join(box.titleLines, " ");
        if (id.empty())
            id = box.stereotype + " #" + std::to_string(i);
        scene.nodes.push_back({std::move(id), box.frame, false});
    }
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        scene.edges.push_back({edge.points, edge.label});
        if (!nonEmpty(edge.label))
            continue;
        // A label of several lines is 14 high for each.
        const Size text = measure(*edge.label, scene_parts::kFontSize);
        const double half = text.width / 2;
        const double height = 14.0 * static_cast<double>(1 + std::count(edge.label->begin(),
                                                                        edge.label->end(), '\n'));
        // Raised first, then lowered: on a canvas too narrow the right bound wins.
        const double centerX =
            std::min(std::max(edge.labelPoint.x, half + 1), layout.size.width - half - 1);
        scene.labels.push_back(
            {*edge.label,
             {centerX - half, edge.labelPoint.y - height / 2, text.width, height},
             static_cast<std::int64_t>(i),
             true});
    }
    return scene;
}

DiagramScene DiagramScene::from(const ArchitectureLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("architecture", layout.size);
    for (std::size_t g = 0; g < layout.groups.size(); ++g) {
        const auto& group = layout.groups[g];
        scene.nodes.push_back(
            {group.label.empty() ? "group#" + std::to_string(g) : group.label, group.frame, true});
    }
    for (std::size_t s = 0; s < layout.services.size(); ++s) {
        const auto& service = layout.services[s];
        std::string id = service.isJunction      ? "junction#" + std::to_string(s)
                         : service.label.empty() ? "service#" + std::to_string(s)
                                                 : service.label;
        scene.nodes.push_back({std::move(id), service.frame, false});
    }
    for (const auto& edge : layout.edges)
        scene.edges.push_back({edge.points, std::nullopt});
    for (const auto& group : layout.groups) {
        if (group.label.empty())
            continue;
        const double w = scene_parts::width(group.label, measure);
        const double x = group.titleOrigin.x + (group.icon.empty() ? 0 : 14);
        scene.labels.push_back(
            {group.label, {x, group.titleOrigin.y - 7, w, 14}, std::nullopt, false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const BlockLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("block", layout.size);
    for (std::size_t g = 0; g < layout.groups.size(); ++g)
        scene.nodes.push_back({"group#" + std::to_string(g), layout.groups[g], true});
    for (const auto& node : layout.nodes)
        scene.nodes.push_back({node.label, node.frame, false});
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        scene.edges.push_back({edge.points, edge.label});
        if (nonEmpty(edge.label) && edge.points.size() >= 2) {
            scene.labels.push_back(
                scene_parts::edgeLabel(*edge.label, blockEdgeLabelCenter(edge), i, measure));
        }
    }
    return scene;
}

}  // namespace coralith
