// The tree view layout: one 22-point row per entry in depth-first order, indented 20 points
// per level, each with a 13-point glyph square, the label (12 points) and an optional
// description (10.5 points), and elbow connectors from each parent's glyph to its children.
// Works without recursion, so trees of any depth lay out on a small stack.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/model/tree_view_diagram.h"

namespace coralith {

struct TreeViewLayout {
    struct Row {  // one per entry, depth first, each parent before its children
        std::string label;
        std::optional<std::string> description;
        bool isDirectory = false;  // the drawing side picks a folder or a file glyph
        int depth = 0;             // 0 for roots
        Rect glyphFrame;
        Point textOrigin;  // the label starts here, on the row's centre line
        std::optional<Point> descriptionOrigin;
        Rect frame;  // from the glyph's left edge to the end of the text, 22 high
        bool operator==(const Row&) const = default;
    };

    Size size;
    std::vector<Row> rows;
    // A parent's vertical line, then one horizontal line per child; a node's lines come after
    // those of its whole subtree.
    std::vector<std::vector<Point>> connectors;
    bool operator==(const TreeViewLayout&) const = default;
};

}  // namespace coralith
