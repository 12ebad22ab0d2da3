#include "coralith/text/ascii_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/text/ascii_metrics.h"
#include "coralith/text/canvas.h"
#include "coralith/text/cell_grid.h"
#include "coralith/text/cell_route.h"
#include "coralith/text/edge_router.h"

namespace coralith::ASCIIRenderer {
namespace {

using Shape = Flowchart::NodeShape;

// Cell numbers stay far inside int so that sums and differences of two never overflow.
constexpr std::int64_t kCellLimit = 1 << 29;

// The nearest integer, halves away from zero.
int nearest(double value) {
    return static_cast<int>(
        std::clamp(base::num::truncatedInteger(std::round(value)), -kCellLimit, kCellLimit));
}

int columnOf(double x) {
    return nearest(x / ASCIIMetrics::cw);
}
int rowOf(double y) {
    return nearest(y / ASCIIMetrics::ch);
}

// Cells in [first, last] that lie in [0, size).
struct Span {
    int from;
    int to;
};
Span inside(int first, int last, int size) {
    return {std::max(first, 0), std::min(last, size - 1)};
}

void outlineBits(Canvas& canvas, int row, int col, std::uint8_t bits, ANSIColor color) {
    if (canvas.contains(row, col)) {
        canvas.addBits(row, col, bits);
        canvas.paint(row, col, color);
    }
}

void glyph(Canvas& canvas, int row, int col, std::string_view text, ANSIColor color) {
    if (canvas.contains(row, col)) {
        canvas.setGlyph(row, col, text);
        canvas.paint(row, col, color);
    }
}

struct Corners {
    std::string_view topLeft, topRight, bottomLeft, bottomRight;
};

// Shape glyphs over the outline; containers and nodes without a shape are rectangles.
void styleOutline(Shape shape, int c0, int c1, int r0, int r1, Canvas& canvas, ANSIColor color) {
    const auto corners = [&](const Corners& c) {
        glyph(canvas, r0, c0, c.topLeft, color);
        glyph(canvas, r0, c1, c.topRight, color);
        glyph(canvas, r1, c0, c.bottomLeft, color);
        glyph(canvas, r1, c1, c.bottomRight, color);
    };
    const auto sides = [&](std::string_view leftSide, std::string_view rightSide) {
        const Span rows = inside(r0 + 1, r1 - 1, canvas.rows());
        for (int row = rows.from; row <= rows.to; ++row) {
            glyph(canvas, row, c0, leftSide, color);
            glyph(canvas, row, c1, rightSide, color);
        }
    };
    switch (shape) {
        case Shape::rectangle:
        case Shape::stateStart:
        case Shape::stateEnd:
            break;
        case Shape::rounded:
            corners({"╭", "╮", "╰", "╯"});
            break;
        case Shape::stadium:
            corners({"╭", "╮", "╰", "╯"});
            sides("(", ")");
            break;
        case Shape::diamond:
            corners({"╱", "╲", "╲", "╱"});
            break;
        case Shape::circle:
        case Shape::doubleCircle:
            corners({"◜", "◝", "◟", "◞"});
            sides("(", ")");
            break;
        case Shape::cylinder: {
            corners({"╒", "╕", "╘", "╛"});
            const Span cols = inside(c0 + 1, c1 - 1, canvas.cols());
            for (int col = cols.from; col <= cols.to; ++col) {
                glyph(canvas, r0, col, "═", color);
                glyph(canvas, r1, col, "═", color);
            }
            break;
        }
        case Shape::hexagon:
            corners({"╲", "╱", "╱", "╲"});
            break;
        case Shape::subroutine:
            sides("║", "║");
            break;
    }
}

// A line of more than `width` characters keeps its first width − 1 and "…" (only its first
// character when the width is 1).
std::vector<std::string_view> fitted(std::string_view line, int width,
                                     std::vector<std::string_view>& storage) {
    storage = base::text::graphemes(line);
    if (storage.size() > static_cast<std::size_t>(width)) {
        if (width == 1) {
            storage.resize(1);
        } else {
            storage.resize(static_cast<std::size_t>(width - 1));
            storage.push_back("…");
        }
    }
    return storage;
}

void drawBox(const CellBox& cells, bool isContainer, std::string_view label,
             std::optional<Shape> shape, Canvas& canvas, bool reserveInterior,
             ANSIColor structure) {
    const int c0 = cells.c0;
    const int c1 = cells.c1;
    const int r0 = cells.r0;
    const int r1 = cells.r1;
    if (c0 >= c1 || r0 >= r1) {
        return;
    }
    const ANSIColor color = isContainer               ? structure
                            : shape == Shape::diamond ? MermaidPalette::lavender
                                                      : MermaidPalette::seafoam;
    const Span rows = inside(r0, r1, canvas.rows());
    const Span cols = inside(c0, c1, canvas.cols());
    if (reserveInterior) {
        for (int row = rows.from; row <= rows.to; ++row) {
            for (int col = cols.from; col <= cols.to; ++col) {
                canvas.reserve(row, col);
            }
        }
    }
    for (int col = std::max(c0 + 1, cols.from); col <= std::min(c1 - 1, cols.to); ++col) {
        outlineBits(canvas, r0, col, Canvas::left | Canvas::right, color);
        outlineBits(canvas, r1, col, Canvas::left | Canvas::right, color);
    }
    for (int row = std::max(r0 + 1, rows.from); row <= std::min(r1 - 1, rows.to); ++row) {
        outlineBits(canvas, row, c0, Canvas::up | Canvas::down, color);
        outlineBits(canvas, row, c1, Canvas::up | Canvas::down, color);
    }
    outlineBits(canvas, r0, c0, Canvas::down | Canvas::right, color);
    outlineBits(canvas, r0, c1, Canvas::down | Canvas::left, color);
    outlineBits(canvas, r1, c0, Canvas::up | Canvas::right, color);
    outlineBits(canvas, r1, c1, Canvas::up | Canvas::left, color);
    styleOutline(isContainer ? Shape::rectangle : shape.value_or(Shape::rectangle), c0, c1, r0, r1,
                 canvas, color);

    const int width = c1 - c0 - 1;
    if (!reserveInterior || width < 1) {
        return;
    }
    const std::vector<std::string_view> lines = base::text::split(label, '\n');
    const int innerRows = r1 - r0 - 1;
    const int drawn = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(innerRows, 1)), lines.size()));
    const int middle = (c0 + c1) / 2;
    const int firstRow = (r0 + r1) / 2 - (drawn - 1) / 2;
    std::vector<std::string_view> storage;
    for (int i = 0; i < drawn; ++i) {
        if (lines[static_cast<std::size_t>(i)].empty()) {
            continue;
        }
        const std::vector<std::string_view> characters =
            fitted(lines[static_cast<std::size_t>(i)], width, storage);
        const int start = middle - static_cast<int>(characters.size()) / 2;
        for (std::size_t k = 0; k < characters.size(); ++k) {
            glyph(canvas, firstRow + i, start + static_cast<int>(k), characters[k], color);
        }
    }
}

