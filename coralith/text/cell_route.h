// An edge's route on the character grid, between the boxes it joins. The layout spreads the
// ends of several edges along one face of a box in points, but a box only a few cells high
// has a single row between its outlines, so those ends would round onto the outline rows:
// the line would run along the box's line and arrive at its corner. Here the end runs are
// moved onto the cells beside a side, the last run before a target is made long enough to
// carry its arrowhead, and the route is stepped out cell by cell.
#pragma once

#include <optional>
#include <vector>

namespace coralith::ASCIIRenderer {

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

// A box as it is drawn: outline on columns c0 and c1 and rows r0 and r1.
struct CellBox {
    int c0 = 0;
    int c1 = 0;
    int r0 = 0;
    int r1 = 0;

    bool holds(Cell cell) const {
        return cell.row >= r0 && cell.row <= r1 && cell.col >= c0 && cell.col <= c1;
    }
    bool onOutline(Cell cell) const {
        return holds(cell) &&
               (cell.row == r0 || cell.row == r1 || cell.col == c0 || cell.col == c1);
    }
};

// The route's corner cells (one for each layout point) with the first run leaving a side of
// `source` and the last run entering a side of `target` between their corners, that last run
// at least two cells long where the run before it can move back. A box that is absent, or
// has no cell between its corners on the side concerned, leaves its end as it is. Every cell
// is then held within one cell beyond `rows` × `cols`.
std::vector<Cell> seatedCorners(std::vector<Cell> corners, const std::optional<CellBox>& source,
                                const std::optional<CellBox>& target, int rows, int cols);

// Every cell the route steps on, repeats dropped: from each corner to the next the column
// changes first, then the row, so a slanted stretch becomes an L with its horizontal leg first.
std::vector<Cell> cellSteps(const std::vector<Cell>& corners);

}  // namespace coralith::ASCIIRenderer
