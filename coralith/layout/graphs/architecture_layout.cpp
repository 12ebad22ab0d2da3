#include "coralith/layout/graphs/architecture_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "coralith/layout/graphs/architecture_placement.h"
#include "coralith/layout/graphs/architecture_routing.h"
#include "coralith/layout/graphs/architecture_runs_apart.h"
#include "coralith/layout/layered/route_cleanup.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/layout/word_wrap.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

using Side = ArchitectureDiagram::Side;
using Service = ArchitectureDiagram::Service;

constexpr double kServiceFontSize = 12;
constexpr double kServiceTextRoom = 22;  // a box's width beyond its widest label line
constexpr double kCellHeight = 54;
constexpr double kJunction = 16;
constexpr double kTitleBand = 22;
constexpr double kTitleDrop = 14;
constexpr double kFlowWidth = 780;
constexpr double kStub = 10;
constexpr double kClearance = 9;
constexpr double kTitleClearance = 3;  // around a group's title
constexpr double kRunGap = 8;          // between two edges' runs that would lie on one line
constexpr double kMaxSurface = 3900;
constexpr double kServiceTextSize = 11.5;  // service names as set
constexpr double kGroupTitleSize = 11;
constexpr double kGroupIconSize = 9;
constexpr double kGroupIconGap = 6;
constexpr double kEdgeLabelSize = 10.5;  // edge labels as set
constexpr double kNameLinePitch = 14;    // between the lines of a service's name
constexpr double kWideningStep = 8;      // how a box too narrow for its name widens

// The width of a group's title row as drawn: the icon's name, the gap and the label.
double titleRowWidth(std::string_view label, std::string_view icon, const TextMeasurer& measure) {
    const double iconWidth = icon.empty() ? 0 : measure(icon, kGroupIconSize).width + kGroupIconGap;
    return iconWidth + measure.semibold(label, kGroupTitleSize).width;
}

// The surface grown, and the content moved, to hold service names wider than their boxes
// and group titles wider than their groups.
void holdLabels(ArchitectureLayout& result, const TextMeasurer& measure, double margin) {
    PlacedExtent placed;
    for (const auto& service : result.services) {
        if (service.isJunction || service.label.empty())
            continue;
        const std::vector<std::string> lines = architecture::nameLines(service);
        const std::vector<Point> centers = architecture::labelLineCenters(service);
        for (std::size_t i = 0; i < lines.size(); ++i)
            placed.addCentred(centers[i], measure(lines[i], kServiceTextSize));
    }
    for (const auto& edge : result.edges)
        if (!edge.label.empty())
            placed.addCentred(edge.labelCenter, measure(edge.label, kEdgeLabelSize));
    for (const auto& group : result.groups)
        if (!group.label.empty())
            placed.add(architecture::titleFrame(group, measure));
    const SurfaceFit fit = fitSurface(result.size, placed, margin);
    result.size = {std::min(fit.size.width, kMaxSurface), std::min(fit.size.height, kMaxSurface)};
    if (!fit.moves())
        return;
    for (auto& group : result.groups) {
        group.frame = group.frame.offsetBy(fit.dx, fit.dy);
        group.titleOrigin = offsetPoint(group.titleOrigin, fit.dx, fit.dy);
    }
    for (auto& service : result.services)
        service.frame = service.frame.offsetBy(fit.dx, fit.dy);
    for (auto& edge : result.edges) {
        offsetRoute(edge.points, fit.dx, fit.dy);
        edge.labelCenter = offsetPoint(edge.labelCenter, fit.dx, fit.dy);
    }
}

// Where an edge's label stands: the middle of the longest stretch of its route on which a
// label of `size` lies clear of every box and of the labels placed before it, else the
// middle of the longest stretch.
Point labelCenterOnRoute(const Route& points, Size size, const std::vector<Rect>& boxes,
                         const std::vector<Rect>& labels) {
    std::vector<std::pair<double, Point>> middles;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        middles.emplace_back(
            std::hypot(points[k + 1].x - points[k].x, points[k + 1].y - points[k].y),
            Point{(points[k].x + points[k + 1].x) / 2, (points[k].y + points[k + 1].y) / 2});
    if (middles.empty())
        return points.empty() ? Point{} : points.front();
    std::stable_sort(middles.begin(), middles.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [length, middle] : middles) {
        const Rect label = Rect::centeredAt(middle, size).outset(3, 3);
        const auto clashes = [&](const Rect& other) { return intersects(label, other); };
        if (std::none_of(boxes.begin(), boxes.end(), clashes) &&
            std::none_of(labels.begin(), labels.end(), clashes))
            return middle;
    }
    return middles.front().second;
}

