// Scenes of the tree and board kinds: git graph, mind map, kanban, treemap and tree view.
#include "base/numbers.h"
#include "base/text.h"
#include "coralith/geometry/diagram_scene.h"
#include "coralith/geometry/scene_parts.h"
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/hierarchies/tree_view_layout.h"

namespace coralith {

DiagramScene DiagramScene::from(const GitGraphLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("gitgraph", layout.size);
    for (const auto& commit : layout.commits)
        scene.nodes.push_back({commit.id, Rect::centeredAt(commit.center, {14, 14}), false});
    for (const auto& edge : layout.edges)
        scene.edges.push_back({{edge.from, edge.to}, std::nullopt});
    for (const auto& lane : layout.laneLabels)
        scene.labels.push_back(scene_parts::leftAligned(lane.name, lane.point, measure));
    for (const auto& commit : layout.commits) {
        if (scene_parts::nonEmpty(commit.label) && commit.labelCenter)
            scene.labels.push_back(
                scene_parts::centred(*commit.label, *commit.labelCenter, measure));
    }
    for (const auto& commit : layout.commits) {
        if (scene_parts::nonEmpty(commit.tag)) {
            // Beside the dot in a vertical graph, else just above the dot.
            const Point at =
                layout.vertical
                    ? gitTagBadge(layout, commit.center, measure(*commit.tag, 8.5).width).center()
                    : Point{commit.center.x, commit.center.y - 18};
            scene.labels.push_back(scene_parts::centred(*commit.tag, at, measure));
        }
    }
    return scene;
}

DiagramScene DiagramScene::from(const MindmapLayout& layout, const TextMeasurer&) {
    DiagramScene scene = scene_parts::emptyScene("mindmap", layout.size);
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        const auto& node = layout.nodes[i];
        scene.nodes.push_back({node.label + "#" + std::to_string(i), node.frame, false});
    }
    for (const auto& edge : layout.edges)
        scene.edges.push_back({{edge.from, edge.to}, std::nullopt});
    return scene;
}

DiagramScene DiagramScene::from(const KanbanLayout& layout, const TextMeasurer&) {
    DiagramScene scene = scene_parts::emptyScene("kanban", layout.size);
    for (const auto& column : layout.columns)
        scene.nodes.push_back({column.title, column.headerFrame, true});
    for (const auto& card : layout.cards) {
        scene.nodes.push_back(
            {card.ticket ? *card.ticket : base::text::join(card.lines, " "), card.frame, false});
    }
    return scene;
}

DiagramScene DiagramScene::from(const TreemapLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("treemap", layout.size);
    for (const auto& cell : layout.cells) {
        // Whole numbers by one rule, so a cell far off the canvas (or not on it at all)
        // still gets an id.
        std::string id = cell.label + "#d" + std::to_string(cell.depth) + "@" +
                         std::to_string(base::num::truncatedInteger(cell.frame.minX())) + "," +
                         std::to_string(base::num::truncatedInteger(cell.frame.minY()));
        scene.nodes.push_back({std::move(id), cell.frame, !cell.isLeaf});
    }
    for (const auto& cell : layout.cells) {
        if (cell.isLeaf || !(cell.frame.height > 44) || !(cell.frame.width > 40))
            continue;
        const double w = scene_parts::width(cell.label, measure);
        if (w <= cell.frame.width - 12) {
            scene.labels.push_back(
                {cell.label, {cell.frame.minX() + 6, cell.frame.minY() + 3, w, 14}, {}, false});
        }
    }
    return scene;
}

DiagramScene DiagramScene::from(const TreeViewLayout& layout, const TextMeasurer& measure) {
    DiagramScene scene = scene_parts::emptyScene("treeView", layout.size);
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const auto& row = layout.rows[i];
        Rect frame = row.frame;
        // The box ends 8 points before the description.
        if (row.descriptionOrigin)
            frame.width = (row.descriptionOrigin->x - 8) - frame.minX();
        scene.nodes.push_back({std::to_string(i) + ":" + row.label, frame, false});
    }
    for (const auto& connector : layout.connectors)
        scene.edges.push_back({connector, std::nullopt});
    for (const auto& row : layout.rows) {
        if (row.description && row.descriptionOrigin) {
            scene.labels.push_back(
                scene_parts::leftAligned(*row.description, *row.descriptionOrigin, measure));
        }
    }
    return scene;
}

}  // namespace coralith
