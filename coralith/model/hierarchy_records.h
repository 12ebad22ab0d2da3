// Trees, boards and histories: mind maps, treemaps, kanban boards and git graphs. A tree
// is held by value, each node owning its children, so copying a tree copies it whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/flowchart.h"

namespace coralith {

struct MindmapNode {
    std::string label;  // shape brackets removed
    std::vector<MindmapNode> children;

    bool operator==(const MindmapNode&) const = default;
    friend void hashAppend(base::Hasher& h, const MindmapNode& v) {
        h.combine(v.label, v.children);
    }
};

// The outline written around a mind map node's text: "[…]" square, "(…)" rounded, "((…))"
// circle, "{{…}}" hexagon, ")…(" cloud, "))…((" bang; plain without brackets.
enum class MindmapShape : std::uint8_t { plain, square, rounded, circle, hexagon, cloud, bang };

struct Mindmap {
    MindmapNode root;
    MindmapShape rootShape = MindmapShape::plain;  // only the root is drawn in its shape

    bool operator==(const Mindmap&) const = default;
    friend void hashAppend(base::Hasher& h, const Mindmap& v) { h.combine(v.root, v.rootShape); }
};

struct TreemapNode {
    std::string label;
    double value = 0;  // a branch holds the sum of its children's values
    std::vector<TreemapNode> children;

    bool operator==(const TreemapNode&) const = default;
    friend void hashAppend(base::Hasher& h, const TreemapNode& v) {
        h.combine(v.label, v.value, v.children);
    }
};

struct Treemap {
    TreemapNode root;
    // How the tiles write their values ("$0,0", ",.2f", ".1%"), as the diagram's settings
    // give it; absent: as written.
    std::optional<std::string> valueFormat;

    bool operator==(const Treemap&) const = default;
    friend void hashAppend(base::Hasher& h, const Treemap& v) { h.combine(v.root, v.valueFormat); }
};

struct KanbanBoard {
    struct Card {
        std::string text;
        std::optional<std::string> ticket;
        std::optional<std::string> priority;
        std::optional<std::string> assigned;  // who the card is assigned to

        bool operator==(const Card&) const = default;
        friend void hashAppend(base::Hasher& h, const Card& v) {
            h.combine(v.text, v.ticket, v.priority, v.assigned);
        }
    };

    struct Column {
        std::string title;
        std::vector<Card> cards;

        bool operator==(const Column&) const = default;
        friend void hashAppend(base::Hasher& h, const Column& v) { h.combine(v.title, v.cards); }
    };

    std::vector<Column> columns;

    bool operator==(const KanbanBoard&) const = default;
    friend void hashAppend(base::Hasher& h, const KanbanBoard& v) { h.combine(v.columns); }
};

struct GitGraph {
    struct Commit {
        std::string id;  // as written, else generated
        std::string branch;
        std::optional<std::string> tag;
        bool isMerge = false;
        // Indices into `commits`: the head of the commit's branch; for a merge, the head
        // of the current branch, then the head of the merged branch.
        std::vector<std::int64_t> parents;
        bool hasExplicitID = false;

        bool operator==(const Commit&) const = default;
        friend void hashAppend(base::Hasher& h, const Commit& v) {
            h.combine(v.id, v.branch, v.tag, v.isMerge, v.parents, v.hasExplicitID);
        }
    };

    std::vector<Commit> commits;        // in the order made; parents come first
    std::vector<std::string> branches;  // in order of creation
    // Where the history runs: leftRight, topDown or bottomTop (never rightLeft).
    Flowchart::Direction direction = Flowchart::Direction::leftRight;

    bool operator==(const GitGraph&) const = default;
    friend void hashAppend(base::Hasher& h, const GitGraph& v) {
        h.combine(v.commits, v.branches, v.direction);
    }
};

}  // namespace coralith