struct Grid {
    std::vector<std::pair<std::string, Rect>> frames;  // by service id key, in service order
    double width = 0;
    double height = 0;
};

// Wide enough for the label and for the icon's name written under it ("logos:opentelemetry"),
// from 68 up to 168 wide; a label that would need more than two lines there widens its box
// until two lines hold it.
double boxWidth(const Service& service, const TextMeasurer& measure) {
    if (service.isJunction)
        return kJunction;
    const double label = measure(service.label, kServiceFontSize).width + kServiceTextRoom;
    const double icon = service.icon.empty() ? 0 : measure(service.icon, 8.5).width + 14;
    const double width = std::clamp(std::max(label, icon), 68.0, 168.0);
    double room = width - kServiceTextRoom;
    while (room + kServiceTextRoom < label &&
           wrapWords(service.label, {room, kServiceFontSize, 3}, measure).size() > 2)
        room += kWideningStep;
    return std::max(width, room + kServiceTextRoom);
}

// The label on one line, or over two broken between words when the box leaves it too little
// room; a word too long for the box's widest line stands alone.
std::vector<std::string> wrappedName(const Service& service, double width,
                                     const TextMeasurer& measure) {
    if (service.isJunction)
        return {};
    return wrapWords(
        service.label,
        {width - kServiceTextRoom, kServiceFontSize, 2, WordWrap::WhenEmpty::noLines, true},
        measure);
}

// Services in a near-square grid of equal cells, each box centred in its cell.
Grid gridPlace(const std::vector<const Service*>& services, double originX, double originY,
               double gap, const TextMeasurer& measure) {
    Grid grid;
    const std::size_t n = services.size();
    if (n == 0)
        return grid;
    const auto columns = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(n)))));
    std::vector<double> widths(n);
    double cell = 0;
    for (std::size_t i = 0; i < n; ++i) {
        widths[i] = boxWidth(*services[i], measure);
        cell = std::max(cell, widths[i]);
    }
    std::size_t lastColumn = 0;
    std::size_t lastRow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t column = i % columns;
        const std::size_t row = i / columns;
        lastColumn = std::max(lastColumn, column);
        lastRow = std::max(lastRow, row);
        const double height = services[i]->isJunction ? kJunction : kCellHeight;
        grid.frames.emplace_back(
            parsing::keyOf(services[i]->id),
            Rect{originX + (cell + gap) * static_cast<double>(column) + (cell - widths[i]) / 2,
                 originY + (kCellHeight + gap) * static_cast<double>(row) +
                     (kCellHeight - height) / 2,
                 widths[i], height});
    }
    grid.width = cell * static_cast<double>(lastColumn + 1) + gap * static_cast<double>(lastColumn);
    grid.height =
        kCellHeight * static_cast<double>(lastRow + 1) + gap * static_cast<double>(lastRow);
    return grid;
}

Side facingSide(const Rect& from, const Rect& toward) {
    const double dx = toward.midX() - from.midX();
    const double dy = toward.midY() - from.midY();
    if (std::abs(dy) <= std::abs(dx))
        return dx >= 0 ? Side::right : Side::left;
    return dy >= 0 ? Side::bottom : Side::top;
}

Point port(const Rect& r, Side side) {
    switch (side) {
        case Side::left:
            return {r.minX(), r.midY()};
        case Side::right:
            return {r.maxX(), r.midY()};
        case Side::top:
            return {r.midX(), r.minY()};
        case Side::bottom:
            break;
    }
    return {r.midX(), r.maxY()};
}

// Where each edge meets its two boxes: the middle of the side it names or faces, and where
// several edges meet one side of a service, spread along it in the order of where they go
// (a junction joins its edges at its middle). `edges[e]` is absent for an edge that is not
// drawn.
struct EdgeEnds {
    const Rect* from = nullptr;
    const Rect* to = nullptr;
    Side fromSide = Side::left;
    Side toSide = Side::left;
    Point fromPort, toPort;
};

