#include "coralith/text/ascii_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/text/ascii_metrics.h"
#include "coralith/text/canvas.h"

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

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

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

void drawBox(const DiagramScene::Node& node, std::string_view label, std::optional<Shape> shape,
             Canvas& canvas, bool reserveInterior, ANSIColor structure) {
    const int c0 = columnOf(node.frame.minX());
    const int c1 = columnOf(node.frame.maxX());
    const int r0 = rowOf(node.frame.minY());
    const int r1 = rowOf(node.frame.maxY());
    if (c0 >= c1 || r0 >= r1) {
        return;
    }
    const ANSIColor color = node.isContainer          ? structure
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
    styleOutline(node.isContainer ? Shape::rectangle : shape.value_or(Shape::rectangle), c0, c1, r0,
                 r1, canvas, color);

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

// Column first, then row: a slanted segment becomes an L with its horizontal leg first.
std::vector<Cell> cellPath(const Route& polyline, const Canvas& canvas) {
    std::vector<Cell> path{cellOf(polyline.front(), canvas)};
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const Cell target = cellOf(polyline[i], canvas);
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

bool isOpen(const Canvas& canvas, Cell cell) {
    return canvas.contains(cell.row, cell.col) && !canvas.isReserved(cell.row, cell.col);
}

void drawEdge(const DiagramScene::Edge& edge, Canvas& canvas, ANSIColor edgeColor) {
    if (edge.polyline.size() < 2) {
        return;
    }
    const std::vector<Cell> path = cellPath(edge.polyline, canvas);
    if (path.size() < 2) {
        return;
    }
    const auto mark = [&](Cell cell, std::uint8_t bit) {
        if (isOpen(canvas, cell)) {
            canvas.addBits(cell.row, cell.col, bit);
            canvas.paint(cell.row, cell.col, edgeColor);
        }
    };
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Cell a = path[i];
        const Cell b = path[i + 1];
        if (b.col > a.col) {
            mark(a, Canvas::right), mark(b, Canvas::left);
        } else if (b.col < a.col) {
            mark(a, Canvas::left), mark(b, Canvas::right);
        } else if (b.row > a.row) {
            mark(a, Canvas::down), mark(b, Canvas::up);
        } else {
            mark(a, Canvas::up), mark(b, Canvas::down);
        }
    }
    for (std::size_t i = path.size() - 1; i >= 1; --i) {
        const Cell at = path[i];
        if (!isOpen(canvas, at)) {
            continue;
        }
        const Cell before = path[i - 1];
        const std::string_view head = at.col > before.col   ? "▶"
                                      : at.col < before.col ? "◀"
                                      : at.row > before.row ? "▼"
                                                            : "▲";
        glyph(canvas, at.row, at.col, head, MermaidPalette::coral);
        return;
    }
}

void drawLabel(const DiagramScene::Label& label, Canvas& canvas) {
    const std::string_view firstLine = base::text::split(label.text, '\n').front();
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
        // One blank cell between an edge label and its own line on each side.
        canvas.clearMask(row, start - 1);
        canvas.clearMask(row, start + count);
    }
}

int canvasSide(double extent, double cell) {
    return std::min(nearest(extent / cell) + 1, maxCells);
}

}  // namespace

std::string draw(const DiagramScene& scene,
                 const std::unordered_map<std::string, std::string>& labelForID,
                 const std::unordered_map<std::string, Flowchart::NodeShape>& shapeForID,
                 ASCIIColorMode color, TerminalBackground background) {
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
        drawBox(node, label != labelForID.end() ? std::string_view(label->second) : node.id, shape,
                canvas, !node.isContainer, structure);
    }
    for (const DiagramScene::Edge& edge : scene.edges) {
        drawEdge(edge, canvas, structure);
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
    const DiagramScene scene = DiagramScene::from(layout, measure);
    std::unordered_map<std::string, std::string> labels;
    std::unordered_map<std::string, Flowchart::NodeShape> shapes;
    for (const FlowchartLayout::PlacedNode& node : layout.nodes) {
        if (!node.label.empty()) {
            labels[node.id] = node.label;
        }
        shapes[node.id] = node.shape;
    }
    return draw(scene, labels, shapes, color, background);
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
