// The mind map layout: a tree growing to the right, one column per depth, leaves stacked
// downwards in tree order and each parent centred on its children. Boxes are 26 high and
// 44 to 240 wide (the label at 12 points plus 12 on each side); labels are never wrapped.
// Works without recursion, so trees of any depth lay out on a small stack.
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kMargin = 14;
constexpr double kBoxHeight = 26;
constexpr double kLabelPadding = 12;
constexpr double kMinWidth = 44;
constexpr double kMaxWidth = 240;
constexpr double kColumnGap = 34;
constexpr double kLeafGap = 10;
constexpr double kFontSize = 12;
// The labels are drawn smaller than they are measured for their boxes; the root's semibold.
constexpr double kDrawnFontSize = 10.5;

struct Item {
    const MindmapNode* node = nullptr;
    int depth = 0;
    std::optional<std::size_t> parent;
    std::vector<std::size_t> children;
    int colorIndex = 0;
    double width = 0;
    double centerY = 0;
};

// The items in depth-first order, parent before children, children in order. An explicit
// stack of (node, depth, parent, branch) replaces the recursion; children are pushed in
// reverse so they are visited in order.
std::vector<Item> buildItems(const MindmapNode& root, const TextMeasurer& measure) {
    struct Pending {
        const MindmapNode* node;
        int depth;
        std::optional<std::size_t> parent;
        int branch;
    };
    std::vector<Item> items;
    std::vector<Pending> stack{{&root, 0, std::nullopt, 0}};
    while (!stack.empty()) {
        const Pending pending = stack.back();
        stack.pop_back();
        const std::size_t index = items.size();
        const double width =
            std::clamp(measure(pending.node->label, kFontSize).width + 2 * kLabelPadding, kMinWidth,
                       kMaxWidth);
        items.push_back(
            {pending.node, pending.depth, pending.parent, {}, pending.branch, width, 0});
        if (pending.parent)
            items[*pending.parent].children.push_back(index);
        const auto& children = pending.node->children;
        for (std::size_t k = children.size(); k-- > 0;) {
            const int branch = pending.depth == 0 ? static_cast<int>(k) : pending.branch;
            stack.push_back({&children[k], pending.depth + 1, index, branch});
        }
    }
    return items;
}

// Leaves take the next slot downwards; a parent sits midway between its first and last
// child. Items come parent first, so walking them backwards finishes every child before
// its parent, and leaves in forward order get their slots in depth-first order.
void assignCenters(std::vector<Item>& items) {
    double cursor = kMargin;
    for (auto& item : items) {
        if (item.children.empty()) {
            item.centerY = cursor + kBoxHeight / 2;
            cursor += kBoxHeight + kLeafGap;
        }
    }
    for (std::size_t i = items.size(); i-- > 0;) {
        Item& item = items[i];
        if (!item.children.empty())
            item.centerY =
                (items[item.children.front()].centerY + items[item.children.back()].centerY) / 2;
    }
}

}  // namespace

MindmapLayout layout(const Mindmap& mindmap, const TextMeasurer& measure) {
    std::vector<Item> items = buildItems(mindmap.root, measure);
    assignCenters(items);

    int deepest = 0;
    for (const auto& item : items)
        deepest = std::max(deepest, item.depth);
    std::vector<double> columnWidths(static_cast<std::size_t>(deepest) + 1, 0);
    for (const auto& item : items) {
        double& column = columnWidths[static_cast<std::size_t>(item.depth)];
        column = std::max(column, item.width);
    }
    std::vector<double> columnX(columnWidths.size(), kMargin);
    for (std::size_t d = 1; d < columnX.size(); ++d)
        columnX[d] = columnX[d - 1] + columnWidths[d - 1] + kColumnGap;

    MindmapLayout result;
    result.nodes.reserve(items.size());
    double right = 0;
    double bottom = 0;
    for (const auto& item : items) {
        const Rect frame{columnX[static_cast<std::size_t>(item.depth)],
                         item.centerY - kBoxHeight / 2, item.width, kBoxHeight};
        result.nodes.push_back({item.node->label, frame, item.depth, item.colorIndex});
        right = std::max(right, frame.maxX());
        bottom = std::max(bottom, frame.maxY());
    }
    result.size = {right + kMargin, bottom + kMargin};
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].parent)
            continue;
        const Rect& parent = result.nodes[*items[i].parent].frame;
        const Rect& child = result.nodes[i].frame;
        result.edges.push_back(
            {{parent.maxX(), parent.midY()}, {child.minX(), child.midY()}, items[i].colorIndex});
    }
    // A label wider than the widest box runs past it on both sides; the surface holds it.
    PlacedExtent placed;
    for (const auto& node : result.nodes) {
        const Size text = node.depth == 0 ? measure.semibold(node.label, kDrawnFontSize)
                                          : measure(node.label, kDrawnFontSize);
        placed.add(node.frame);
        placed.addCentred(node.frame.center(), text);
    }
    const SurfaceFit fit = fitSurface(result.size, placed, kMargin);
    if (fit.moves()) {
        for (auto& node : result.nodes)
            node.frame = node.frame.offsetBy(fit.dx, fit.dy);
        for (auto& edge : result.edges) {
            edge.from = offsetPoint(edge.from, fit.dx, fit.dy);
            edge.to = offsetPoint(edge.to, fit.dx, fit.dy);
        }
    }
    result.size = fit.size;
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