void spreadPorts(std::vector<std::optional<EdgeEnds>>& edges,
                 const std::vector<const Rect*>& junctions) {
    struct End {
        const Rect* box;
        Side side;
        double toward;  // the other box's middle along the side
        std::size_t edge;
        bool atStart;
    };
    const auto along = [](Side side, const Rect& r) {
        return side == Side::left || side == Side::right ? r.midY() : r.midX();
    };
    std::vector<End> ends;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (!edges[e])
            continue;
        const EdgeEnds& drawn = *edges[e];
        ends.push_back({drawn.from, drawn.fromSide, along(drawn.fromSide, *drawn.to), e, true});
        ends.push_back({drawn.to, drawn.toSide, along(drawn.toSide, *drawn.from), e, false});
    }
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) {
        return std::tie(a.box, a.side, a.toward, a.edge, a.atStart) <
               std::tie(b.box, b.side, b.toward, b.edge, b.atStart);
    });
    for (std::size_t first = 0; first < ends.size();) {
        std::size_t last = first + 1;
        while (last < ends.size() && ends[last].box == ends[first].box &&
               ends[last].side == ends[first].side)
            ++last;
        const Rect& box = *ends[first].box;
        const bool junction =
            std::find(junctions.begin(), junctions.end(), &box) != junctions.end();
        if (last - first > 1 && !junction) {
            const Side side = ends[first].side;
            const bool upright = side == Side::left || side == Side::right;
            const double lo = upright ? box.minY() : box.minX();
            const double hi = upright ? box.maxY() : box.maxX();
            const double middle = (lo + hi) / 2;
            const std::size_t count = last - first;
            // An edge to a box straight across keeps the middle, and runs straight; the others
            // stand evenly on either side of it.
            std::optional<std::size_t> across;
            for (std::size_t j = first; j < last && !across; ++j)
                if (std::abs(ends[j].toward - middle) < 0.5)
                    across = j - first;
            const double pitch =
                across ? (hi - lo) /
                             static_cast<double>(2 * std::max(*across, count - 1 - *across) + 2)
                       : 0;
            for (std::size_t j = first; j < last; ++j) {
                EdgeEnds& edge = *edges[ends[j].edge];
                Point& p = ends[j].atStart ? edge.fromPort : edge.toPort;
                const std::size_t i = j - first;
                (upright ? p.y : p.x) =
                    across
                        ? middle + (static_cast<double>(i) - static_cast<double>(*across)) * pitch
                        : portAlongSide(lo, hi, i, count);
            }
        }
        first = last;
    }
}

// The stub from `port` to `stubEnd`, widened to the room its arrowhead takes across it (its
// sides 8.5 long, opened 0.4 radians either side: a little over 3 each way).
Rect stubRoom(Point port, Point stubEnd) {
    constexpr double kHeadHalfWidth = 4;
    const bool upright = port.x == stubEnd.x;
    return Rect{std::min(port.x, stubEnd.x), std::min(port.y, stubEnd.y),
                std::abs(stubEnd.x - port.x), std::abs(stubEnd.y - port.y)}
        .outset(upright ? kHeadHalfWidth : 0, upright ? 0 : kHeadHalfWidth);
}

Point stub(Point p, Side side) {
    switch (side) {
        case Side::left:
            return {p.x - kStub, p.y};
        case Side::right:
            return {p.x + kStub, p.y};
        case Side::top:
            return {p.x, p.y - kStub};
        case Side::bottom:
            break;
    }
    return {p.x, p.y + kStub};
}

// The flow of blocks: left to right, a block starting a new row when it would pass the
// row's 780 points (the first block of a row never moves down).
struct Flow {
    double margin;
    double gap;
    double x;
    double y;
    double rowHeight = 0;
    double right;

    Point place(double width) {
        if (x > margin && x + width > margin + kFlowWidth) {
            x = margin;
            y += gap + rowHeight;
            rowHeight = 0;
        }
        return {x, y};
    }
};

