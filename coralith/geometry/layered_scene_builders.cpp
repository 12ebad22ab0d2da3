// Scenes of the layered box-and-arrow kinds: flowchart, state, class and entity-relationship
// diagrams. Edges keep the layout's order, so a scene edge's index is its layout index.
#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/scene_parts.h"
#include "coralith/layout/graphs/box_layouts.h"
#include "coralith/layout/layered/flowchart_layout.h"
#include "coralith/layout/polyline_measure.h"

namespace coralith {

using scene_parts::edgeLabel;
using scene_parts::nonEmpty;

DiagramScene DiagramScene::from(const FlowchartLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("flowchart", layout.size);
    for (const auto& container : layout.containers) {
        scene.nodes.push_back(
            {container.label.empty() ? container.id : container.label, container.frame, true});
    }
    for (const auto& node : layout.nodes)
        scene.nodes.push_back({node.id, node.frame, false});
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        scene.edges.push_back({edge.points, edge.label});
        if (nonEmpty(edge.label)) {
            const Point center = edge.labelPoint.value_or(
                Point{(edge.start.x + edge.end.x) / 2, (edge.start.y + edge.end.y) / 2});
            scene.labels.push_back(edgeLabel(*edge.label, center, i, measure));
        }
    }
    for (const auto& container : layout.containers) {
        if (container.label.empty())
            continue;
        const double w = scene_parts::width(container.label, measure);
        scene.labels.push_back({container.label,
                                {container.frame.midX() - w / 2, container.frame.minY() + 4, w, 13},
                                std::nullopt,
                                true});
    }
    return scene;
}

DiagramScene DiagramScene::from(const StateLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("state", layout.size);
    for (const auto& node : layout.nodes)
        scene.nodes.push_back({node.id, node.frame, false});
    for (const auto& container : layout.containers)
        scene.nodes.push_back({container.label, container.frame, true});
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        Route polyline = edge.points.size() >= 2 ? edge.points : Route{edge.start, edge.end};
        if (nonEmpty(edge.label)) {
            const Point center = edge.labelAnchor.value_or(polylinePoint(polyline, 0.5));
            scene.labels.push_back(edgeLabel(*edge.label, center, i, measure));
        }
        scene.edges.push_back({std::move(polyline), edge.label});
    }
    for (const auto& container : layout.containers) {
        if (container.label.empty())
            continue;
        const double w = scene_parts::width(container.label, measure);
        const Rect& frame = container.frame;
        scene.labels.push_back(
            {container.label,
             {frame.midX() - w / 2, frame.minY() + container.titleHeight / 2 - 7, w, 14},
             std::nullopt,
             false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const ClassLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("class", layout.size);
    for (const auto& box : layout.boxes)
        scene.nodes.push_back({box.name, box.frame, false});
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        scene.edges.push_back({edge.points, edge.label});
        if (nonEmpty(edge.label)) {
            const Point center = edge.labelAnchor.value_or(polylinePoint(edge.points, 0.5));
            scene.labels.push_back(edgeLabel(*edge.label, center, i, measure));
        }
        for (const auto& multiplicity : {edge.atStart, edge.atEnd})
            if (multiplicity)
                scene.labels.push_back(
                    edgeLabel(multiplicity->text, multiplicity->center, i, measure));
    }
    return scene;
}

DiagramScene DiagramScene::from(const ERLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("er", layout.size);
    for (const auto& box : layout.boxes)
        scene.nodes.push_back({box.name, box.frame, false});
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        scene.edges.push_back({edge.points, scene_parts::unlessEmpty(edge.label)});
        if (!edge.label.empty()) {
            const Point center = edge.labelAnchor.value_or(polylinePoint(edge.points, 0.5));
            scene.labels.push_back(edgeLabel(edge.label, center, i, measure));
        }
    }
    return scene;
}

}  // namespace coralith
