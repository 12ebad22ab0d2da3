#include "coralith/layout/graphs/architecture_placement.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine::architecture {

namespace {

using Side = ArchitectureDiagram::Side;

struct Step {
    std::size_t to;
    int dx;
    int dy;
};

// The unit step out of a node through `side`.
std::pair<int, int> outward(Side side) {
    switch (side) {
        case Side::left:
            return {-1, 0};
        case Side::right:
            return {1, 0};
        case Side::top:
            return {0, -1};
        case Side::bottom:
            return {0, 1};
    }
    return {0, 0};
}

// Where the target stands from the source: the source's side says which way the edge
// leaves, the target's side which way it arrives ("R" then "T": right and below). Two
// sides that cancel out (both right) put the target below.
std::pair<int, int> offsetOf(Side from, Side to) {
    const auto [leaveX, leaveY] = outward(from);
    const auto [arriveX, arriveY] = outward(to);
    const int dx = std::clamp(leaveX - arriveX, -1, 1);
    int dy = std::clamp(leaveY - arriveY, -1, 1);
    if (dx == 0 && dy == 0)
        dy = 1;
    return {dx, dy};
}

struct Block {
    int minColumn, maxColumn, minRow, maxRow;
    bool holds(Cell c) const {
        return c.column >= minColumn && c.column <= maxColumn && c.row >= minRow && c.row <= maxRow;
    }
    bool meets(const Block& o) const {
        return minColumn <= o.maxColumn && o.minColumn <= maxColumn && minRow <= o.maxRow &&
               o.minRow <= maxRow;
    }
};

}  // namespace

std::optional<std::vector<Cell>> cellsFromSides(const ArchitectureDiagram& diagram,
                                                const std::vector<int>& groupOf,
                                                const std::vector<int>& parentOf) {
    const std::size_t n = diagram.services.size();
    if (n == 0)
        return std::nullopt;
    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t s = 0; s < n; ++s)
        indexOf.try_emplace(parsing::keyOf(diagram.services[s].id), s);
    std::vector<std::vector<Step>> steps(n);
    for (const auto& edge : diagram.edges) {
        if (!edge.fromSide || !edge.toSide)
            continue;
        const auto a = indexOf.find(parsing::keyOf(edge.from));
        const auto b = indexOf.find(parsing::keyOf(edge.to));
        if (a == indexOf.end() || b == indexOf.end() || a->second == b->second)
            continue;
        const auto [dx, dy] = offsetOf(*edge.fromSide, *edge.toSide);
        steps[a->second].push_back({b->second, dx, dy});
        steps[b->second].push_back({a->second, -dx, -dy});
    }
    if (std::any_of(steps.begin(), steps.end(), [](const auto& s) { return s.empty(); }))
        return std::nullopt;

    // Each connected part is placed by a breadth-first walk, a service taking the cell its
    // first placed neighbour points at (or the next free one further that way); the parts
    // then stand side by side.
    std::vector<std::optional<Cell>> cells(n);
    int nextColumn = 0;
    for (std::size_t first = 0; first < n; ++first) {
        if (cells[first])
            continue;
        std::map<std::pair<int, int>, std::size_t> taken;
        std::vector<std::size_t> part{first};
        cells[first] = Cell{0, 0};
        taken[{0, 0}] = first;
        std::deque<std::size_t> queue{first};
        while (!queue.empty()) {
            const std::size_t s = queue.front();
            queue.pop_front();
            for (const Step& step : steps[s]) {
                if (cells[step.to])
                    continue;
                Cell c = *cells[s];
                do {
                    c.column += step.dx;
                    c.row += step.dy;
                } while (taken.contains({c.column, c.row}));
                cells[step.to] = c;
                taken[{c.column, c.row}] = step.to;
                part.push_back(step.to);
                queue.push_back(step.to);
            }
        }
        int minColumn = 0, maxColumn = 0, minRow = 0;
        for (const std::size_t s : part) {
            minColumn = std::min(minColumn, cells[s]->column);
            maxColumn = std::max(maxColumn, cells[s]->column);
            minRow = std::min(minRow, cells[s]->row);
        }
        for (const std::size_t s : part) {
            cells[s]->column += nextColumn - minColumn;
            cells[s]->row -= minRow;
        }
        nextColumn += maxColumn - minColumn + 1;
    }

    const std::size_t groups = diagram.groups.size();
    std::vector<std::optional<Block>> blocks(groups);
    for (std::size_t s = 0; s < n; ++s) {
        const Cell c = *cells[s];
        for (int g = groupOf[s]; g >= 0; g = parentOf[static_cast<std::size_t>(g)]) {
            auto& block = blocks[static_cast<std::size_t>(g)];
            if (!block)
                block = Block{c.column, c.column, c.row, c.row};
            block->minColumn = std::min(block->minColumn, c.column);
            block->maxColumn = std::max(block->maxColumn, c.column);
            block->minRow = std::min(block->minRow, c.row);
            block->maxRow = std::max(block->maxRow, c.row);
        }
    }
    // Whether group `g` is group `h` or lies inside it.
    const auto within = [&](int g, int h) {
        for (; g >= 0; g = parentOf[static_cast<std::size_t>(g)])
            if (g == h)
                return true;
        return false;
    };
    for (std::size_t g = 0; g < groups; ++g) {
        if (!blocks[g])
            return std::nullopt;
        const int gi = static_cast<int>(g);
        for (std::size_t h = g + 1; h < groups; ++h) {
            const int hi = static_cast<int>(h);
            if (blocks[h] && !within(gi, hi) && !within(hi, gi) && blocks[g]->meets(*blocks[h]))
                return std::nullopt;
        }
        for (std::size_t s = 0; s < n; ++s)
            if (!within(groupOf[s], gi) && blocks[g]->holds(*cells[s]))
                return std::nullopt;
    }
    std::vector<Cell> placed;
    placed.reserve(n);
    for (const auto& c : cells)
        placed.push_back(*c);
    return placed;
}

}  // namespace coralith::DiagramLayoutEngine::architecture