// Cells beyond the canvas by more than one are held at one beyond: each leg of a cell path
// is straight along a row or a column, so the cells drawn inside, with their junction
// bits and arrowhead, come out the same while far-off coordinates cost nothing.
Cell cellOf(Point point, const Canvas& canvas) {
    return {std::clamp(rowOf(point.y), -1, canvas.rows()),
            std::clamp(columnOf(point.x), -1, canvas.cols())};
}

bool isOpen(const Canvas& canvas, Cell cell) {
    return canvas.contains(cell.row, cell.col) && !canvas.isReserved(cell.row, cell.col);
}

// The cells of a box as drawBox places them.
CellBox cellBox(const Rect& frame) {
    return {columnOf(frame.minX()), columnOf(frame.maxX()), rowOf(frame.minY()),
            rowOf(frame.maxY())};
}

// Cell steps: up, down, left, right.
constexpr int kStepRow[] = {-1, 1, 0, 0};
constexpr int kStepCol[] = {0, 0, -1, 1};
constexpr std::string_view kHeads[] = {"▲", "▼", "◀", "▶"};

std::string_view headFor(Cell before, Cell at) {
    return at.col > before.col   ? kHeads[3]
           : at.col < before.col ? kHeads[2]
           : at.row > before.row ? kHeads[1]
                                 : kHeads[0];
}

// A path from a subgraph's outline to a node inside it, ending in the free cell beside the
// node; `towardNode` is the step from that cell into the node.
struct InnerPath {
    std::vector<Cell> cells;
    int towardNode = 1;
};

// The cheapest cells from a cell on the outline of a subgraph's box through the box's inside
// to a free cell beside a side of a node within it, reached head-on so that the arrowhead
// there has its line behind it. Turns, the title row, cells that already carry lines and
// cells hugging a box cost extra, so the path runs straight and apart from other edges.
//
// One search serves a whole drawing: its tables cover the canvas once and each path resets
// only the states it touched, so a path costs what it explores, not the size of its box (a
// frame holding deep nesting is most of the canvas). All paths together may relax at most
// kWorkPerCell states per canvas cell; past that an edge keeps its end on the frame, so no
// chart makes the drawing quadratic in its area.
class InnerPathSearch {
  public:
    explicit InnerPathSearch(const Canvas& canvas)
        : canvas_(canvas),
          states_(static_cast<std::size_t>(canvas.rows()) *
                  static_cast<std::size_t>(canvas.cols()) * 4),
          budget_(static_cast<std::int64_t>(states_) / 4 * kWorkPerCell) {}