// The services in the cells their edges' sides gave them: every column as wide as its
// widest box, and room for a group's padding (and title band above) wherever a group's
// block begins or ends between two columns or rows, once for each frame standing there, one
// inside another. Fills `frames` and the group frames; returns the lower right corner of the
// content.
Point placeInCells(const ArchitectureDiagram& diagram, const std::vector<architecture::Cell>& cells,
                   const std::vector<int>& groupOf, const std::vector<int>& parentOf, double margin,
                   double padding, double gap, const TextMeasurer& measure,
                   std::unordered_map<std::string, Rect>& frames,
                   std::vector<ArchitectureLayout::GroupBox>& groups) {
    int columns = 0, rows = 0;
    for (const auto& c : cells) {
        columns = std::max(columns, c.column + 1);
        rows = std::max(rows, c.row + 1);
    }
    struct Span {
        int minColumn = 1 << 30, maxColumn = -1, minRow = 1 << 30, maxRow = -1;
    };
    const std::size_t groupCount = diagram.groups.size();
    std::vector<Span> spans(groupCount);
    for (std::size_t s = 0; s < cells.size(); ++s) {
        for (int g = groupOf[s]; g >= 0; g = parentOf[static_cast<std::size_t>(g)]) {
            Span& span = spans[static_cast<std::size_t>(g)];
            span.minColumn = std::min(span.minColumn, cells[s].column);
            span.maxColumn = std::max(span.maxColumn, cells[s].column);
            span.minRow = std::min(span.minRow, cells[s].row);
            span.maxRow = std::max(span.maxRow, cells[s].row);
        }
    }
    // How many frames stand at one edge of group g's block (0: left, 1: right, 2: top,
    // 3: bottom), one inside another: its own and those of the groups inside it whose
    // blocks reach that edge.
    const auto edgeOf = [&](std::size_t g, int edge) {
        const Span& span = spans[g];
        return edge == 0   ? span.minColumn
               : edge == 1 ? span.maxColumn
               : edge == 2 ? span.minRow
                           : span.maxRow;
    };
    std::vector<std::array<int, 4>> nested(groupCount, {0, 0, 0, 0});
    const auto framesAt = [&](const auto& self, std::size_t g, int edge) -> int {
        int& known = nested[g][static_cast<std::size_t>(edge)];
        if (known > 0)
            return known;
        int inside = 0;
        for (std::size_t h = 0; h < groupCount; ++h)
            if (parentOf[h] == static_cast<int>(g) && edgeOf(h, edge) == edgeOf(g, edge))
                inside = std::max(inside, self(self, h, edge));
        return known = inside + 1;
    };
    // The most frames beginning at column or row `at` (`edge` 0 or 2), or ending there (1 or 3).
    const auto framesOn = [&](int edge, int at) {
        int most = 0;
        for (std::size_t g = 0; g < groupCount; ++g)
            if (edgeOf(g, edge) == at)
                most = std::max(most, framesAt(framesAt, g, edge));
        return most;
    };
    const auto columnEdge = [&](int column) {  // frames begin or end just before it
        return std::max(framesOn(0, column), framesOn(1, column - 1));
    };
    const auto rowEdge = [&](int row) { return std::max(framesOn(2, row), framesOn(3, row - 1)); };
    std::vector<double> widths(static_cast<std::size_t>(columns), 0);
    for (std::size_t s = 0; s < cells.size(); ++s) {
        auto& width = widths[static_cast<std::size_t>(cells[s].column)];
        width = std::max(width, boxWidth(diagram.services[s], measure));
    }
    std::vector<double> xs(static_cast<std::size_t>(columns));
    std::vector<double> ys(static_cast<std::size_t>(rows));
    double right = 0;
    const auto placeColumns = [&] {
        double x = margin + framesOn(0, 0) * padding;
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                x += gap + 2 * padding * columnEdge(c);
            xs[static_cast<std::size_t>(c)] = x;
            x += widths[static_cast<std::size_t>(c)];
        }
        right = x + framesOn(1, columns - 1) * padding;
    };
    placeColumns();
    // A group's title wider than its block widens the block's last column.
    for (std::size_t g = 0; g < spans.size(); ++g) {
        const Span& span = spans[g];
        const auto last = static_cast<std::size_t>(span.maxColumn);
        const double inner = xs[last] + widths[last] - xs[static_cast<std::size_t>(span.minColumn)];
        const auto& group = diagram.groups[g];
        const double title = titleRowWidth(group.label, group.icon, measure) + 20;
        if (title > inner) {
            widths[last] += title - inner;
            placeColumns();
        }
    }
    double y = margin + framesOn(2, 0) * (padding + kTitleBand);
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            y += gap + rowEdge(r) * (2 * padding + kTitleBand);
        ys[static_cast<std::size_t>(r)] = y;
        y += kCellHeight;
    }
    const double bottom = y + framesOn(3, rows - 1) * padding;

    for (std::size_t s = 0; s < cells.size(); ++s) {
        const auto& service = diagram.services[s];
        const double width = boxWidth(service, measure);
        const double height = service.isJunction ? kJunction : kCellHeight;
        const auto column = static_cast<std::size_t>(cells[s].column);
        frames[parsing::keyOf(service.id)] = Rect{
            xs[column] + (widths[column] - width) / 2,
            ys[static_cast<std::size_t>(cells[s].row)] + (kCellHeight - height) / 2, width, height};
    }
    for (std::size_t g = 0; g < spans.size(); ++g) {
        const Span& span = spans[g];
        const auto last = static_cast<std::size_t>(span.maxColumn);
        const double left =
            xs[static_cast<std::size_t>(span.minColumn)] - padding * framesAt(framesAt, g, 0);
        const double top = ys[static_cast<std::size_t>(span.minRow)] -
                           (padding + kTitleBand) * framesAt(framesAt, g, 2);
        const double frameRight = xs[last] + widths[last] + padding * framesAt(framesAt, g, 1);
        const double frameBottom = ys[static_cast<std::size_t>(span.maxRow)] + kCellHeight +
                                   padding * framesAt(framesAt, g, 3);
        const Rect frame{left, top, frameRight - left, frameBottom - top};
        const auto& group = diagram.groups[g];
        groups.push_back({frame,
                          {frame.x + padding, frame.y + kTitleDrop},
                          group.label,
                          group.icon,
                          static_cast<int>(g)});
    }
    return {right, bottom};
}

