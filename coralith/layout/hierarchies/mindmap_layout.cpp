// The mind map layout: a tree growing to the right, one column per depth, leaves stacked
// downwards in tree order and each parent centred on its children. Boxes are 26 high and
// 44 to 240 wide (the label at 12 points plus 12 on each side); labels are never wrapped.
// The root takes the outline it was written with: a circle is as tall as it is wide, a
// hexagon has room for its points, a cloud or a bang for its bumps.
// Works without recursion, so trees of any depth lay out on a small stack.
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cmath>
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

// The root's frame size for its outline, from the box its label needs.
Size rootSize(MindmapShape shape, double width) {
    switch (shape) {
        case MindmapShape::circle:
            return {width, width};
        case MindmapShape::hexagon:
            return {width + kBoxHeight, kBoxHeight};
        case MindmapShape::cloud:
        case MindmapShape::bang:
            return {width * 1.3, kBoxHeight * 1.8};
        case MindmapShape::plain:
        case MindmapShape::square:
        case MindmapShape::rounded:
            break;
    }
    return {width, kBoxHeight};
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
    const Size root = rootSize(mindmap.rootShape, items.front().width);
    items.front().width = root.width;
    for (const auto& item : items) {
        double& column = columnWidths[static_cast<std::size_t>(item.depth)];
        column = std::max(column, item.width);
    }
    std::vector<double> columnX(columnWidths.size(), kMargin);
    for (std::size_t d = 1; d < columnX.size(); ++d)
        columnX[d] = columnX[d - 1] + columnWidths[d - 1] + kColumnGap;

    MindmapLayout result;
    result.rootShape = mindmap.rootShape;
    result.nodes.reserve(items.size());
    double right = 0;
    double bottom = 0;
    for (const auto& item : items) {
        const double height = item.depth == 0 ? root.height : kBoxHeight;
        const Rect frame{columnX[static_cast<std::size_t>(item.depth)], item.centerY - height / 2,
                         item.width, height};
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

namespace coralith {

MindmapRootOutline mindmapRootOutline(MindmapShape shape, const Rect& frame) {
    MindmapRootOutline outline;
    const Point c = frame.center();
    const double rx = frame.width / 2;
    const double ry = frame.height / 2;
    // Points round the frame's ellipse, their distance from the centre scaled by `reach`.
    const auto around = [&](int count, auto reach) {
        for (int k = 0; k < count; ++k) {
            const double angle = 2 * M_PI * k / count;
            const double r = reach(k);
            outline.points.push_back(
                {c.x + rx * r * std::cos(angle), c.y + ry * r * std::sin(angle)});
        }
    };
    switch (shape) {
        case MindmapShape::circle:
            outline.ellipse = true;
            break;
        case MindmapShape::square:
            outline.radius = 2;
            break;
        case MindmapShape::rounded:
            outline.radius = frame.height / 2;
            break;
        case MindmapShape::plain:
            outline.radius = 8;
            break;
        case MindmapShape::hexagon: {
            const double inset = std::min(frame.height / 2, frame.width / 4);
            outline.points = {{frame.minX(), c.y},
                              {frame.minX() + inset, frame.minY()},
                              {frame.maxX() - inset, frame.minY()},
                              {frame.maxX(), c.y},
                              {frame.maxX() - inset, frame.maxY()},
                              {frame.minX() + inset, frame.maxY()}};
            break;
        }
        case MindmapShape::cloud: {
            // Eight bumps, each a half wave of the distance from the centre.
            constexpr int kSteps = 96;
            around(kSteps,
                   [](int k) { return 0.86 + 0.14 * std::abs(std::sin(8 * M_PI * k / kSteps)); });
            break;
        }
        case MindmapShape::bang:
            around(24, [](int k) { return k % 2 == 0 ? 1.0 : 0.78; });
            break;
    }
    return outline;
}

}  // namespace coralith
