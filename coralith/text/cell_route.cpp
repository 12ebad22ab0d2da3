#include "coralith/text/cell_route.h"

#include <algorithm>
#include <cstdlib>

namespace coralith::ASCIIRenderer {
namespace {

// Repeats dropped, and the middle one of three corners in one row or one column.
std::vector<Cell> simplified(const std::vector<Cell>& corners) {
    std::vector<Cell> out;
    for (const Cell cell : corners) {
        if (!out.empty() && out.back() == cell) {
            continue;
        }
        if (out.size() >= 2) {
            const Cell before = out[out.size() - 2];
            const Cell last = out.back();
            if ((before.row == last.row && last.row == cell.row) ||
                (before.col == last.col && last.col == cell.col)) {
                out.back() = cell;
                continue;
            }
        }
        out.push_back(cell);
    }
    return out;
}

// Moves the run at the front of `route` (its end at `box`) onto the cells between the box's
// corners. A slanted first stretch is stepped as an L, horizontal leg first: a route leaving
// goes along its first corner's row, one arriving (the route reversed) along its column.
void seatFront(std::vector<Cell>& route, const CellBox& box, bool leaving) {
    Cell& end = route[0];
    Cell& next = route[1];
    const bool alongRow = end.row == next.row || (end.col != next.col && leaving);
    if (alongRow) {
        if (box.r1 - box.r0 < 2) {
            return;
        }
        const int lane = std::clamp(end.row, box.r0 + 1, box.r1 - 1);
        if (next.row == end.row) {
            next.row = lane;
        }
        end.row = lane;
    } else {
        if (box.c1 - box.c0 < 2) {
            return;
        }
        const int lane = std::clamp(end.col, box.c0 + 1, box.c1 - 1);
        if (next.col == end.col) {
            next.col = lane;
        }
        end.col = lane;
    }
}

// With `route` reversed (its target end first): when the run into the target leaves fewer
// than two cells outside its box, the run before it moves back (by two cells at most) so
// that the arrowhead's cell has a line behind it in its own direction. The source's end
// moves only along its side, between its corners.
void lengthenFront(std::vector<Cell>& route, const CellBox& target,
                   const std::optional<CellBox>& source) {
    if (route.size() < 3) {
        return;
    }
    const Cell end = route[0];
    const Cell next = route[1];
    const Cell after = route[2];
    const bool isSource = route.size() == 3;
    const auto moved = [](int at, int limit, bool below) {
        return below ? std::min(at, limit) : std::max(at, limit);
    };
    if (end.row == next.row && next.row != after.row && next.col == after.col) {
        const bool rightward = end.col > next.col;
        const int col = moved(next.col, rightward ? target.c0 - 2 : target.c1 + 2, rightward);
        if (col == next.col || std::abs(col - next.col) > 2 ||
            (isSource && (!source || col <= source->c0 || col >= source->c1))) {
            return;
        }
        route[1].col = col;
        route[2].col = col;
    } else if (end.col == next.col && next.col != after.col && next.row == after.row) {
        const bool downward = end.row > next.row;
        const int row = moved(next.row, downward ? target.r0 - 2 : target.r1 + 2, downward);
        if (row == next.row || std::abs(row - next.row) > 2 ||
            (isSource && (!source || row <= source->r0 || row >= source->r1))) {
            return;
        }
        route[1].row = row;
        route[2].row = row;
    }
}

}  // namespace

std::vector<Cell> seatedCorners(std::vector<Cell> corners, const std::optional<CellBox>& source,
                                const std::optional<CellBox>& target, int rows, int cols) {
    std::vector<Cell> route = simplified(corners);
    if (route.size() >= 2 && (source || target)) {
        // A straight route gets a step in its middle, so that each end can find its own lane.
        if (route.size() == 2 && (route[0].row == route[1].row || route[0].col == route[1].col)) {
            const Cell a = route[0];
            const Cell b = route[1];
            const Cell middle = a.row == b.row ? Cell{a.row, a.col + (b.col - a.col) / 2}
                                               : Cell{a.row + (b.row - a.row) / 2, a.col};
            route = {a, middle, middle, b};
        }
        if (source) {
            seatFront(route, *source, true);
        }
        if (target) {
            std::reverse(route.begin(), route.end());
            seatFront(route, *target, false);
            route = simplified(route);
            lengthenFront(route, *target, source);
            std::reverse(route.begin(), route.end());
        }
    }
    for (Cell& cell : route) {
        cell.row = std::clamp(cell.row, -1, rows);
        cell.col = std::clamp(cell.col, -1, cols);
    }
    return route;
}

std::vector<Cell> cellSteps(const std::vector<Cell>& corners) {
    std::vector<Cell> path;
    if (corners.empty()) {
        return path;
    }
    path.push_back(corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Cell target = corners[i];
        Cell at = path.back();
        while (at.col != target.col) {
            at.col += at.col < target.col ? 1 : -1;
            path.push_back(at);
        }
        while (at.row != target.row) {
            at.row += at.row < target.row ? 1 : -1;
            path.push_back(at);
        }
    }
    path.erase(std::unique(path.begin(), path.end()), path.end());
    return path;
}

}  // namespace coralith::ASCIIRenderer
