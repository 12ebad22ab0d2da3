#include "coralith/layout/hierarchies/treemap_layout.h"

#include "coralith/layout/bounded_value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr Rect kArea{14, 14, 540, 340};
constexpr Size kSize{568, 368};
constexpr double kInset = 2;
constexpr double kHeadingBand = 16;
constexpr double kHeadingMinHeight = 44;

// The worst aspect ratio of a row of areas summing to `sum` along `side`.
double worstRatio(double sum, double largest, double smallest, double side) {
    if (sum <= 0 || smallest <= 0 || side <= 0)
        return std::numeric_limits<double>::infinity();
    const double side2 = side * side;
    const double sum2 = sum * sum;
    return std::max(side2 * largest / sum2, sum2 / (side2 * smallest));
}

// Where a section's children go: inside its border, below its heading band when it is
// tall enough to hold one.
Rect sectionInterior(Rect frame) {
    const double innerWidth = std::max(frame.width - 2 * kInset, 0.0);
    const double innerHeight = std::max(frame.height - 2 * kInset, 0.0);
    const double band = innerHeight > kHeadingMinHeight ? kHeadingBand : 0;
    return {frame.x + kInset, frame.y + kInset + band, innerWidth, innerHeight - band};
}

}  // namespace

std::vector<SquarifiedNode> squarify(const std::vector<TreemapNode>& nodes, Rect area) {
    std::vector<SquarifiedNode> result;
    result.reserve(nodes.size());
    // Values read as the parser bounds them, so sums and areas stay finite.
    std::vector<double> values;
    values.reserve(nodes.size());
    double total = 0;
    for (const auto& node : nodes) {
        values.push_back(boundedValue(node.value));
        total += values.back();
    }
    if (!(total > 0) || !(area.width > 0) || !(area.height > 0)) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            result.push_back({i, {}});
        return result;
    }
    std::vector<std::size_t> order(nodes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    const double scale = area.width * area.height / total;
    std::vector<double> areas(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        areas[i] = scale * values[order[i]];

    Rect free = area;
    std::size_t next = 0;
    while (next < order.size()) {
        const double side = std::min(free.width, free.height);
        std::size_t end = next + 1;
        double sum = areas[next];
        double largest = areas[next];
        double smallest = areas[next];
        double worst = worstRatio(sum, largest, smallest, side);
        while (end < order.size()) {
            const double a = areas[end];
            const double candidate =
                worstRatio(sum + a, std::max(largest, a), std::min(smallest, a), side);
            if (candidate > worst)
                break;
            sum += a;
            largest = std::max(largest, a);
            smallest = std::min(smallest, a);
            worst = candidate;
            ++end;
        }
        if (free.height <= free.width) {
            // The free rectangle may have run out: a thickness of 0 rather than 0 / 0.
            const double columnWidth = free.height > 0 ? sum / free.height : 0;
            double y = free.y;
            for (std::size_t i = next; i < end; ++i) {
                const double height = sum > 0 ? areas[i] / sum * free.height : 0;
                result.push_back({order[i], {free.x, y, columnWidth, height}});
                y += height;
            }
            free = {free.x + columnWidth, free.y, free.width - columnWidth, free.height};
        } else {
            const double stripHeight = free.width > 0 ? sum / free.width : 0;
            double x = free.x;
            for (std::size_t i = next; i < end; ++i) {
                const double width = sum > 0 ? areas[i] / sum * free.width : 0;
                result.push_back({order[i], {x, free.y, width, stripHeight}});
                x += width;
            }
            free = {free.x, free.y + stripHeight, free.width, free.height - stripHeight};
        }
        next = end;
    }
    return result;
}

TreemapLayout layout(const Treemap& treemap, const TextMeasurer&) {
    TreemapLayout result;
    result.size = kSize;
    result.valueFormat = treemap.valueFormat;
    const TreemapNode& root = treemap.root;
    if (root.children.empty()) {
        result.cells.push_back({root.label, boundedValue(root.value), kArea, 0, true, 0});
        return result;
    }
    // Depth first with an explicit stack; a node's cell comes before its subtree's cells and
    // siblings follow the squarified order, so the children are pushed in reverse.
    struct Pending {
        const TreemapNode* node;
        Rect frame;
        int colorIndex;
        int depth;
    };
    std::vector<Pending> stack;
    const auto pushChildren = [&](const TreemapNode& parent, Rect area, std::optional<int> colour,
                                  int depth) {
        const std::vector<SquarifiedNode> placed = squarify(parent.children, area);
        for (std::size_t i = placed.size(); i-- > 0;)
            stack.push_back({&parent.children[placed[i].index], placed[i].frame,
                             colour ? *colour : static_cast<int>(i), depth});
    };
    // A named top section frames the whole chart under its heading; an unnamed one only
    // gathers sections written side by side.
    Rect area = kArea;
    if (!root.label.empty()) {
        result.cells.push_back({root.label, boundedValue(root.value), kArea, 0, false, 0});
        area = sectionInterior(kArea);
    }
    pushChildren(root, area, std::nullopt, 1);
    while (!stack.empty()) {
        const Pending item = stack.back();
        stack.pop_back();
        if (!(item.frame.width > 1 && item.frame.height > 1))
            continue;
        const TreemapNode& node = *item.node;
        const bool leaf = node.children.empty();
        result.cells.push_back(
            {node.label, boundedValue(node.value), item.frame, item.colorIndex, leaf, item.depth});
        if (leaf)
            continue;
        pushChildren(node, sectionInterior(item.frame), item.colorIndex, item.depth + 1);
    }
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