    // Nothing when no path exists or the drawing's budget is spent.
    std::optional<InnerPath> find(Cell start, const CellBox& box, const CellBox& node) {
        if (box.r1 - box.r0 < 2 || box.c1 - box.c0 < 2 || !stopsOnCanvas(box, node)) {
            return std::nullopt;
        }
        if (cost_.empty()) {
            cost_.assign(states_, kUnreached);
            from_.assign(states_, static_cast<std::uint32_t>(states_));
        }
        std::optional<InnerPath> path = search(start, box, node);
        for (const std::uint32_t state : touched_) {
            cost_[state] = kUnreached;
        }
        touched_.clear();
        return path;
    }

  private:
    static constexpr std::int64_t kWorkPerCell = 128;
    static_assert(std::int64_t{maxCells} * maxCells * 4 <
                  std::numeric_limits<std::uint32_t>::max());
    static constexpr int kUnreached = std::numeric_limits<int>::max();

    struct Entry {
        int price;
        std::uint32_t state;
        bool stop;
        bool operator>(const Entry& other) const { return price > other.price; }
    };

    // The step from a cell into the node when the cell lies beside one of its sides.
    static std::optional<int> sideStep(const CellBox& node, int row, int col) {
        const bool across = col > node.c0 && col < node.c1;
        const bool along = row > node.r0 && row < node.r1;
        if (across && row == node.r0 - 1) {
            return 1;
        }
        if (across && row == node.r1 + 1) {
            return 0;
        }
        if (along && col == node.c0 - 1) {
            return 3;
        }
        if (along && col == node.c1 + 1) {
            return 2;
        }
        return std::nullopt;
    }

    // Whether any cell beside the node lies inside the box and on the canvas: a node drawn
    // off the canvas has nowhere to stop, and searching for it would flood the box.
    bool stopsOnCanvas(const CellBox& box, const CellBox& node) const {
        const int rowFrom = std::max(box.r0 + 1, 0);
        const int rowTo = std::min(box.r1 - 1, canvas_.rows() - 1);
        const int colFrom = std::max(box.c0 + 1, 0);
        const int colTo = std::min(box.c1 - 1, canvas_.cols() - 1);
        const auto rowHolds = [&](int row) {
            return row >= rowFrom && row <= rowTo &&
                   std::max(node.c0 + 1, colFrom) <= std::min(node.c1 - 1, colTo);
        };
        const auto colHolds = [&](int col) {
            return col >= colFrom && col <= colTo &&
                   std::max(node.r0 + 1, rowFrom) <= std::min(node.r1 - 1, rowTo);
        };
        return rowHolds(node.r0 - 1) || rowHolds(node.r1 + 1) || colHolds(node.c0 - 1) ||
               colHolds(node.c1 + 1);
    }

    std::size_t index(int row, int col, int step) const {
        return ((static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas_.cols())) +
                static_cast<std::size_t>(col)) *
                   4 +
               static_cast<std::size_t>(step);
    }

    Cell cellOfState(std::size_t state) const {
        const auto cell = static_cast<int>(state / 4);
        return Cell{cell / canvas_.cols(), cell % canvas_.cols()};
    }

    std::optional<InnerPath> search(Cell start, const CellBox& box, const CellBox& node) {
        const auto passable = [&](int row, int col) {
            return row > box.r0 && row < box.r1 && col > box.c0 && col < box.c1 &&
                   isOpen(canvas_, {row, col}) && !canvas_.glyph(row, col);
        };
        const auto huggingBox = [&](int row, int col) {
            if (row == box.r1 - 1 || col == box.c0 + 1 || col == box.c1 - 1) {
                return true;  // along the subgraph's own outline
            }
            for (int step = 0; step < 4; ++step) {
                const int r = row + kStepRow[step];
                const int c = col + kStepCol[step];
                if (canvas_.contains(r, c) && canvas_.isReserved(r, c)) {
                    return true;
                }
            }
            return false;
        };
        // Each state's cost, and for a cell beside the node the cost of stopping there; the
        // search ends when a stop is the cheapest entry left.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        const auto relax = [&](int row, int col, int step, int turnFrom, int base,
                               std::size_t previous) {
            if (!passable(row, col)) {
                return;
            }
            const int price = base + 1 + (turnFrom >= 0 && turnFrom != step ? 4 : 0) +
                              (canvas_.mask(row, col) != 0 ? 3 : 0) + (row == box.r0 + 1 ? 6 : 0) +
                              (huggingBox(row, col) ? 2 : 0);
            const auto at = static_cast<std::uint32_t>(index(row, col, step));
            if (price < cost_[at]) {
                if (cost_[at] == kUnreached) {
                    touched_.push_back(at);
                }
                cost_[at] = price;
                from_[at] = static_cast<std::uint32_t>(previous);
                --budget_;
                queue.push({price, at, false});
                if (sideStep(node, row, col) == step) {
                    queue.push({price, at, true});
                }
            }
        };
        for (int step = 0; step < 4; ++step) {
            relax(start.row + kStepRow[step], start.col + kStepCol[step], step, -1, 0, states_);
        }
        while (!queue.empty() && budget_ > 0) {
            const Entry entry = queue.top();
            queue.pop();
            const Cell at = cellOfState(entry.state);
            const int step = static_cast<int>(entry.state % 4);
            if (entry.stop) {
                InnerPath path{{}, *sideStep(node, at.row, at.col)};
                for (std::size_t k = entry.state; k != states_; k = from_[k]) {
                    path.cells.push_back(cellOfState(k));
                }
                path.cells.push_back(start);
                std::reverse(path.cells.begin(), path.cells.end());
                return path;
            }
            if (entry.price != cost_[entry.state]) {
                continue;
            }
            // Never straight back: a path that doubled back would cross its own cells.
            for (int next = 0; next < 4; ++next) {
                if (next != (step ^ 1)) {
                    relax(at.row + kStepRow[next], at.col + kStepCol[next], next, step, entry.price,
                          entry.state);
                }
            }
        }
        return std::nullopt;
    }

    const Canvas& canvas_;
    std::size_t states_;     // four a canvas cell, one for each step into it
    std::int64_t budget_;    // relaxations left for the drawing
    std::vector<int> cost_;  // `kUnreached` outside the running search
    // Previous state, `states_` for the start cell; the canvas holds far fewer than 2^32
    // states, and the narrow type halves the tables the search walks.
    std::vector<std::uint32_t> from_;
    std::vector<std::uint32_t> touched_;
};

