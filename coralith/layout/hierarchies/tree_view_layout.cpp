#include "coralith/layout/hierarchies/tree_view_layout.h"

#include <algorithm>
#include <cstddef>

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kMargin = 14;
constexpr double kIndent = 20;
constexpr double kRowHeight = 22;
constexpr double kGlyph = 13;
constexpr double kGlyphGap = 6;
constexpr double kDescriptionGap = 8;
constexpr double kLabelFontSize = 12;
constexpr double kDescriptionFontSize = 10.5;
constexpr double kConnectorStop = 2;

double centerLine(std::size_t row) {
    return kMargin + kRowHeight * static_cast<double>(row) + kRowHeight / 2;
}

}  // namespace

TreeViewLayout layout(const TreeViewDiagram& diagram, const TextMeasurer& measure) {
    TreeViewLayout result;
    double right = 0;

    // Depth first with an explicit stack. A node is visited twice: on entry it gets its row
    // and its children are pushed; on exit, after its whole subtree, its connectors follow.
    struct Visit {
        const TreeViewNode* node;
        int depth;
        std::size_t row;  // valid on exit
        bool exiting;
    };
    std::vector<Visit> stack;
    for (std::size_t r = diagram.roots.size(); r-- > 0;)
        stack.push_back({&diagram.roots[r], 0, 0, false});
    // Per row, the rows of its children, filled as they are entered; the innermost node
    // whose subtree is being placed is the parent of the next entered node.
    std::vector<std::vector<std::size_t>> childRows;
    std::vector<std::size_t> openParents;

    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        const TreeViewNode& node = *visit.node;
        const double x = kMargin + kIndent * visit.depth;
        if (visit.exiting) {
            const auto& children = childRows[visit.row];
            const double cy = centerLine(visit.row);
            const double stem = x + kGlyph / 2;
            result.connectors.push_back(
                {{stem, cy + kGlyph / 2 + 1}, {stem, centerLine(children.back())}});
            for (const std::size_t child : children)
                result.connectors.push_back(
                    {{stem, centerLine(child)},
                     {stem + kIndent - kGlyph / 2 - kConnectorStop, centerLine(child)}});
            openParents.pop_back();
            continue;
        }
        const std::size_t i = result.rows.size();
        if (!openParents.empty())
            childRows[openParents.back()].push_back(i);
        childRows.emplace_back();
        const double cy = centerLine(i);
        const double tx = x + kGlyph + kGlyphGap;
        double rowRight = tx + measure(node.label, kLabelFontSize).width;
        std::optional<Point> descriptionOrigin;
        if (node.description) {
            descriptionOrigin = Point{rowRight + kDescriptionGap, cy};
            rowRight += kDescriptionGap + measure(*node.description, kDescriptionFontSize).width;
        }
        right = std::max(right, rowRight);
        result.rows.push_back({node.label,
                               node.description,
                               node.isDirectory,
                               visit.depth,
                               {x, cy - kGlyph / 2, kGlyph, kGlyph},
                               {tx, cy},
                               descriptionOrigin,
                               {x, cy - kRowHeight / 2, rowRight - x, kRowHeight}});
        if (node.children.empty())
            continue;
        openParents.push_back(i);
        stack.push_back({visit.node, visit.depth, i, true});
        for (std::size_t c = node.children.size(); c-- > 0;)
            stack.push_back({&node.children[c], visit.depth + 1, 0, false});
    }
    result.size = {right + kMargin,
                   kRowHeight * static_cast<double>(result.rows.size()) + 2 * kMargin};
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