// The groups as titled grids flowing left to right in rows, the ungrouped services as one
// more block. A group inside another stands in its frame, below its services, beside the
// other groups there. Fills `frames`, the group frames and the services' colours; returns
// the lower right corner of the content.
Point flowOfGrids(const ArchitectureDiagram& diagram,
                  const std::unordered_map<std::string, std::vector<std::size_t>>& membersOf,
                  const std::vector<int>& parentOf, const std::vector<const Service*>& ungrouped,
                  double margin, double padding, double gap, const TextMeasurer& measure,
                  std::unordered_map<std::string, Rect>& frames, std::vector<int>& colorOf,
                  std::vector<ArchitectureLayout::GroupBox>& groups) {
    const std::size_t groupCount = diagram.groups.size();
    std::vector<std::vector<const Service*>> members(groupCount);
    std::vector<std::vector<std::size_t>> inside(groupCount);
    for (std::size_t g = 0; g < groupCount; ++g) {
        if (const auto found = membersOf.find(parsing::keyOf(diagram.groups[g].id));
            found != membersOf.end())
            for (const std::size_t s : found->second) {
                members[g].push_back(&diagram.services[s]);
                colorOf[s] = static_cast<int>(g);
            }
        if (parentOf[g] >= 0)
            inside[static_cast<std::size_t>(parentOf[g])].push_back(g);
    }
    // Each group's size: its grid, and below it the groups inside it in a row.
    std::vector<Size> sizes(groupCount);
    const auto size = [&](const auto& self, std::size_t g) -> Size {
        const Grid sized = gridPlace(members[g], 0, 0, gap, measure);
        double rowWidth = 0;
        double rowHeight = 0;
        for (const std::size_t h : inside[g]) {
            const Size child = self(self, h);
            rowWidth += (rowWidth > 0 ? gap : 0) + child.width;
            rowHeight = std::max(rowHeight, child.height);
        }
        const double below = inside[g].empty() ? 0 : (sized.height > 0 ? gap : 0) + rowHeight;
        sizes[g] = {
            2 * padding +
                std::max(
                    {sized.width, rowWidth,
                     titleRowWidth(diagram.groups[g].label, diagram.groups[g].icon, measure) + 20}),
            2 * padding + kTitleBand + sized.height + below};
        return sizes[g];
    };
    std::vector<std::optional<ArchitectureLayout::GroupBox>> boxes(groupCount);
    const auto place = [&](const auto& self, std::size_t g, Point at) -> void {
        const Grid placed =
            gridPlace(members[g], at.x + padding, at.y + padding + kTitleBand, gap, measure);
        for (const auto& [key, frame] : placed.frames)
            frames[key] = frame;
        Point next{at.x + padding,
                   at.y + padding + kTitleBand + placed.height + (placed.height > 0 ? gap : 0)};
        for (const std::size_t h : inside[g]) {
            self(self, h, next);
            next.x += sizes[h].width + gap;
        }
        const auto& group = diagram.groups[g];
        boxes[g] = ArchitectureLayout::GroupBox{{at.x, at.y, sizes[g].width, sizes[g].height},
                                                {at.x + padding, at.y + kTitleDrop},
                                                group.label,
                                                group.icon,
                                                static_cast<int>(g)};
    };
    Flow flow{margin, gap, margin, margin, 0, margin};
    for (std::size_t g = 0; g < groupCount; ++g) {
        if (parentOf[g] >= 0)
            continue;
        const Size sized = size(size, g);
        const Point at = flow.place(sized.width);
        place(place, g, at);
        flow.x += sized.width + gap;
        flow.rowHeight = std::max(flow.rowHeight, sized.height);
        flow.right = std::max(flow.right, at.x + sized.width);
    }
    for (auto& box : boxes)
        groups.push_back(std::move(*box));
    if (!ungrouped.empty()) {
        const Grid sized = gridPlace(ungrouped, 0, 0, gap, measure);
        const Point at = flow.place(sized.width);
        for (auto& [key, frame] :
             gridPlace(ungrouped, at.x, at.y + kTitleBand, gap, measure).frames)
            frames[key] = frame;
        flow.x += sized.width + gap;
        flow.rowHeight = std::max(flow.rowHeight, sized.height + kTitleBand);
        flow.right = std::max(flow.right, at.x + sized.width);
    }
    return {flow.right, flow.y + flow.rowHeight};
}

