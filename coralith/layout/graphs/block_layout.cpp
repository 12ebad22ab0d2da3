#include "coralith/layout/graphs/block_layout.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "coralith/layout/polyline_measure.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

using Shape = BlockDiagram::Shape;

constexpr double kFontSize = 12;
constexpr double kCellHeight = 46;  // unless a label over several lines needs more
constexpr double kLabelPadding = 18;
constexpr double kColumnGap = 30;
constexpr double kRowGap = 42;
constexpr double kMargin = 18;
constexpr double kCorridorInColumnGap = 15;
constexpr double kCorridorInRowGap = 21;
constexpr double kCorridorClamp = 4;
constexpr double kMaxSurface = 3800;

struct Placed {
    long long column = 0;  // the first column the block takes
    long long lastColumn = 0;
    long long row = 0;
    Rect frame;
};

constexpr double kEdgeFontSize = 10.5;
constexpr double kPlatePadding = 3;  // the plate under an edge label

// The surface holds a label wider than the widest cell (drawn medium: measured at the
// heavier semibold) and every edge label on its plate, within the surface's bound.
void holdLabels(BlockLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& node : result.nodes)
        placed.addCentred(node.frame.center(), measure.semibold(node.label, kFontSize));
    for (const auto& edge : result.edges) {
        if (edge.label && edge.points.size() >= 2) {
            const Size text = measure(*edge.label, kEdgeFontSize);
            placed.addCentred(polylinePoint(edge.points, 0.5),
                              {text.width + 2 * kPlatePadding, text.height + 2 * kPlatePadding});
        }
    }
    const SurfaceFit fit = fitSurface(result.size, placed, kMargin);
    result.size = {std::min(fit.size.width, kMaxSurface), std::min(fit.size.height, kMaxSurface)};
    if (!fit.moves())
        return;
    for (auto& node : result.nodes)
        node.frame = node.frame.offsetBy(fit.dx, fit.dy);
    for (auto& edge : result.edges)
        offsetRoute(edge.points, fit.dx, fit.dy);
}

}  // namespace

