#include "coralith/layout/graphs/block_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "coralith/layout/label_lines.h"
#include "coralith/layout/polyline_measure.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/layout/word_wrap.h"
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
    std::uint32_t number = 0;  // of the block among the placed ones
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

constexpr double kParallelGap = 22;  // between edges joining the same two blocks

// Moves an orthogonal route sideways by `by`: its inner points both ways, each end only
// along the side of the block it meets, so the route stays orthogonal and attached.
void shiftRoute(Route& route, double by) {
    if (by == 0 || route.size() < 2)
        return;
    const auto slide = [&](Point& end, const Point& next) {
        if (std::abs(end.x - next.x) < 0.5)
            end.x += by;  // a vertical leg: along a top or bottom side
        else
            end.y += by;
    };
    for (std::size_t i = 1; i + 1 < route.size(); ++i)
        route[i] = {route[i].x + by, route[i].y + by};
    if (route.size() == 2) {
        const Point first = route[0];
        slide(route[0], route[1]);
        slide(route[1], first);
        return;
    }
    slide(route.front(), route[1]);
    slide(route.back(), route[route.size() - 2]);
}

// Placed blocks by the keys of their names, searched with an edge's end as it is written
// when that is already its key, so that no copy is made.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};
using PlacedBlocks = std::unordered_map<std::string, Placed, NameHash, std::equal_to<>>;

PlacedBlocks::const_iterator findPlaced(const PlacedBlocks& placed, std::string_view name) {
    return parsing::isOwnKey(name) ? placed.find(name) : placed.find(parsing::keyOf(name));
}

// The blocks an edge joins, and its place among the edges that join the same two blocks
// (either way).
struct Ends {
    const Placed* from = nullptr;
    const Placed* to = nullptr;
    std::size_t pairIndex = 0;
    std::size_t pairCount = 1;
};

// An edge whose two blocks are placed, by their numbers, the lower first.
struct Joined {
    std::size_t edge = 0;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

// Sets each joined edge's place among its pair's edges, in edge order. The edges are
// bucketed by their lower block and then counted by their upper block within each bucket,
// so a block with many edges costs no more than its edges.
void countParallel(const std::vector<Joined>& joined, std::size_t blocks, std::vector<Ends>& ends) {
    std::vector<std::uint32_t> start(blocks + 1, 0);  // of each lower block's bucket
    for (const Joined& edge : joined)
        ++start[edge.low + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint32_t> bucketed(joined.size());  // into `joined`, by lower block
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < joined.size(); ++k)
        bucketed[fill[joined[k].low]++] = static_cast<std::uint32_t>(k);
    std::vector<std::uint32_t> seen(blocks, 0);  // per upper block, within the bucket
    for (std::size_t b = 0; b < blocks; ++b) {
        const auto first = bucketed.begin() + start[b];
        const auto last = bucketed.begin() + start[b + 1];
        for (auto k = first; k != last; ++k)
            ends[joined[*k].edge].pairIndex = seen[joined[*k].high]++;
        // Backwards, a pair's first edge comes last and clears its count for the next bucket.
        for (auto k = last; k != first;) {
            --k;
            Ends& edge = ends[joined[*k].edge];
            std::uint32_t& count = seen[joined[*k].high];
            edge.pairCount = count;
            if (edge.pairIndex == 0)
                count = 0;
        }
    }
}

// A block or a group standing in a grid: the diagram's own or a group's.
struct GridItem {
    bool isGroup = false;
    std::size_t index = 0;  // into the blocks or the groups
};

// The grids of a diagram: the diagram's own (0) and one per group (g + 1), each with its
// items in reading order. A group stands in its parent's grid where its first block stands.
struct Grids {
    std::vector<std::vector<GridItem>> items;
    std::vector<long long> columns;
    std::vector<long long> spans;  // per grid: the columns it takes in its parent's grid