// The step from one cell to a neighbour: up, down, left or right.
int stepBetween(Cell from, Cell to) {
    return to.row < from.row ? 0 : to.row > from.row ? 1 : to.col < from.col ? 2 : 3;
}

// The bit of a cell's line toward a neighbour one step away.
std::uint8_t bitToward(int step) {
    constexpr std::uint8_t bits[] = {Canvas::up, Canvas::down, Canvas::left, Canvas::right};
    return bits[step];
}

// Lines between neighbouring cells of the path and its one arrowhead. With `headStep` the
// arrowhead goes in the path's last cell, pointing that way (into the box beside it);
// without, in the last free cell, pointing along the step into it. With `fromStep` the first
// cell's line reaches that way, to the side of the box the edge leaves.
void drawCellPath(const std::vector<Cell>& path, Canvas& canvas, ANSIColor edgeColor,
                  std::optional<int> headStep, std::optional<int> fromStep = std::nullopt) {
    if (path.empty()) {
        return;
    }
    const auto mark = [&](Cell cell, std::uint8_t bit) {
        if (isOpen(canvas, cell)) {
            canvas.addBits(cell.row, cell.col, bit);
            canvas.paint(cell.row, cell.col, edgeColor);
        }
    };
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int step = stepBetween(path[i], path[i + 1]);
        mark(path[i], bitToward(step));
        mark(path[i + 1], bitToward(step ^ 1));
    }
    if (fromStep) {
        mark(path.front(), bitToward(*fromStep));
    }
    if (headStep && isOpen(canvas, path.back())) {
        glyph(canvas, path.back().row, path.back().col, kHeads[*headStep], MermaidPalette::coral);
        return;
    }
    for (std::size_t i = path.size() - 1; i >= 1; --i) {
        const Cell at = path[i];
        if (isOpen(canvas, at)) {
            glyph(canvas, at.row, at.col, headFor(path[i - 1], at), MermaidPalette::coral);
            return;
        }
    }
}

// The box an end of an edge's route belongs to.
struct EndBox {
    CellBox box;
    bool node;  // a node's box (reserved); else a subgraph's frame
};

// The boxes of a scene in cells, for finding where each edge starts and ends.
class EndBoxes {
  public:
    explicit EndBoxes(const DiagramScene& scene) {
        for (const DiagramScene::Node& node : scene.nodes) {
            const CellBox box = cellBox(node.frame);
            if (box.c0 < box.c1 && box.r0 < box.r1) {
                (node.isContainer ? frames_ : nodes_).push_back(box);
            }
        }
    }

    // The node box holding the cell, else the innermost frame with the cell on its outline.
    std::optional<EndBox> at(Cell cell) const {
        for (const CellBox& box : nodes_) {
            if (box.holds(cell)) {
                return EndBox{box, true};
            }
        }
        std::optional<EndBox> found;
        const auto area = [](const CellBox& box) {
            return std::int64_t{box.c1 - box.c0} * std::int64_t{box.r1 - box.r0};
        };
        for (const CellBox& box : frames_) {
            if (box.onOutline(cell) && (!found || area(box) < area(found->box))) {
                found = EndBox{box, false};
            }
        }
        return found;
    }