// The clean-ups before take points less than half a point apart as lying on one line, so a
// route through lines that close together (a spread port beside a box's clearance, say) can
// keep a piece a little off level or upright. Each such piece is squared: its far point takes
// the near one's coordinate across it, the last piece's near point the port's, so the ports
// stay where they are unless the route is one piece, whose end then slides along its side.
void squareUp(Route& route) {
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        Point& a = route[k];
        Point& b = route[k + 1];
        if (a.x == b.x || a.y == b.y)
            continue;
        const bool upright = std::abs(b.x - a.x) < std::abs(b.y - a.y);
        const bool lastPiece = k + 2 == route.size();
        Point& moved = lastPiece && k > 0 ? a : b;
        const Point& kept = &moved == &a ? b : a;
        (upright ? moved.x : moved.y) = upright ? kept.x : kept.y;
    }
}

ArchitectureLayout layoutWithRouter(const ArchitectureDiagram& diagram, const TextMeasurer& measure,
                                    const DiagramSpacing& spacing, std::size_t* statesExpanded) {
    const double padding = 16 * spacing.scale;
    const double margin = spacing.resolvedMargin(16);
    // Boxes stand far enough apart for the widest edge label to lie between them, clear of
    // both edges' stubs.
    double widestLabel = 0;
    for (const auto& edge : diagram.edges)
        if (!edge.label.empty())
            widestLabel = std::max(widestLabel, measure(edge.label, kEdgeLabelSize).width);
    const double gap =
        std::max(spacing.resolvedNodeGap(30), widestLabel > 0 ? widestLabel + 2 * (kStub + 6) : 0);
    ArchitectureLayout result;

    std::unordered_map<std::string, Rect> frames;
    std::vector<int> colorOf(diagram.services.size(), static_cast<int>(diagram.groups.size()));
    std::unordered_map<std::string, std::size_t> groupKeys;  // to the first group of the key
    for (std::size_t g = 0; g < diagram.groups.size(); ++g)
        groupKeys.try_emplace(parsing::keyOf(diagram.groups[g].id), g);
    std::vector<std::string> serviceGroupKeys;
    serviceGroupKeys.reserve(diagram.services.size());
    for (const auto& service : diagram.services)
        serviceGroupKeys.push_back(service.group ? parsing::keyOf(*service.group) : std::string());
    // Members of each distinct group key, in service order.
    std::unordered_map<std::string, std::vector<std::size_t>> membersOf;
    std::vector<const Service*> ungrouped;
    for (std::size_t s = 0; s < diagram.services.size(); ++s) {
        if (diagram.services[s].group && groupKeys.contains(serviceGroupKeys[s]))
            membersOf[serviceGroupKeys[s]].push_back(s);
        else
            ungrouped.push_back(&diagram.services[s]);
    }

    std::vector<int> groupOf(diagram.services.size(), -1);
    for (std::size_t s = 0; s < diagram.services.size(); ++s) {
        const auto found = groupKeys.find(serviceGroupKeys[s]);
        if (diagram.services[s].group && found != groupKeys.end())
            groupOf[s] = static_cast<int>(found->second);
    }
    // The group holding each group ("group a in b"), -1 for none; a group that would end up
    // inside itself holds in none.
    std::vector<int> parentOf(diagram.groups.size(), -1);
    for (std::size_t g = 0; g < diagram.groups.size(); ++g)
        if (const auto& parent = diagram.groups[g].parent)
            if (const auto found = groupKeys.find(parsing::keyOf(*parent));
                found != groupKeys.end() && found->second != g)
                parentOf[g] = static_cast<int>(found->second);
    for (std::size_t g = 0; g < parentOf.size(); ++g) {
        int at = parentOf[g];
        for (std::size_t steps = 0; at >= 0 && at != static_cast<int>(g) && steps < parentOf.size();
             ++steps)
            at = parentOf[static_cast<std::size_t>(at)];
        if (at == static_cast<int>(g))
            parentOf[g] = -1;
    }
    // Each group key once: a repeated group id would give two frames over one block.
    const bool distinctGroups = groupKeys.size() == diagram.groups.size();
    const auto cells =
        distinctGroups ? architecture::cellsFromSides(diagram, groupOf, parentOf) : std::nullopt;
    Point contentEnd;
    if (cells) {
        for (std::size_t s = 0; s < diagram.services.size(); ++s)
            if (groupOf[s] >= 0)
                colorOf[s] = groupOf[s];
        contentEnd = placeInCells(diagram, *cells, groupOf, parentOf, margin, padding, gap, measure,
                                  frames, result.groups);
    } else {
        contentEnd = flowOfGrids(diagram, membersOf, parentOf, ungrouped, margin, padding, gap,
                                 measure, frames, colorOf, result.groups);
    }
    for (std::size_t s = 0; s < diagram.services.size(); ++s) {
        const auto& service = diagram.services[s];
        const auto frame = frames.find(parsing::keyOf(service.id));
        if (frame == frames.end())
            continue;
        result.services.push_back({frame->second, service.label, service.icon, service.isJunction,
                                   colorOf[s], wrappedName(service, frame->second.width, measure)});
    }

    // The group titles, with a little room around them: no edge runs through one, and no
    // edge label lies on one.
    std::vector<Rect> titles;
    for (const auto& group : result.groups)
        if (!group.label.empty())
            titles.push_back(
                architecture::titleFrame(group, measure).outset(kTitleClearance, kTitleClearance));
    std::vector<Rect> obstacles;
    obstacles.reserve(frames.size() + titles.size());
    for (const auto& [key, frame] : frames)
        obstacles.push_back(frame.outset(kClearance, kClearance));
    obstacles.insert(obstacles.end(), titles.begin(), titles.end());
    std::vector<Rect> boxes;
    boxes.reserve(frames.size());
    for (const auto& [key, frame] : frames)
        boxes.push_back(frame);
    std::vector<Rect> labels = titles;  // and the edge labels placed so far, with margins
    architecture::GridRouter router(std::move(obstacles));
    std::vector<std::optional<EdgeEnds>> ends(diagram.edges.size());
    for (std::size_t e = 0; e < diagram.edges.size(); ++e) {
        const auto& edge = diagram.edges[e];
        const auto a = frames.find(parsing::keyOf(edge.from));
        const auto b = frames.find(parsing::keyOf(edge.to));
        if (a == frames.end() || b == frames.end())
            continue;
        const Side fromSide = edge.fromSide.value_or(facingSide(a->second, b->second));
        const Side toSide = edge.toSide.value_or(facingSide(b->second, a->second));
        ends[e] = EdgeEnds{&a->second,
                           &b->second,
                           fromSide,
                           toSide,
                           port(a->second, fromSide),
                           port(b->second, toSide)};
    }
    std::vector<const Rect*> junctions;
    for (const auto& service : diagram.services)
        if (service.isJunction)
            if (const auto frame = frames.find(parsing::keyOf(service.id)); frame != frames.end())
                junctions.push_back(&frame->second);
    spreadPorts(ends, junctions);
    std::vector<architecture::RouteEnds> drawnEnds;  // one per laid edge
    for (std::size_t e = 0; e < diagram.edges.size(); ++e) {
        if (!ends[e])
            continue;
        const auto& edge = diagram.edges[e];
        const Side fromSide = ends[e]->fromSide;
        const Side toSide = ends[e]->toSide;
        const Point startPort = ends[e]->fromPort;
        const Point endPort = ends[e]->toPort;
        const Point startStub = stub(startPort, fromSide);
        const Point endStub = stub(endPort, toSide);
        Route points{startPort};
        const auto path = router.route(startStub, endStub);
        if (path && path->size() >= 2) {
            points.insert(points.end(), path->begin(), path->end());
        } else {
            const bool sideways = fromSide == Side::left || fromSide == Side::right;
            const Point corner =
                sideways ? Point{endStub.x, startStub.y} : Point{startStub.x, endStub.y};
            points.insert(points.end(), {startStub, corner, endStub});
        }
        points.push_back(endPort);
        result.edges.push_back({simplifyCollinear(points),
                                edge.arrowAtTo || (edge.arrow && !edge.arrowAtFrom),
                                edge.arrowAtFrom,
                                edge.label,
                                {}});
        drawnEnds.push_back({ends[e]->from, ends[e]->to, startPort, startStub, endPort, endStub});
    }
    // Routes found one by one take the same grid lines: where two run on one line, one moves
    // off it, around the services, and a route still sharing a stretch with another is
    // searched again, off the others' lines.
    if (result.edges.size() > 1) {
        std::vector<Route> routes;
        routes.reserve(result.edges.size());
        for (auto& edge : result.edges)
            routes.push_back(std::move(edge.points));
        std::vector<Rect> serviceFrames;
        serviceFrames.reserve(result.services.size());
        for (const auto& service : result.services)
            serviceFrames.push_back(service.frame);
        serviceFrames.insert(serviceFrames.end(), titles.begin(), titles.end());
        // A run pushed off another keeps off the stub in front of each arrowhead, which is
        // kept as a frame of its own route's end.
        for (std::size_t e = 0; e < result.edges.size(); ++e) {
            const auto& ends = drawnEnds[e];
            if (result.edges[e].arrow)
                serviceFrames.push_back(stubRoom(ends.toPort, ends.toStub));
            if (result.edges[e].arrowAtStart)
                serviceFrames.push_back(stubRoom(ends.fromPort, ends.fromStub));
        }
        separateRuns(routes, true, kRunGap, serviceFrames);
        separateRuns(routes, false, kRunGap, serviceFrames);
        architecture::keepRoutesApart(routes, drawnEnds, router);
        for (std::size_t e = 0; e < routes.size(); ++e)
            result.edges[e].points = std::move(routes[e]);
    }
    for (auto& laid : result.edges)
        squareUp(laid.points);
    if (statesExpanded)
        *statesExpanded = router.statesExpanded();
    for (auto& laid : result.edges) {
        if (laid.label.empty())
            continue;
        const Size size = measure(laid.label, kEdgeLabelSize);
        laid.labelCenter = labelCenterOnRoute(laid.points, size, boxes, labels);
        labels.push_back(Rect::centeredAt(laid.labelCenter, size).outset(3, 3));
    }

    result.size = {std::clamp(margin + contentEnd.x, 140.0, kMaxSurface),
                   std::clamp(margin + contentEnd.y, 100.0, kMaxSurface)};
    holdLabels(result, measure, margin);
    return result;
}

}  // namespace

