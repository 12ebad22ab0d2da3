// Results of the mind map, kanban, treemap and git graph layouts, in canvas points (origin
// top left, y downwards). Each layout fills its record once; drawing and scene code read it.
// `colorIndex` indexes the theme's categorical palette; each record says what it counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/model/hierarchy_records.h"

namespace coralith {

// Grows left to right: the root in the leftmost column, each tree level one column further.
// Nodes depth first in tree order; edges in the same order, one per non-root node.
struct MindmapLayout {
    struct Node {
        std::string label;  // drawn centred in `frame`
        Rect frame;
        int depth = 0;       // 0 for the root
        int colorIndex = 0;  // the branch: position of the root's child holding the node
        bool operator==(const Node&) const = default;
    };
    struct Edge {
        Point from;          // middle of the right side of the parent's box
        Point to;            // middle of the left side of the child's box
        int colorIndex = 0;  // the child's branch
        bool operator==(const Edge&) const = default;
    };

    Size size;
    std::vector<Node> nodes;
    std::vector<Edge> edges;
    MindmapShape rootShape = MindmapShape::plain;  // the root's outline: `mindmapRootOutline`
    bool operator==(const MindmapLayout&) const = default;
};

// The root's outline in its frame. A circle is the frame's ellipse (the frame is square);
// plain, square and rounded roots are rounded rectangles of `radius`; hexagon, cloud and bang
// roots are the closed polygon of `points`.
struct MindmapRootOutline {
    bool ellipse = false;
    double radius = 0;
    std::vector<Point> points;
};
MindmapRootOutline mindmapRootOutline(MindmapShape shape, const Rect& frame);

// Columns side by side; cards column by column, top to bottom within a column.
struct KanbanLayout {
    struct Column {
        std::string title;  // drawn centred in `headerFrame`
        Rect headerFrame;
        int colorIndex = 0;  // the column's position
        bool operator==(const Column&) const = default;
    };
    struct Card {
        std::vector<std::string> lines;     // the text broken to the card's width, at most four
        std::optional<std::string> ticket;  // on its own line when present
        Rect frame;
        int colorIndex = 0;  // the position of the card's column
        // Ends at `assignedEnd`: on the ticket's line, or on a line of its own above it when
        // the two do not fit side by side.
        std::optional<std::string> assigned;
        Point assignedEnd;
        bool operator==(const Card&) const = default;
    };

    Size size;
    std::vector<Column> columns;
    std::vector<Card> cards;
    bool operator==(const KanbanLayout&) const = default;
};

// Cells depth first, a section before its children; a node at most one point wide or high
// gets no cell, nor do its descendants.
struct TreemapLayout {
    struct Cell {
        std::string label;
        double value = 0;
        Rect frame;          // a section's children lie inside, below its header strip
        int colorIndex = 0;  // position of the node's top-level ancestor
        bool isLeaf = false;
        int depth = 1;  // 1 for top-level nodes
        bool operator==(const Cell&) const = default;
    };

    Size size;
    std::vector<Cell> cells;
    std::optional<std::string> valueFormat;  // the treemap's, for the tiles' values
    bool operator==(const TreemapLayout&) const = default;
};

// One horizontal lane per branch, stacked downwards in branch order; commits advance to the
// right in commit order. A parent link within one lane is one segment, between lanes two
// segments meeting at a right angle. A vertical graph turns this upright: one column per
// branch, left to right, commits advancing down (or up) with their labels beside the dots.
struct GitGraphLayout {
    struct Commit {
        Point center;
        int colorIndex = 0;  // position of the commit's branch
        std::string id;
        std::optional<std::string> label;  // the id when it was written in the source
        std::optional<Point> labelCenter;  // below the dot, else above or right of it (right,
                                           // else left of it in a vertical graph), clear of
                                           // edges; present exactly with `label`
        std::optional<std::string> tag;    // drawn in a badge: `gitTagBadge`
        bool isMerge = false;
        bool operator==(const Commit&) const = default;
    };
    struct Edge {
        Point from;
        Point to;
        int colorIndex = 0;  // position of the child commit's branch
        bool operator==(const Edge&) const = default;
    };
    struct LaneLabel {
        std::string name;
        Point point;  // starts at this x, centred on the lane's y (or heading its column)
        int colorIndex = 0;
        bool operator==(const LaneLabel&) const = default;
    };

    Size size;
    std::vector<Commit> commits;
    std::vector<Edge> edges;
    std::vector<LaneLabel> laneLabels;  // one per branch, used or not
    bool vertical = false;              // lanes are columns; the history runs down or up
    bool operator==(const GitGraphLayout&) const = default;
};

// The badge of a commit's tag, whose text measures `textWidth` at 8.5 points: above the dot,
// or left of it in a vertical graph.
Rect gitTagBadge(const GitGraphLayout& layout, Point commitCenter, double textWidth);

}  // namespace coralith