  private:
    std::vector<CellBox> nodes_;
    std::vector<CellBox> frames_;
};

// Drops the path's cells at its front inside a node's box (or, for a frame, on its outline);
// gives the step from the new first cell back toward the box, when any cell was dropped.
std::optional<int> trimFront(std::vector<Cell>& path, const EndBox& end) {
    const auto belongs = [&](Cell cell) {
        return end.node ? end.box.holds(cell) : end.box.onOutline(cell);
    };
    std::size_t dropped = 0;
    while (dropped < path.size() && belongs(path[dropped])) {
        ++dropped;
    }
    if (dropped == 0) {
        return std::nullopt;
    }
    const Cell last = path[dropped - 1];
    path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(dropped));
    return path.empty() ? std::nullopt : std::optional<int>(stepBetween(path.front(), last));
}

std::optional<int> trimBack(std::vector<Cell>& path, const EndBox& end) {
    std::reverse(path.begin(), path.end());
    const std::optional<int> step = trimFront(path, end);
    std::reverse(path.begin(), path.end());
    return step;
}

void drawEdge(const DiagramScene::Edge& edge, const std::vector<NestedEnd>& nested,
              const EndBoxes& boxes, Canvas& canvas, InnerPathSearch& search, ANSIColor edgeColor) {
    if (edge.polyline.size() < 2) {
        return;
    }
    std::vector<Cell> corners;
    corners.reserve(edge.polyline.size());
    for (const Point& point : edge.polyline) {
        corners.push_back(cellOf(point, canvas));
    }
    const std::optional<EndBox> source = boxes.at(corners.front());
    const std::optional<EndBox> target = boxes.at(corners.back());
    const auto boxOf = [](const std::optional<EndBox>& end) {
        return end ? std::optional<CellBox>(end->box) : std::nullopt;
    };
    std::vector<Cell> path = cellSteps(seatedCorners(std::move(corners), boxOf(source),
                                                     boxOf(target), canvas.rows(), canvas.cols()));
    if (path.size() < 2) {
        return;
    }
    // An edge leaving a node inside a subgraph starts beside the node, with its first cell
    // joined to the node's outline; one leaving a node box starts in the first cell outside
    // it, joined to its side; one leaving a frame starts on the frame, as a junction.
    std::optional<int> fromStep;
    bool leftNested = false;
    for (const NestedEnd& end : nested) {
        if (end.entering) {
            continue;
        }
        if (auto inner = search.find(path.front(), cellBox(end.box), cellBox(end.node))) {
            std::reverse(inner->cells.begin(), inner->cells.end());
            inner->cells.insert(inner->cells.end(), path.begin() + 1, path.end());
            path = std::move(inner->cells);
            fromStep = inner->towardNode;
            leftNested = true;
            break;
        }
    }
    if (!leftNested && source && source->node) {
        fromStep = trimFront(path, *source);
        if (path.empty()) {
            return;
        }
    }
    // Every branch into the box is found before any is drawn, so they see the same canvas.
    std::vector<std::pair<std::vector<Cell>, int>> branches;
    for (const NestedEnd& end : nested) {
        if (!end.entering) {
            continue;
        }
        if (auto inner = search.find(path.back(), cellBox(end.box), cellBox(end.node))) {
            std::vector<Cell> whole = path;
            whole.insert(whole.end(), inner->cells.begin() + 1, inner->cells.end());
            branches.emplace_back(std::move(whole), inner->towardNode);
        }
    }
    if (!branches.empty()) {
        for (const auto& [branch, towardNode] : branches) {
            drawCellPath(branch, canvas, edgeColor, towardNode, fromStep);
        }
        return;
    }
    // The arrowhead stops in the cell before the target's side, a frame's as a node's.
    std::optional<int> headStep;
    if (target) {
        headStep = trimBack(path, *target);
        if (path.empty()) {
            return;
        }
    }
    drawCellPath(path, canvas, edgeColor, headStep, fromStep);
}

