#include "coralith/layout/layered/label_room_across.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/frames_along.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/layered/label_room.h"
#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// A label's plate stands this far from its own line beside it, as the placement sets it, and
// at least this far from the next line on its other side, so as not to seem to name that one.
constexpr double kBeside = 6;
constexpr double kClearOfNext = 8;
// Openings kept at most, one label at a time.
constexpr int kOpenings = 4;

// The drawing turned over its diagonal: a left-right chart is looked at as a top-down one.
Point turned(Point p) {
    return {p.y, p.x};
}
Rect turned(const Rect& r) {
    return {r.y, r.x, r.height, r.width};
}
void turn(FlowchartLayout& laid) {
    laid.size = {laid.size.height, laid.size.width};
    for (auto& node : laid.nodes)
        node.frame = turned(node.frame);
    for (auto& box : laid.containers)
        box.frame = turned(box.frame);
    for (auto& edge : laid.edges) {
        edge.start = turned(edge.start);
        edge.end = turned(edge.end);
        for (Point& p : edge.points)
            p = turned(p);
        if (edge.labelPoint)
            edge.labelPoint = turned(*edge.labelPoint);
    }
}

// Where a box's title stands in the drawing as it is looked at, turned where the chart is.
class TitlePlaces {
  public:
    TitlePlaces(const TextMeasurer& measure, bool horizontal)
        : measure_(measure), horizontal_(horizontal) {}
    Rect of(const FlowchartLayout::Container& box) const {
        if (!horizontal_)
            return containerTitleFrame(box, measure_);
        FlowchartLayout::Container upright = box;
        upright.frame = turned(box.frame);
        return turned(containerTitleFrame(upright, measure_));
    }

  private:
    const TextMeasurer& measure_;
    bool horizontal_;
};

// What the cuts look at besides the lines and nodes: the boxes' titles, and the plate of each
// edge's label as the drawing is looked at (empty where it has none).
struct Drawn {
    TitlePlaces titles;
    std::vector<Size> plates;
};

// The gap between `plate` and the stretch a–b.
double gapBetween(const Rect& plate, Point a, Point b) {
    const double dx =
        std::max({std::min(a.x, b.x) - plate.maxX(), plate.minX() - std::max(a.x, b.x), 0.0});
    const double dy =
        std::max({std::min(a.y, b.y) - plate.maxY(), plate.minY() - std::max(a.y, b.y), 0.0});
    return std::hypot(dx, dy);
}

// How many stretches of lines enter `r`.
std::size_t stretchesInto(const std::vector<FlowchartLayout::PlacedEdge>& edges, const Rect& r) {
    std::size_t count = 0;
    for (const auto& edge : edges)
        for (std::size_t k = 1; k < edge.points.size(); ++k)
            count += segmentEnters(edge.points[k - 1], edge.points[k], r, 0) ? 1 : 0;
    return count;
}

// Whether a node of this shape may grow across the flow, its ends staying on its outline.
bool mayGrow(Flowchart::NodeShape shape) {
    using Shape = Flowchart::NodeShape;
    return shape == Shape::rectangle || shape == Shape::rounded || shape == Shape::subroutine;
}

// Whether a label's plate, of size `plate`, lies within a placement's gap of its own line.
bool standsByOwnLine(const FlowchartLayout::PlacedEdge& edge, Size plate) {
    const Rect at = Rect::centeredAt(*edge.labelPoint, plate);
    for (std::size_t k = 1; k < edge.points.size(); ++k)
        if (gapBetween(at, edge.points[k - 1], edge.points[k]) <= kBeside + 1)
            return true;
    return false;
}

// The nodes each edge starts and ends on, -1 where it is none (a box's side): the first node
// whose outline holds the end within a point and a half. The nodes are filed down the drawing,
// so each end looks only at those level with it.
using EndNodes = std::vector<std::pair<int, int>>;
EndNodes endNodesOf(const FlowchartLayout& laid) {
    std::vector<Rect> frames;
    frames.reserve(laid.nodes.size());
    for (const auto& node : laid.nodes)
        frames.push_back(node.frame.outset(1.5, 1.5));
    const FramesAlong along(frames, false);
    const auto nodeAt = [&](Point p) {
        int first = -1;
        along.any(p.y, p.y, [&](std::size_t n) {
            const Rect& f = frames[n];
            if (p.x >= f.minX() && p.x <= f.maxX() && p.y >= f.minY() && p.y <= f.maxY() &&
                (first < 0 || static_cast<int>(n) < first))
                first = static_cast<int>(n);
            return false;
        });
        return first;
    };
    EndNodes ends;
    ends.reserve(laid.edges.size());
    for (const auto& edge : laid.edges)
        ends.emplace_back(edge.points.empty() ? -1 : nodeAt(edge.points.front()),
                          edge.points.empty() ? -1 : nodeAt(edge.points.back()));
    return ends;
}