namespace architecture {

Rect titleFrame(const ArchitectureLayout::GroupBox& group, const TextMeasurer& measure) {
    if (group.label.empty())
        return {group.titleOrigin.x, group.titleOrigin.y, 0, 0};
    const Size label = measure.semibold(group.label, kGroupTitleSize);
    return {group.titleOrigin.x, group.titleOrigin.y - label.height / 2,
            titleRowWidth(group.label, group.icon, measure), label.height};
}

std::vector<std::string> nameLines(const ArchitectureLayout::ServiceBox& service) {
    if (service.labelLines.empty())
        return {service.label};
    return service.labelLines;
}

std::vector<Point> labelLineCenters(const ArchitectureLayout::ServiceBox& service) {
    const std::size_t count = nameLines(service).size();
    const Rect& f = service.frame;
    const double middle = f.midY() - (service.icon.empty() ? 0 : 5);
    std::vector<Point> centers;
    for (std::size_t i = 0; i < count; ++i)
        centers.push_back(
            {f.midX(), middle + kNameLinePitch *
                                    (static_cast<double>(i) - static_cast<double>(count - 1) / 2)});
    return centers;
}

}  // namespace architecture

ArchitectureLayout layout(const ArchitectureDiagram& diagram, const TextMeasurer& measure,
                          const DiagramSpacing& spacing) {
    return layoutWithRouter(diagram, measure, spacing, nullptr);
}

namespace architecture {

ArchitectureLayout layoutCountingStates(const ArchitectureDiagram& diagram,
                                        const TextMeasurer& measure, const DiagramSpacing& spacing,
                                        std::size_t& statesExpanded) {
    return layoutWithRouter(diagram, measure, spacing, &statesExpanded);
}

}  // namespace architecture

}  // namespace coralith::DiagramLayoutEngine