void drawLabel(const DiagramScene::Label& label, Canvas& canvas) {
    const std::string text = ASCIIMetrics::shownText(label.text);
    const std::string_view firstLine = base::text::split(text, '\n').front();
    if (firstLine.empty()) {
        return;
    }
    const int row = rowOf(label.frame.midY());
    const std::vector<std::string_view> characters = base::text::graphemes(firstLine);
    const int count = static_cast<int>(std::min<std::size_t>(characters.size(), kCellLimit));
    const int start = columnOf(label.frame.midX()) - count / 2;
    if (row >= 0 && row < canvas.rows()) {
        const Span cols = inside(start, start + count - 1, canvas.cols());
        for (int col = cols.from; col <= cols.to; ++col) {
            glyph(canvas, row, col, characters[static_cast<std::size_t>(col - start)],
                  MermaidPalette::coral);
        }
    }
    if (label.anchorEdge) {
        // One blank cell between an edge label and its own line on each side; a cell where a
        // line turns or runs across stays, or the line would break there.
        for (const int col : {start - 1, start + count}) {
            if ((canvas.mask(row, col) & (Canvas::up | Canvas::down)) == 0) {
                canvas.clearMask(row, col);
            }
        }
    }
}

int canvasSide(double extent, double cell) {
    return std::min(nearest(extent / cell) + 1, maxCells);
}

// A subgraph's title in the first row inside its frame, centred, with a blank cell on either
// side; the cells are reserved so that no line runs through it.
void drawTitle(const GridBox& frame, Canvas& canvas) {
    const std::vector<std::string_view> characters = base::text::graphemes(frame.title);
    const int count = static_cast<int>(characters.size());
    if (count == 0 || frame.box.r1 - frame.box.r0 < 2) {
        return;
    }
    const int row = frame.box.r0 + 1;
    const int start = (frame.box.c0 + frame.box.c1) / 2 - count / 2;
    for (int k = 0; k < count; ++k) {
        glyph(canvas, row, start + k, characters[static_cast<std::size_t>(k)],
              MermaidPalette::coral);
    }
    for (int col = std::max(start - 1, frame.box.c0 + 1);
         col <= std::min(start + count, frame.box.c1 - 1); ++col) {
        if (canvas.contains(row, col)) {
            canvas.reserve(row, col);
        }
    }
}

bool emptyCell(const Canvas& canvas, int row, int col) {
    return canvas.contains(row, col) && canvas.mask(row, col) == 0 && !canvas.glyph(row, col) &&
           !canvas.isReserved(row, col);
}

// An edge label on one row beside its own line: after a blank cell to the right or left of
// a run down, or above or below a run across; its cells and a blank cell at either end of it
// empty. Near the middle of the line's own cells first, away from boxes and other lines.
// With `anywhere`, a label that finds no such place goes on its line's middle cell instead.
bool placeLabel(const std::vector<Cell>& line, std::string_view label, Canvas& canvas,
                bool anywhere) {
    const std::string text = ASCIIMetrics::shownText(label);
    const std::vector<std::string_view> characters =
        base::text::graphemes(base::text::split(text, '\n').front());
    const int count = static_cast<int>(characters.size());
    if (count == 0 || line.empty()) {
        return true;
    }
    struct Place {
        int score;
        int row;
        int start;
    };
    std::optional<Place> best;
    const auto consider = [&](int row, int start, int score) {
        for (int col = start - 1; col <= start + count; ++col) {
            if (!emptyCell(canvas, row, col)) {
                return;
            }
        }
        for (int col = start; col < start + count; ++col) {
            for (const int next : {row - 1, row + 1}) {
                if (canvas.contains(next, col) && canvas.isReserved(next, col)) {
                    score += 4;  // against a box's outline
                }
            }
        }
        if (!best || score < best->score) {
            best = Place{score, row, start};
        }
    };
    // Whether the line runs down or across through each of its cells: a cell at a turn does
    // both, the arrowhead as the step into it.
    const int size = static_cast<int>(line.size());
    const int middle = size / 2;
    for (int i = 0; i < size; ++i) {
        const Cell cell = line[static_cast<std::size_t>(i)];
        bool down = false;
        bool across = false;
        for (const int j : {i - 1, i + 1}) {
            if (j >= 0 && j < size) {
                const Cell other = line[static_cast<std::size_t>(j)];
                down = down || other.col == cell.col;
                across = across || other.row == cell.row;
            }
        }
        const int score = 2 * std::abs(i - middle);
        for (int away = 1; away <= 1; ++away) {
            // The cells between the line and the label stay empty too.
            const auto clearBetween = [&](int row, int from, int to) {
                for (int col = from; col <= to; ++col) {
                    if (!emptyCell(canvas, row, col)) {
                        return false;
                    }
                }
                return true;
            };
            if (down) {
                if (clearBetween(cell.row, cell.col + 1, cell.col + away)) {
                    consider(cell.row, cell.col + 1 + away, score + 3 * (away - 1));
                }
                if (clearBetween(cell.row, cell.col - away, cell.col - 1)) {
                    consider(cell.row, cell.col - away - count, score + 3 * (away - 1) + 1);
                }
            }
            if (across) {
                for (const int side : {-1, 1}) {
                    const int row = cell.row + side * away;
                    if (away == 2 && !emptyCell(canvas, cell.row + side, cell.col)) {
                        continue;
                    }
                    for (int shift = 0; shift < count; ++shift) {
                        const int start =
                            cell.col - count / 2 + (shift + 1) / 2 * (shift % 2 == 1 ? -1 : 1);
                        consider(row, start, score + 3 * (away - 1) + (side > 0 ? 1 : 0) + shift);
                    }
                }
            }
        }
    }
    const bool beside = best.has_value();
    if (!beside && anywhere) {
        // Off the line but still near it, in the nearest empty run.
        for (int i = 0; i < size; ++i) {
            const Cell cell = line[static_cast<std::size_t>(i)];
            for (int row = cell.row - 3; row <= cell.row + 3; ++row) {
                for (int start = cell.col - count - 3; start <= cell.col + 4; ++start) {
                    consider(row, start,
                             std::abs(row - cell.row) + std::abs(start + count / 2 - cell.col));
                }
            }
        }
    }
    if (!best) {
        return false;
    }
    const Place place = *best;
    for (int k = 0; k < count; ++k) {
        glyph(canvas, place.row, place.start + k, characters[static_cast<std::size_t>(k)],
              MermaidPalette::coral);
    }
    for (int col = place.start - 1; col <= place.start + count; ++col) {
        if (canvas.contains(place.row, col)) {
            canvas.reserve(place.row, col);
        }
    }
    return beside;
}