    explicit Grids(const BlockDiagram& diagram) {
        const std::size_t count = diagram.groups.size() + 1;
        items.resize(count);
        items[0].reserve(diagram.blocks.size() + diagram.groups.size());
        columns.assign(count, std::clamp<std::int64_t>(diagram.columns, 1, 12));
        spans.assign(count, 1);
        std::vector<std::optional<std::size_t>> owner(diagram.blocks.size());
        for (std::size_t g = 0; g < diagram.groups.size(); ++g) {
            const auto& group = diagram.groups[g];
            columns[g + 1] = std::clamp<std::int64_t>(group.columns, 1, 12);
            spans[g + 1] = std::max<std::int64_t>(group.span, 1);
            // Inner groups open later, so they claim their blocks last.
            for (std::size_t b = group.first; b < std::min(group.end, owner.size()); ++b)
                owner[b] = g;
        }
        std::vector<bool> standing(diagram.groups.size(), false);
        std::vector<std::size_t> chain;
        for (std::size_t b = 0; b < diagram.blocks.size(); ++b) {
            chain.clear();
            for (auto g = owner[b]; g && !standing[*g]; g = diagram.groups[*g].parent)
                chain.push_back(*g);
            for (auto g = chain.rbegin(); g != chain.rend(); ++g) {
                const auto parent = diagram.groups[*g].parent;
                items[parent ? *parent + 1 : 0].push_back({true, *g});
                standing[*g] = true;
            }
            items[owner[b] ? *owner[b] + 1 : 0].push_back({false, b});
        }
    }

    long long spanIn(long long grid, long long span) const {
        return std::clamp<long long>(span, 1, columns[static_cast<std::size_t>(grid)]);
    }
};

// How many cells of the finest grid one column of each grid takes, so that every group's
// columns split its span evenly; the finest grid stays within kFinestColumns.
constexpr long long kFinestColumns = 48;

std::vector<long long> columnUnits(const Grids& grids) {
    std::vector<long long> units(grids.items.size(), 1);
    // Groups open after their parent, so walking backwards settles inner grids first.
    for (std::size_t k = grids.items.size(); k-- > 0;) {
        long long unit = 1;
        for (const GridItem& item : grids.items[k]) {
            if (!item.isGroup)
                continue;
            const std::size_t inner = item.index + 1;
            const long long span = grids.spanIn(static_cast<long long>(k), grids.spans[inner]);
            const long long cells = grids.columns[inner] * units[inner];
            unit = std::lcm(unit, cells / std::gcd(span, cells));
            unit = std::min(unit, kFinestColumns);
        }
        units[k] = unit;
    }
    units[0] = std::max(1LL, std::min(units[0], kFinestColumns / grids.columns[0]));
    return units;
}

// One block's cells in the finest grid.
struct Cell {
    std::size_t block = 0;
    long long row = 0;
    long long column = 0;
    long long span = 1;
};

// Places a grid's items from `column` and `row` on, each of its columns `unit` cells wide,
// and returns the rows it takes: a row is as tall as its tallest group.
long long placeGrid(const BlockDiagram& diagram, const Grids& grids, std::size_t grid,
                    long long column, long long unit, long long row, std::vector<Cell>& cells) {
    const long long columns = grids.columns[grid];
    long long next = 0;
    long long rowAt = row;
    long long rowHeight = 1;
    long long currentRow = 0;
    for (const GridItem& item : grids.items[grid]) {
        const long long span = grids.spanIn(
            static_cast<long long>(grid),
            item.isGroup ? grids.spans[item.index + 1] : diagram.blocks[item.index].span);
        if (next % columns + span > columns)
            next += columns - next % columns;
        if (next / columns != currentRow) {
            rowAt += rowHeight;
            rowHeight = 1;
            currentRow = next / columns;
        }
        const long long at = column + (next % columns) * unit;
        next += span;
        if (!item.isGroup) {
            cells.push_back({item.index, rowAt, at, span * unit});
            continue;
        }
        const std::size_t inner = item.index + 1;
        const long long innerUnit = std::max(1LL, span * unit / grids.columns[inner]);
        rowHeight =
            std::max(rowHeight, placeGrid(diagram, grids, inner, at, innerUnit, rowAt, cells));
    }
    return rowAt + rowHeight - row;
}

// A label too wide for its block broken at spaces into lines that fit, its own line
// breaks kept.
std::string fittedLabel(const std::string& label, double width, const TextMeasurer& measure) {
    std::string fitted;
    const WordWrap wrap{.width = width, .fontSize = kFontSize, .maxLines = 12};
    for (const std::string& line : brLines(label)) {
        for (const std::string& piece : wrapWords(line, wrap, measure)) {
            if (!fitted.empty())
                fitted += '\n';
            fitted += piece;
        }
    }
    return fitted.empty() ? label : fitted;
}

}  // namespace