double distanceTo(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The room across the flow beside a run of a label's own line, at the label's height: where
// the run lies, and the nearest line or node on either side of it.
struct Room {
    double own = 0;
    double left = -std::numeric_limits<double>::infinity();
    double right = std::numeric_limits<double>::infinity();
};

// `top`–`bottom`: the label's stretch along the flow; `near`: where across it its own run was.
std::optional<Room> roomBeside(const FlowchartLayout& laid, std::size_t own, double top,
                               double bottom, double near) {
    const auto overlaps = [&](double a, double b) {
        return std::min(bottom, std::max(a, b)) - std::max(top, std::min(a, b)) > 1;
    };
    const Route& route = laid.edges[own].points;
    std::optional<double> x;
    for (std::size_t k = 1; k < route.size(); ++k)
        if (std::abs(route[k].x - route[k - 1].x) < 0.5 && overlaps(route[k - 1].y, route[k].y) &&
            (!x || std::abs(route[k].x - near) < std::abs(*x - near)))
            x = route[k].x;
    if (!x)
        return std::nullopt;
    Room room{*x};
    const auto block = [&](double lo, double hi) {
        if (lo > room.own + 0.5)
            room.right = std::min(room.right, lo);
        else if (hi < room.own - 0.5)
            room.left = std::max(room.left, hi);
    };
    for (std::size_t e = 0; e < laid.edges.size(); ++e) {
        if (e == own)
            continue;
        const Route& other = laid.edges[e].points;
        for (std::size_t k = 1; k < other.size(); ++k)
            if (overlaps(other[k - 1].y, other[k].y) ||
                (std::abs(other[k].y - other[k - 1].y) < 0.5 && other[k].y > top &&
                 other[k].y < bottom))
                block(std::min(other[k - 1].x, other[k].x), std::max(other[k - 1].x, other[k].x));
    }
    for (const auto& node : laid.nodes)
        if (overlaps(node.frame.minY(), node.frame.maxY()))
            block(node.frame.minX(), node.frame.maxX());
    return room;
}

// The drawing opened by `by` past the cut `x0` along the flow, and how many nodes grew; none
// where a line would fold back or slant.
std::optional<std::pair<FlowchartLayout, int>> opened(const FlowchartLayout& laid,
                                                      const EndNodes& ends, double x0, double by,
                                                      const Drawn& drawn) {
    const auto past = [&](double x) { return x > x0 ? by : 0.0; };
    enum class Goes { stays, moves, grows };
    std::vector<Goes> goes(laid.nodes.size(), Goes::stays);
    std::vector<std::pair<bool, bool>> sides(laid.nodes.size());  // ends before, past the cut
    for (std::size_t e = 0; e < laid.edges.size(); ++e) {
        const Route& route = laid.edges[e].points;
        if (route.empty())
            continue;
        for (const auto& [n, p] :
             {std::pair{ends[e].first, route.front()}, std::pair{ends[e].second, route.back()}})
            if (n >= 0)
                (p.x > x0 ? sides[static_cast<std::size_t>(n)].second
                          : sides[static_cast<std::size_t>(n)].first) = true;
    }
    int grown = 0;
    for (std::size_t n = 0; n < laid.nodes.size(); ++n) {
        const Rect& f = laid.nodes[n].frame;
        const auto [before, after] = sides[n];
        if (f.maxX() <= x0)
            goes[n] = Goes::stays;
        else if (f.minX() >= x0)
            goes[n] = Goes::moves;
        else if (before && after)
            goes[n] = Goes::grows;
        else if (before != after)
            goes[n] = after ? Goes::moves : Goes::stays;
        else
            goes[n] = f.center().x > x0 ? Goes::moves : Goes::stays;
        if (goes[n] == Goes::grows && !mayGrow(laid.nodes[n].shape))
            return std::nullopt;
        grown += goes[n] == Goes::grows ? 1 : 0;
    }
    FlowchartLayout out = laid;
    for (std::size_t n = 0; n < out.nodes.size(); ++n) {
        Rect& f = out.nodes[n].frame;
        if (goes[n] == Goes::moves)
            f = f.offsetBy(by, 0);
        else if (goes[n] == Goes::grows)
            f.width += by;
    }
    const auto endShift = [&](int n, Point p) {
        if (n < 0 || goes[static_cast<std::size_t>(n)] == Goes::grows)
            return past(p.x);
        return goes[static_cast<std::size_t>(n)] == Goes::moves ? by : 0.0;
    };
    // How far each point of each line moves.
    std::vector<std::vector<double>> shifts(out.edges.size());
    for (std::size_t e = 0; e < out.edges.size(); ++e) {
        auto& edge = out.edges[e];
        Route& route = edge.points;
        if (route.empty())
            continue;
        std::vector<double>& shift = shifts[e];
        const std::size_t last = route.size() - 1;
        // The first and the last run along the flow go with the nodes they leave and reach.
        std::size_t firstRunEnd = 0;
        while (firstRunEnd < last && std::abs(route[firstRunEnd + 1].x - route[0].x) < 0.5)
            ++firstRunEnd;
        std::size_t lastRunStart = last;
        while (lastRunStart > 0 && std::abs(route[lastRunStart - 1].x - route[last].x) < 0.5)
            --lastRunStart;
        const double startShift = endShift(ends[e].first, route.front());
        const double endShiftBy = endShift(ends[e].second, route.back());
        shift.assign(route.size(), 0);
        for (std::size_t k = 0; k <= last; ++k)
            shift[k] = k <= firstRunEnd    ? startShift
                       : k >= lastRunStart ? endShiftBy
                                           : past(route[k].x);
        if (firstRunEnd >= lastRunStart && startShift != endShiftBy)
            return std::nullopt;
        // A loop goes whole with its node, and a growing node's loop must not reach over the cut.
        if (const int n = ends[e].first; n >= 0 && n == ends[e].second) {
            const bool over =
                std::any_of(route.begin(), route.end(), [&](Point p) { return p.x > x0; }) &&
                std::any_of(route.begin(), route.end(), [&](Point p) { return p.x <= x0; });
            if (goes[static_cast<std::size_t>(n)] == Goes::grows && over)
                return std::nullopt;
            shift.assign(route.size(), goes[static_cast<std::size_t>(n)] == Goes::moves
                                           ? by
                                           : past(route.front().x));
        }
        for (std::size_t k = 1; k <= last; ++k) {
            const double before = route[k].x - route[k - 1].x;
            const double after = before + shift[k] - shift[k - 1];
            if (std::abs(before) < 0.5 ? shift[k] != shift[k - 1] : before * after <= 0)
                return std::nullopt;
        }
        // A label goes as the stretch of its line nearest to its plate, of equally near ones
        // the one nearest to its centre.
        if (edge.labelPoint && route.size() >= 2) {
            const Rect plate = Rect::centeredAt(*edge.labelPoint, drawn.plates[e]);
            std::size_t nearest = 1;
            std::pair<double, double> best{std::numeric_limits<double>::infinity(), 0};
            for (std::size_t k = 1; k <= last; ++k) {
                const std::pair<double, double> d{
                    std::round(gapBetween(plate, route[k - 1], route[k])),
                    distanceTo(*edge.labelPoint, route[k - 1], route[k])};
                if (d < best) {
                    best = d;
                    nearest = k;
                }
            }
            edge.labelPoint->x +=
                shift[nearest] == shift[nearest - 1] ? shift[nearest] : past(edge.labelPoint->x);
        }
        for (std::size_t k = 0; k <= last; ++k)
            route[k].x += shift[k];
        edge.start = route.front();
        edge.end = route.back();
    }
    // A box across the cut moves with what it holds where all of that moves, and grows where
    // some of it moves and some stays; the ends of lines on its outline count as held.
    for (std::size_t b = 0; b < out.containers.size(); ++b) {
        Rect& frame = out.containers[b].frame;
        if (frame.maxX() <= x0)
            continue;
        const Rect around = laid.containers[b].frame.outset(0.5, 0.5);
        const auto holds = [&](Point p) {
            return p.x >= around.minX() && p.x <= around.maxX() && p.y >= around.minY() &&
                   p.y <= around.maxY();
        };
        bool moves = frame.minX() >= x0;
        bool stays = false;
        for (std::size_t n = 0; n < laid.nodes.size(); ++n) {
            if (!holds(laid.nodes[n].frame.center()))
                continue;
            moves = moves || goes[n] != Goes::stays;
            stays = stays || goes[n] != Goes::moves;
        }
        for (std::size_t e = 0; e < laid.edges.size(); ++e) {
            for (std::size_t k = 0; k < laid.edges[e].points.size(); ++k) {
                if (!holds(laid.edges[e].points[k]))
                    continue;
                moves = moves || shifts[e][k] > 0;
                stays = stays || shifts[e][k] == 0;
            }
        }
        if (moves && !stays)
            frame = frame.offsetBy(by, 0);
        else if (moves)
            frame.width += by;
    }
    // A moved or grown box's title keeps off the lines as it did.
    for (std::size_t b = 0; b < out.containers.size(); ++b) {
        const auto& box = out.containers[b];
        if (!box.label.empty() && box.frame != laid.containers[b].frame &&
            stretchesInto(out.edges, drawn.titles.of(box)) >
                stretchesInto(laid.edges, drawn.titles.of(laid.containers[b])))
            return std::nullopt;
    }
    out.size.width += by;
    return std::pair{std::move(out), grown};
}

// The nodes across the cut `x0`.
int nodesAcross(const FlowchartLayout& laid, double x0) {
    return static_cast<int>(std::count_if(laid.nodes.begin(), laid.nodes.end(), [&](const auto& n) {
        return n.frame.minX() < x0 && n.frame.maxX() > x0;
    }));
}

// The drawing cut past `lo` and before `hi` and opened by `by` there, where the fewest nodes
// grow and then the fewest stand across the cut, so that the label of `own` on its stretch
// `top`–`bottom` gets at least `need` from its own run, at `ownAt` before, to the next thing on
// the side the cut lies (past it: `past`); none where no cut does it.
std::optional<FlowchartLayout> cutOpen(const FlowchartLayout& laid, const EndNodes& ends,
                                       std::size_t own, double top, double bottom, double ownAt,
                                       bool past, double lo, double hi, double by, double need,
                                       const Drawn& drawn) {
    // Cuts between any two of the places where something begins or ends across the flow.
    std::vector<double> marks{lo, hi};
    const auto mark = [&](double x) {
        if (x > lo && x < hi)
            marks.push_back(x);
    };
    for (const auto& node : laid.nodes) {
        mark(node.frame.minX());
        mark(node.frame.maxX());
    }
    for (const auto& edge : laid.edges)
        for (const Point p : edge.points)
            mark(p.x);
    std::sort(marks.begin(), marks.end());
    std::optional<FlowchartLayout> best;
    std::pair<int, int> bestCost{std::numeric_limits<int>::max(), 0};
    const double ownAfter = ownAt + (past ? 0 : by);
    for (std::size_t k = 1; k < marks.size(); ++k) {
        if (marks[k] - marks[k - 1] < 1)
            continue;
        const double x0 = (marks[k - 1] + marks[k]) / 2;
        const std::pair<int, int> across{0, nodesAcross(laid, x0)};
        if (best && bestCost.first == 0 && across >= bestCost)
            continue;
        auto candidate = opened(laid, ends, x0, by, drawn);
        if (!candidate)
            continue;
        const std::pair<int, int> cost{candidate->second, across.second};
        if (cost >= bestCost)
            continue;
        const std::optional<Room> after = roomBeside(candidate->first, own, top, bottom, ownAfter);
        if (!after || std::abs(after->own - ownAfter) > 0.5 ||
            (past ? after->right - after->own : after->own - after->left) < need - 0.5)
            continue;
        bestCost = cost;
        best = std::move(candidate->first);
    }
    return best;
}

// The drawings opened round the label of `own`, whose plate is `plate`, so that it fits beside
// its own run on one side or on it, each as far as cuts give it, the least opened first.
std::vector<FlowchartLayout> openedFor(const FlowchartLayout& laid, const EndNodes& ends,
                                       std::size_t own, const Rect& plate, const Drawn& drawn) {
    const double top = plate.minY();
    const double bottom = plate.maxY();
    const std::optional<Room> room = roomBeside(laid, own, top, bottom, plate.center().x);
    if (!room)
        return {};
    // What each way of standing needs before and past its own run.
    struct Way {
        double before, after;
    };
    const double beside = kBeside + plate.width + kClearOfNext;
    const double half = plate.width / 2 + kClearOfNext;
    Way ways[] = {{0, beside}, {beside, 0}, {half, half}};
    const auto missing = [&](const Way& way) {
        return std::max(0.0, way.before - (room->own - room->left)) +
               std::max(0.0, way.after - (room->right - room->own));
    };
    std::sort(std::begin(ways), std::end(ways),
              [&](const Way& a, const Way& b) { return missing(a) < missing(b); });
    std::vector<FlowchartLayout> found;
    for (const Way& way : ways) {
        if (const double shortBy = missing(way); shortBy <= 0 || !std::isfinite(shortBy))
            continue;
        std::optional<FlowchartLayout> opening = laid;
        const double ownAt = room->own;
        const double after = way.after - (room->right - room->own);
        if (after > 0) {
            opening = cutOpen(*opening, ends, own, top, bottom, ownAt, true, room->own, room->right,
                              after, way.after, drawn);
        }
        const double before = way.before - (room->own - room->left);
        if (opening && before > 0) {
            const EndNodes endsNow = after > 0 ? endNodesOf(*opening) : ends;
            opening = cutOpen(*opening, endsNow, own, top, bottom, ownAt, false, room->left,
                              room->own, before, way.before, drawn);
        }
        if (opening)
            found.push_back(std::move(*opening));
    }
    return found;
}

}  // namespace