BlockLayout layout(const BlockDiagram& diagram, const TextMeasurer& measure) {
    BlockLayout result;
    const long long columns = std::clamp<std::int64_t>(diagram.columns, 1, 12);
    const auto spanOf = [&](const BlockDiagram::Block& block) {
        return std::clamp<std::int64_t>(block.span, 1, columns);
    };
    // Every cell is as wide as the widest label needs (a block taking several columns
    // shares its label over them and the gaps between) and as tall as the tallest label.
    double cell = 96;
    double cellHeight = kCellHeight;
    if (!diagram.blocks.empty()) {
        double widest = 0;
        for (const auto& block : diagram.blocks) {
            if (block.shape == Shape::space)
                continue;
            const Size label = measure(block.label, kFontSize);
            const auto span = static_cast<double>(spanOf(block));
            widest = std::max(widest, (label.width + kColumnGap * (1 - span)) / span);
            cellHeight = std::max(cellHeight, label.height + kLabelPadding);
        }
        cell = std::min(220.0, std::max(96.0, widest + 30));
    }
    const double pitch = cell + kColumnGap;
    const double rowPitch = cellHeight + kRowGap;

    // Blocks fill the cells row by row; one that no longer fits in its row starts the next.
    std::unordered_map<std::string, Placed> placed;
    long long next = 0;  // the next free cell, counted row by row
    for (const auto& block : diagram.blocks) {
        const long long span = spanOf(block);
        if (next % columns + span > columns)
            next += columns - next % columns;
        const long long row = next / columns;
        const long long column = next % columns;
        next += span;
        if (block.shape == Shape::space)
            continue;
        const auto wide = static_cast<double>(span);
        const Rect frame{kMargin + static_cast<double>(column) * pitch,
                         kMargin + static_cast<double>(row) * rowPitch,
                         wide * cell + (wide - 1) * kColumnGap, cellHeight};
        result.nodes.push_back({frame, block.label, block.shape, static_cast<int>(row)});
        placed.try_emplace(parsing::keyOf(block.id), Placed{column, column + span - 1, row, frame});
    }
    const long long rows = std::max(1LL, (next + columns - 1) / columns);

    const auto c = static_cast<double>(columns);
    const auto r = static_cast<double>(rows);
    const double surfaceWidth = 2 * kMargin + c * cell + kColumnGap * (c - 1);
    const double surfaceHeight = 2 * kMargin + r * cellHeight + kRowGap * (r - 1);
    result.size = {std::min(kMaxSurface, std::max(120.0, surfaceWidth)),
                   std::min(kMaxSurface, std::max(80.0, surfaceHeight))};

    const auto clampY = [&](double y) {
        return std::clamp(y, kCorridorClamp,
                          std::max(kCorridorClamp, surfaceHeight - kCorridorClamp));
    };
    const auto clampX = [&](double x) {
        return std::clamp(x, kCorridorClamp,
                          std::max(kCorridorClamp, surfaceWidth - kCorridorClamp));
    };
    const auto below = [&](long long row) {
        return clampY(kMargin + rowPitch * static_cast<double>(row) + cellHeight +
                      kCorridorInRowGap);
    };
    const auto above = [&](long long row) {
        return clampY(kMargin + rowPitch * static_cast<double>(row) - kCorridorInRowGap);
    };
    const auto rightOf = [&](long long column) {
        return clampX(kMargin + static_cast<double>(column) * pitch + cell + kCorridorInColumnGap);
    };
    const auto leftOf = [&](long long column) {
        return clampX(kMargin + static_cast<double>(column) * pitch - kCorridorInColumnGap);
    };

    for (const auto& edge : diagram.edges) {
        const auto from = placed.find(parsing::keyOf(edge.from));
        const auto to = placed.find(parsing::keyOf(edge.to));
        if (from == placed.end() || to == placed.end())
            continue;
        const Placed& a = from->second;
        const Placed& b = to->second;
        const Rect& fa = a.frame;
        const Rect& fb = b.frame;
        Route points;
        if (a.row == b.row) {
            if (a.lastColumn + 1 == b.column || b.lastColumn + 1 == a.column) {
                points = a.column < b.column
                             ? Route{{fa.maxX(), fa.midY()}, {fb.minX(), fb.midY()}}
                             : Route{{fa.minX(), fa.midY()}, {fb.maxX(), fb.midY()}};
            } else {
                const bool down = a.row < rows - 1;
                const double y = down ? below(a.row) : above(a.row);
                points = {{fa.midX(), down ? fa.maxY() : fa.minY()},
                          {fa.midX(), y},
                          {fb.midX(), y},
                          {fb.midX(), down ? fb.maxY() : fb.minY()}};
            }
        } else if (std::abs(fa.midX() - fb.midX()) < 0.5) {  // one above the other
            if (std::llabs(a.row - b.row) == 1) {
                points = a.row < b.row ? Route{{fa.midX(), fa.maxY()}, {fb.midX(), fb.minY()}}
                                       : Route{{fa.midX(), fa.minY()}, {fb.midX(), fb.maxY()}};
            } else {
                const bool right = a.lastColumn < columns - 1;
                const double x = right ? rightOf(a.lastColumn) : leftOf(a.column);
                points = {{right ? fa.maxX() : fa.minX(), fa.midY()},
                          {x, fa.midY()},
                          {x, fb.midY()},
                          {right ? fb.maxX() : fb.minX(), fb.midY()}};
            }
        } else {
            const bool aAbove = a.row < b.row;
            const double ya = aAbove ? fa.maxY() : fa.minY();
            const double yb = aAbove ? fb.minY() : fb.maxY();
            const double y1 = aAbove ? below(a.row) : above(a.row);
            if (std::llabs(a.row - b.row) == 1) {
                points = {{fa.midX(), ya}, {fa.midX(), y1}, {fb.midX(), y1}, {fb.midX(), yb}};
            } else {
                const double y2 = aAbove ? above(b.row) : below(b.row);
                const double x = a.column < b.column ? leftOf(b.column) : rightOf(b.lastColumn);
                points = {{fa.midX(), ya}, {fa.midX(), y1}, {x, y1},
                          {x, y2},         {fb.midX(), y2}, {fb.midX(), yb}};
            }
        }
        result.edges.push_back({std::move(points), edge.label});
    }
    holdLabels(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