BlockLayout layout(const BlockDiagram& diagram, const TextMeasurer& measure) {
    BlockLayout result;
    // Blocks fill the cells of their grid row by row; one that no longer fits in its row
    // starts the next. A group's grid fills the cells its span takes in the grid around it,
    // which the finest grid splits evenly between the group's columns.
    const Grids grids(diagram);
    const std::vector<long long> units = columnUnits(grids);
    std::vector<Cell> cells;
    cells.reserve(diagram.blocks.size());
    const long long rows =
        diagram.blocks.empty() ? 1 : placeGrid(diagram, grids, 0, 0, units[0], 0, cells);
    const long long columns = grids.columns[0] * units[0];

    // Every cell is as wide as the widest label needs (a block taking several cells shares
    // its label over them and the gaps between), within bounds; a column of the diagram's
    // own grid is at least 96 wide.
    const auto unit = static_cast<double>(units[0]);
    const double narrowest = std::max(24.0, (96 - kColumnGap * (unit - 1)) / unit);
    double cell = 96;
    std::vector<Size> measured(diagram.blocks.size());
    if (!diagram.blocks.empty()) {
        double widest = 0;
        for (const Cell& placed : cells) {
            const auto& block = diagram.blocks[placed.block];
            if (block.shape == Shape::space)
                continue;
            const Size label = measured[placed.block] = measure(block.label, kFontSize);
            const auto span = static_cast<double>(placed.span);
            widest = std::max(widest, (label.width + kColumnGap * (1 - span)) / span);
        }
        cell = std::min(220.0, std::max(narrowest, widest + 30));
    }
    const auto widthOf = [&](long long span) {
        const auto wide = static_cast<double>(span);
        return wide * cell + (wide - 1) * kColumnGap;
    };
    // Labels wider than their blocks are wrapped; every cell is as tall as the tallest, so
    // the nodes take their labels here and their frames once that height is known.
    result.nodes.reserve(cells.size());
    double cellHeight = kCellHeight;
    for (const Cell& placed : cells) {
        const auto& block = diagram.blocks[placed.block];
        if (block.shape == Shape::space)
            continue;
        const double room = widthOf(placed.span) - 30;
        const Size label = measured[placed.block];
        auto& node = result.nodes.emplace_back(BlockLayout::Node{
            .label = label.width <= room ? block.label : fittedLabel(block.label, room, measure),
            .shape = block.shape,
            .colorIndex = static_cast<int>(placed.row)});
        const double height =
            label.width <= room ? label.height : measure(node.label, kFontSize).height;
        cellHeight = std::max(cellHeight, height + kLabelPadding);
    }
    const double pitch = cell + kColumnGap;
    const double rowPitch = cellHeight + kRowGap;

    PlacedBlocks placed;
    placed.reserve(result.nodes.size());
    auto node = result.nodes.begin();
    for (const Cell& at : cells) {
        const auto& block = diagram.blocks[at.block];
        if (block.shape == Shape::space)
            continue;
        node->frame = {kMargin + static_cast<double>(at.column) * pitch,
                       kMargin + static_cast<double>(at.row) * rowPitch, widthOf(at.span),
                       cellHeight};
        placed.try_emplace(parsing::keyOf(block.id),
                           Placed{at.column, at.column + at.span - 1, at.row, node->frame,
                                  static_cast<std::uint32_t>(placed.size())});
        ++node;
    }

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

    // The blocks each edge joins, looked up once.
    std::vector<Ends> ends(diagram.edges.size());
    std::vector<Joined> joined;
    joined.reserve(diagram.edges.size());
    for (std::size_t e = 0; e < diagram.edges.size(); ++e) {
        const auto from = findPlaced(placed, diagram.edges[e].from);
        const auto to = findPlaced(placed, diagram.edges[e].to);
        if (from == placed.end() || to == placed.end())
            continue;
        ends[e] = {&from->second, &to->second};
        const auto [low, high] = std::minmax(from->second.number, to->second.number);
        joined.push_back({e, low, high});
    }
    countParallel(joined, placed.size(), ends);

    result.edges.reserve(joined.size());
    for (std::size_t e = 0; e < diagram.edges.size(); ++e) {
        const auto& edge = diagram.edges[e];
        if (ends[e].from == nullptr)
            continue;
        const Placed& a = *ends[e].from;
        const Placed& b = *ends[e].to;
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
        // Edges between the same two blocks, either way, stand apart side by side.
        const double apart = (static_cast<double>(ends[e].pairIndex) -
                              static_cast<double>(ends[e].pairCount - 1) / 2) *
                             kParallelGap;
        shiftRoute(points, apart);
        result.edges.push_back({std::move(points), edge.label});
    }
    holdLabels(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