void openRoomAcrossForLabels(FlowchartLayout& laid, bool horizontal, const TextMeasurer& measure,
                             std::vector<std::size_t> onOtherLines) {
    std::vector<std::size_t> crowded = std::move(onOtherLines);
    if (crowded.empty())
        return;
    std::vector<std::size_t> labelled;
    for (std::size_t e = 0; e < laid.edges.size(); ++e)
        if (laid.edges[e].label && !laid.edges[e].label->empty() && laid.edges[e].labelPoint)
            labelled.push_back(e);
    if (horizontal)
        turn(laid);
    Drawn drawn{TitlePlaces(measure, horizontal), {}};
    drawn.plates.reserve(laid.edges.size());
    for (const auto& edge : laid.edges) {
        const Size plate = edge.label && !edge.label->empty()
                               ? labelPlateSize(measure(*edge.label, labelFontSize))
                               : Size{};
        drawn.plates.push_back(horizontal ? Size{plate.height, plate.width} : plate);
    }
    // Whether the drawing opened, its crowded labels placed again, leaves fewer crowded; it
    // is kept then.
    const auto keptFewer = [&](FlowchartLayout& room) {
        for (const std::size_t c : crowded)
            room.edges[c].labelPoint.reset();
        std::vector<std::optional<Point>> were;
        were.reserve(labelled.size());
        for (const std::size_t l : labelled)
            were.push_back(room.edges[l].labelPoint);
        // The placement reads the drawing the right way round.
        if (horizontal)
            turn(room);
        std::vector<Rect> frames;
        frames.reserve(room.nodes.size());
        for (const auto& node : room.nodes)
            frames.push_back(node.frame);
        room.edges = placeEdgeLabels(std::move(room.edges), frames, measure, room.containers,
                                     OtherRoutes::keptOffNearestOwn);
        std::vector<std::size_t> still = labelsOnOtherLines(room.edges, measure, labelled);
        if (horizontal)
            turn(room);
        // Every label placed anew, or moved aside for one, stands by its own line.
        bool byOwnLines = true;
        for (std::size_t k = 0; k < labelled.size() && byOwnLines; ++k) {
            const auto& edge = room.edges[labelled[k]];
            byOwnLines = edge.labelPoint && (edge.labelPoint == were[k] ||
                                             standsByOwnLine(edge, drawn.plates[labelled[k]]));
        }
        if (!byOwnLines || still.size() >= crowded.size())
            return false;
        laid = std::move(room);
        crowded = std::move(still);
        return true;
    };
    for (int opening = 0; opening < kOpenings && !crowded.empty(); ++opening) {
        const EndNodes ends = endNodesOf(laid);
        bool kept = false;
        for (std::size_t c = 0; c < crowded.size() && !kept; ++c) {
            const auto& edge = laid.edges[crowded[c]];
            const Rect plate = Rect::centeredAt(*edge.labelPoint, drawn.plates[crowded[c]]);
            for (FlowchartLayout& room : openedFor(laid, ends, crowded[c], plate, drawn))
                if ((kept = keptFewer(room)))
                    break;
        }
        if (!kept)
            break;
    }
    if (horizontal)
        turn(laid);
}

}  // namespace coralith::DiagramLayoutEngine