// The text without its blank rows at the top and the blank columns all rows begin with: the
// grid's margin is there for lines to go round the boxes, not to be printed. Spaces are
// never coloured, so colour escapes come after them.
std::string withoutMargin(const std::string& text) {
    std::vector<std::string_view> rows = base::text::split(text, '\n');
    std::size_t first = 0;
    while (first < rows.size() && rows[first].empty()) {
        ++first;
    }
    std::size_t indent = std::string::npos;
    for (std::size_t row = first; row < rows.size(); ++row) {
        if (!rows[row].empty()) {
            indent = std::min(indent, rows[row].find_first_not_of(' '));
        }
    }
    std::string out;
    for (std::size_t row = first; row < rows.size(); ++row) {
        if (row > first) {
            out += '\n';
        }
        if (!rows[row].empty()) {
            out += rows[row].substr(indent);
        }
    }
    return out;
}

// The chart drawn on its cell grid; `whole` is cleared when an edge found no way or a label
// no place of its own.
std::string drawOnGrid(const Flowchart& chart, const CellGrid& grid,
                       const std::unordered_map<std::string, std::string>& labels,
                       const std::unordered_map<std::string, Shape>& shapes, ASCIIColorMode color,
                       TerminalBackground background, bool last, bool& whole) {
    Canvas canvas(std::min(grid.cols, maxCells), std::min(grid.rows, maxCells), color);
    const ANSIColor structure = background == TerminalBackground::dark ? MermaidPalette::brightTeal
                                                                       : MermaidPalette::deepTeal;
    std::unordered_map<std::string, int> keyOf;
    std::vector<CellBox> frames;
    for (std::size_t i = 0; i < grid.boxes.size(); ++i) {
        const GridBox& box = grid.boxes[i];
        std::optional<Shape> shape;
        std::string_view label = box.id;
        if (!box.frame) {
            if (const auto found = shapes.find(box.id); found != shapes.end()) {
                shape = found->second;
            }
            if (const auto found = labels.find(box.id); found != labels.end()) {
                label = found->second;
            }
            keyOf[box.id] = static_cast<int>(i);
        } else {
            keyOf.try_emplace(box.id, static_cast<int>(i));
            frames.push_back(box.box);
        }
        drawBox(box.box, box.frame, label, shape, canvas, !box.frame, structure);
    }
    for (const GridBox& box : grid.boxes) {
        if (box.frame) {
            drawTitle(box, canvas);
        }
    }
    // Nodes win over subgraphs of the same id, as the layout reads them.
    for (std::size_t i = 0; i < grid.boxes.size(); ++i) {
        if (!grid.boxes[i].frame) {
            keyOf[grid.boxes[i].id] = static_cast<int>(i);
        }
    }
    struct Job {
        std::size_t edge;
        int from;
        int to;
        int length;
    };
    std::vector<Job> jobs;
    for (std::size_t e = 0; e < chart.edges.size(); ++e) {
        const auto from = keyOf.find(chart.edges[e].from);
        const auto to = keyOf.find(chart.edges[e].to);
        if (from == keyOf.end() || to == keyOf.end()) {
            continue;
        }
        const CellBox& a = grid.boxes[static_cast<std::size_t>(from->second)].box;
        const CellBox& b = grid.boxes[static_cast<std::size_t>(to->second)].box;
        const int length =
            std::abs((a.c0 + a.c1) - (b.c0 + b.c1)) + std::abs((a.r0 + a.r1) - (b.r0 + b.r1)) * 2;
        jobs.push_back(
            {e, from->second, to->second, from->second == to->second ? 1 << 20 : length});
    }
    // Short lines first keep straight; long ones and ways back go round them.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& l, const Job& r) { return l.length < r.length; });
    EdgeRouter router(canvas, frames);
    std::vector<std::pair<std::size_t, std::vector<Cell>>> drawn;
    for (const Job& job : jobs) {
        const GridBox& from = grid.boxes[static_cast<std::size_t>(job.from)];
        const GridBox& to = grid.boxes[static_cast<std::size_t>(job.to)];
        auto line = router.route({job.from, from.box, from.frame}, {job.to, to.box, to.frame},
                                 structure, MermaidPalette::coral);
        if (!line) {
            whole = false;
            continue;
        }
        if (chart.edges[job.edge].label) {
            drawn.emplace_back(job.edge, std::move(*line));
        }
    }
    std::sort(drawn.begin(), drawn.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [edge, line] : drawn) {
        if (!placeLabel(line, *chart.edges[edge].label, canvas, last)) {
            whole = false;
        }
    }
    return withoutMargin(canvas.render());
}

}  // namespace

