// Scenes of the method kinds: Ishikawa, event modelling, swimlane, Venn, Cynefin and
// Wardley map.
#include <algorithm>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/scene_labels.h"
#include "coralith/layout/graphs/swimlane_layout.h"
#include "coralith/layout/methods/cynefin_layout.h"
#include "coralith/layout/methods/event_modeling_layout.h"
#include "coralith/layout/methods/ishikawa_layout.h"
#include "coralith/layout/methods/venn_layout.h"
#include "coralith/layout/methods/wardley_layout.h"

namespace coralith {

using scene_labels::centred;
using scene_labels::nonEmpty;

DiagramScene DiagramScene::from(const IshikawaLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"ishikawa", layout.size, {}, {}, {}, {}, {}, {}};
    scene.nodes.push_back({layout.problem, layout.headFrame, false});
    scene.edges.push_back({{layout.spineStart, layout.spineEnd}, std::nullopt});
    for (const auto& rib : layout.ribs) {
        scene.edges.push_back({{rib.from, rib.to}, rib.label});
        for (const auto& twig : rib.twigs)
            scene.edges.push_back({{twig.from, twig.to}, twig.label});
    }
    // Each label belongs to a bone but is drawn on its own plate, unanchored.
    for (const auto& rib : layout.ribs) {
        scene.labels.push_back(centred(rib.label, rib.labelCenter, measure, true));
        for (const auto& twig : rib.twigs)
            scene.labels.push_back(centred(twig.label, twig.labelCenter, measure, true));
    }
    return scene;
}

DiagramScene DiagramScene::from(const EventModelingLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"eventmodeling", layout.size, {}, {}, {}, {}, {}, {}};
    for (const auto& lane : layout.lanes)
        scene.nodes.push_back({lane.name, lane.band, true});
    for (const auto& frame : layout.frames)
        scene.nodes.push_back({frame.entity, frame.frame, false});
    for (const auto& connector : layout.connectors)
        scene.edges.push_back({connector, std::nullopt});
    for (const auto& lane : layout.lanes) {
        const double w = scene_labels::width(lane.name, measure);
        scene.labels.push_back(
            {lane.name, {lane.band.minX() + 4, lane.band.minY() + 3, w, 14}, std::nullopt, false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const SwimlaneLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"swimlane", layout.size, {}, {}, {}, {}, {}, {}};
    for (const auto& lane : layout.lanes)
        scene.nodes.push_back({lane.label, lane.band, true});
    for (const auto& node : layout.nodes)
        scene.nodes.push_back({node.id, node.frame, false});
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        scene.edges.push_back({edge.points, edge.label});
        if (nonEmpty(edge.label) && edge.labelCenter) {
            scene.labels.push_back(
                scene_labels::edgeLabel(*edge.label, *edge.labelCenter, i, measure));
        }
    }
    for (const auto& lane : layout.lanes) {
        // The lane title stands turned in a narrow strip: its box is at most 22 wide.
        const double w = std::min(scene_labels::width(lane.label, measure), 22.0);
        scene.labels.push_back(
            {lane.label, {lane.band.minX() + 4, lane.band.midY() - 7, w, 14}, std::nullopt, false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const VennLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"venn", layout.size, {}, {}, {}, {}, {}, {}};
    for (const auto& circle : layout.circles) {
        scene.nodes.push_back(
            {circle.id, Rect::centeredAt(circle.center, {2 * circle.radius, 2 * circle.radius}),
             true});
    }
    for (const auto& circle : layout.circles) {
        if (nonEmpty(circle.label))
            scene.labels.push_back(centred(*circle.label, circle.labelCenter, measure, true));
    }
    for (const auto& region : layout.regionLabels)
        scene.labels.push_back(centred(region.text, region.center, measure, true));
    return scene;
}

DiagramScene DiagramScene::from(const CynefinLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"cynefin", layout.size, {}, {}, {}, {}, {}, {}};
    for (const auto& quadrant : layout.quadrants)
        scene.nodes.push_back({quadrant.domain, quadrant.frame, true});
    if (layout.center)
        scene.nodes.push_back({layout.center->domain, layout.center->frame, true});
    for (const auto& transition : layout.transitions)
        scene.edges.push_back({{transition.from, transition.to}, transition.label});

    for (const auto& quadrant : layout.quadrants) {
        const Rect& frame = quadrant.frame;
        const double nameWidth = scene_labels::width(quadrant.name, measure);
        scene.labels.push_back({quadrant.name,
                                {frame.midX() - nameWidth / 2, frame.minY() + 11, nameWidth, 14},
                                std::nullopt,
                                false});
        const double heuristicWidth = scene_labels::width(quadrant.heuristic, measure);
        scene.labels.push_back(
            {quadrant.heuristic,
             {frame.midX() - heuristicWidth / 2, frame.minY() + 28, heuristicWidth, 12},
             std::nullopt,
             false});
    }
    const auto addItems = [&](const CynefinLayout::Quadrant& quadrant) {
        for (const auto& item : quadrant.items)
            scene.labels.push_back(centred(item.text, item.center, measure));
    };
    std::for_each(layout.quadrants.begin(), layout.quadrants.end(), addItems);
    if (layout.center)
        addItems(*layout.center);
    for (std::size_t i = 0; i < layout.transitions.size(); ++i) {
        const auto& transition = layout.transitions[i];
        if (nonEmpty(transition.label)) {
            scene.labels.push_back(
                scene_labels::edgeLabel(*transition.label, transition.labelCenter, i, measure));
        }
    }
    return scene;
}

DiagramScene DiagramScene::from(const WardleyLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene{"wardley", layout.size, {}, {}, {}, {}, {}, {}};
    scene.nodes.push_back({"plot", layout.plotFrame, true});
    for (const auto& node : layout.nodes)
        scene.nodes.push_back({node.name, Rect::centeredAt(node.center, {10, 10}), false});
    for (const auto& link : layout.links)
        scene.edges.push_back({{link.from, link.to}, std::nullopt});
    for (const auto& evolve : layout.evolves)
        scene.edges.push_back({{evolve.from, evolve.to}, std::nullopt});
    // The layout placed the name boxes clear of everything; they are taken as they are.
    for (const auto& node : layout.nodes)
        scene.labels.push_back({node.name, node.labelFrame, std::nullopt, true});
    for (const auto& note : layout.notes)
        scene.labels.push_back(centred(note.text, note.center, measure, true));
    return scene;
}

}  // namespace coralith
