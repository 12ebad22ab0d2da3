#include "coralith/layout/graphs/architecture_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "coralith/layout/graphs/architecture_routing.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

using Side = ArchitectureDiagram::Side;
using Service = ArchitectureDiagram::Service;

constexpr double kServiceFontSize = 12;
constexpr double kGroupFontSize = 10.5;
constexpr double kCellHeight = 54;
constexpr double kJunction = 16;
constexpr double kTitleBand = 22;
constexpr double kTitleDrop = 14;
constexpr double kFlowWidth = 780;
constexpr double kStub = 10;
constexpr double kClearance = 9;
constexpr double kMaxSurface = 3900;

struct Grid {
    std::vector<std::pair<std::string, Rect>> frames;  // by service id key, in service order
    double width = 0;
    double height = 0;
};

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
        widths[i] =
            services[i]->isJunction
                ? kJunction
                : std::clamp(measure(services[i]->label, kServiceFontSize).width + 22, 68.0, 168.0);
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

ArchitectureLayout layoutWithRouter(const ArchitectureDiagram& diagram, const TextMeasurer& measure,
                                    const DiagramSpacing& spacing, std::size_t* statesExpanded) {
    const double padding = 16 * spacing.scale;
    const double margin = spacing.resolvedMargin(16);
    const double gap = spacing.resolvedNodeGap(30);
    ArchitectureLayout result;

    std::unordered_map<std::string, Rect> frames;
    std::vector<int> colorOf(diagram.services.size(), static_cast<int>(diagram.groups.size()));
    std::unordered_map<std::string, std::size_t> groupKeys;
    for (const auto& group : diagram.groups)
        groupKeys.try_emplace(parsing::keyOf(group.id), 0);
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

    Flow flow{margin, gap, margin, margin, 0, margin};
    for (std::size_t g = 0; g < diagram.groups.size(); ++g) {
        const auto& group = diagram.groups[g];
        const auto found = membersOf.find(parsing::keyOf(group.id));
        std::vector<const Service*> members;
        if (found != membersOf.end())
            for (const std::size_t s : found->second) {
                members.push_back(&diagram.services[s]);
                colorOf[s] = static_cast<int>(g);
            }
        const Grid sized = gridPlace(members, 0, 0, gap, measure);
        const double width =
            2 * padding + std::max(sized.width, measure(group.label, kGroupFontSize).width + 20);
        const double height = 2 * padding + kTitleBand + sized.height;
        const Point at = flow.place(width);
        for (auto& [key, frame] :
             gridPlace(members, at.x + padding, at.y + padding + kTitleBand, gap, measure).frames)
            frames[key] = frame;
        result.groups.push_back({{at.x, at.y, width, height},
                                 {at.x + padding, at.y + kTitleDrop},
                                 group.label,
                                 group.icon,
                                 static_cast<int>(g)});
        flow.x += width + gap;
        flow.rowHeight = std::max(flow.rowHeight, height);
        flow.right = std::max(flow.right, at.x + width);
    }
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

    for (std::size_t s = 0; s < diagram.services.size(); ++s) {
        const auto& service = diagram.services[s];
        const auto frame = frames.find(parsing::keyOf(service.id));
        if (frame == frames.end())
            continue;
        result.services.push_back(
            {frame->second, service.label, service.icon, service.isJunction, colorOf[s]});
    }

    std::vector<Rect> obstacles;
    obstacles.reserve(frames.size());
    for (const auto& [key, frame] : frames)
        obstacles.push_back(frame.outset(kClearance, kClearance));
    architecture::GridRouter router(std::move(obstacles));
    for (const auto& edge : diagram.edges) {
        const auto a = frames.find(parsing::keyOf(edge.from));
        const auto b = frames.find(parsing::keyOf(edge.to));
        if (a == frames.end() || b == frames.end())
            continue;
        const Side fromSide = edge.fromSide.value_or(facingSide(a->second, b->second));
        const Side toSide = edge.toSide.value_or(facingSide(b->second, a->second));
        const Point startPort = port(a->second, fromSide);
        const Point endPort = port(b->second, toSide);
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
        result.edges.push_back({simplifyCollinear(points), edge.arrow});
    }
    if (statesExpanded)
        *statesExpanded = router.statesExpanded();

    result.size = {std::clamp(margin + flow.right, 140.0, kMaxSurface),
                   std::clamp(margin + flow.y + flow.rowHeight, 100.0, kMaxSurface)};
    return result;
}

}  // namespace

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