std::string draw(const DiagramScene& scene,
                 const std::unordered_map<std::string, std::string>& labelForID,
                 const std::unordered_map<std::string, Flowchart::NodeShape>& shapeForID,
                 ASCIIColorMode color, TerminalBackground background,
                 const std::vector<std::vector<NestedEnd>>& nestedEnds) {
    Canvas canvas(canvasSide(scene.size.width, ASCIIMetrics::cw),
                  canvasSide(scene.size.height, ASCIIMetrics::ch), color);
    const ANSIColor structure = background == TerminalBackground::dark ? MermaidPalette::brightTeal
                                                                       : MermaidPalette::deepTeal;
    for (const DiagramScene::Node& node : scene.nodes) {
        std::optional<Shape> shape;
        if (!node.isContainer) {
            if (const auto found = shapeForID.find(node.id); found != shapeForID.end()) {
                shape = found->second;
            }
        }
        const auto label = labelForID.find(node.id);
        drawBox(cellBox(node.frame), node.isContainer,
                label != labelForID.end() ? std::string_view(label->second) : node.id, shape,
                canvas, !node.isContainer, structure);
    }
    InnerPathSearch search(canvas);
    const EndBoxes boxes(scene);
    for (std::size_t k = 0; k < scene.edges.size(); ++k) {
        drawEdge(scene.edges[k], k < nestedEnds.size() ? nestedEnds[k] : std::vector<NestedEnd>{},
                 boxes, canvas, search, structure);
    }
    for (const DiagramScene::Label& label : scene.labels) {
        drawLabel(label, canvas);
    }
    return canvas.render();
}

std::string asciiRenderFlowchart(const Flowchart& chart, ASCIIColorMode color,
                                 TerminalBackground background) {
    const TextMeasurer measure = ASCIIMetrics::measurer();
    const FlowchartLayout layout =
        chart.subgraphs.empty()
            ? DiagramLayoutEngine::layoutFlat(chart, measure, DiagramSpacing::regular, {})
            : DiagramLayoutEngine::layoutClustered(chart, measure, DiagramSpacing::regular);
    std::unordered_map<std::string, std::string> labels;
    std::unordered_map<std::string, Flowchart::NodeShape> shapes;
    for (const FlowchartLayout::PlacedNode& node : layout.nodes) {
        if (!node.label.empty()) {
            labels[node.id] = ASCIIMetrics::shownText(node.label);
        }
        shapes[node.id] = node.shape;
    }
    // The layout's order on a grid with lanes for the lines; wider lanes when some edge found
    // no way or some label no place, as long as the drawing fits the canvas.
    constexpr int kGaps[] = {3, 4, 6, 8};
    std::string text;
    for (const int gap : kGaps) {
        const CellGrid grid = placeOnCells(layout, gap);
        const bool last =
            gap == kGaps[std::size(kGaps) - 1] || grid.cols > maxCells || grid.rows > maxCells;
        bool whole = true;
        text = drawOnGrid(chart, grid, labels, shapes, color, background, last, whole);
        if (whole || last) {
            break;
        }
    }
    return text;
}

std::optional<std::string> asciiRenderFlowchart(std::string_view source, ASCIIColorMode color,
                                                TerminalBackground background) {
    const std::optional<MermaidDiagram> diagram = MermaidParser::parse(source);
    if (!diagram) {
        return std::nullopt;
    }
    const auto* chart = std::get_if<Flowchart>(&diagram->value());
    if (chart == nullptr) {
        return std::nullopt;
    }
    return asciiRenderFlowchart(*chart, color, background);
}

}  // namespace coralith::ASCIIRenderer
