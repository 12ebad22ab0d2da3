#include "coralith/layout/layered/label_placement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <tuple>
#include <utility>

#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/layout/polyline_measure.h"

namespace coralith::DiagramLayoutEngine {

namespace {

struct Run {
    bool horizontal;
    double lo;
    double hi;
    double fixed;
    std::size_t index;
};

// How far a plate kept clear of the other lines stands from them at least: a line just along
// its edge would seem to run into the text.
constexpr double kClearOfLines = 2;

// A rectangle by its edges, for the comparisons label scoring repeats many times.
struct Box {
    double minX, minY, maxX, maxY;

    static Box of(const Rect& r) { return {r.minX(), r.minY(), r.maxX(), r.maxY()}; }
    // The box a segment spans.
    static Box spanning(Point a, Point b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Whether the boxes meet, touching included.
    bool meets(const Box& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    // Whether p lies inside: on or past the minimum edges, before the maximum ones.
    bool holds(Point p) const { return p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY; }
    [[gnu::always_inline]] double overlap(const Box& o) const {
        const double w = std::min(maxX, o.maxX) - std::max(minX, o.minX);
        const double h = std::min(maxY, o.maxY) - std::max(minY, o.minY);
        return (w > 0 && h > 0) ? w * h : 0;
    }
    // The square of the distance to the nearest point of `o` (0 where they meet); never
    // more than the distance from any point of `o`.
    double distanceSquared(const Box& o) const {
        const double dx = std::max({minX - o.maxX, 0.0, o.minX - maxX});
        const double dy = std::max({minY - o.maxY, 0.0, o.minY - maxY});
        return dx * dx + dy * dy;
    }
    // The square of the distance from p (0 inside).
    double distanceSquared(Point p) const {
        const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
        const double dy = std::max({minY - p.y, 0.0, p.y - maxY});
        return dx * dx + dy * dy;
    }
};

// Boxes put in the cells of a grid they cover, so that those meeting a box are found by
// looking only at the cells it covers rather than at every box. Boxes added to the vector
// later, or changed in it, are told to the index.
class BoxIndex {
  public:
    // Over the boxes there are now.
    explicit BoxIndex(const std::vector<Box>& boxes) : boxes_(boxes), seen_(boxes.size(), 0) {
        if (boxes.empty())
            return;
        Box all = boxes.front();
        for (const Box& b : boxes)
            all = {std::min(all.minX, b.minX), std::min(all.minY, b.minY),
                   std::max(all.maxX, b.maxX), std::max(all.maxY, b.maxY)};
        cover(all, boxes.size());
        fill();
    }
    // Over boxes still to come, about `expected` of them, mostly within `area`.
    BoxIndex(const std::vector<Box>& boxes, const Box& area, std::size_t expected)
        : boxes_(boxes), seen_(boxes.size(), 0) {
        cover(area, expected);
        fill();
    }

    // Box k was appended to the vector.
    void added(std::size_t k) {
        seen_.resize(boxes_.size(), 0);
        later_.resize(columns_ * rows_);
        forEachCell(boxes_[k], [&](std::size_t c) { later_[c].push_back(k); });
    }
    // Box k of the vector, appended after the index was made, was `before` and is now what
    // the vector holds.
    void changed(std::size_t k, const Box& before) {
        forEachCell(before, [&](std::size_t c) { std::erase(later_[c], k); });
        forEachCell(boxes_[k], [&](std::size_t c) { later_[c].push_back(k); });
    }

    // The indices of the boxes that meet `box`, touching included, in increasing order.
    void meeting(const Box& box, std::vector<std::size_t>& out) const {
        out.clear();
        if (boxes_.empty())
            return;
        ++stamp_;
        forEachIn(box, [&](std::size_t k) {
            if (seen_[k] == stamp_)
                return false;
            seen_[k] = stamp_;
            if (boxes_[k].meets(box))
                out.push_back(k);
            return false;
        });
        std::sort(out.begin(), out.end());
    }

    // Whether a box overlaps `box` by more than a touch.
    bool anyOverlapping(const Box& box) const {
        return !boxes_.empty() &&
               forEachIn(box, [&](std::size_t k) { return boxes_[k].overlap(box) > 0; });
    }

  private:
    // About as many cells as `count`, never thinner than a label, over `all`.
    void cover(const Box& all, std::size_t count) {
        // A few boxes are all looked at: one cell.
        constexpr std::size_t kFew = 32;
        const auto side =
            count < kFew
                ? std::size_t{1}
                : static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
        left_ = all.minX;
        top_ = all.minY;
        cellWidth_ = std::max((all.maxX - all.minX) / static_cast<double>(side), 40.0);
        cellHeight_ = std::max((all.maxY - all.minY) / static_cast<double>(side), 40.0);
        columns_ = cell(all.maxX, left_, cellWidth_, std::numeric_limits<std::size_t>::max()) + 1;
        rows_ = cell(all.maxY, top_, cellHeight_, std::numeric_limits<std::size_t>::max()) + 1;
    }

    // The boxes there are now, in one list per cell.
    void fill() {
        first_ = GroupedLists(columns_ * rows_, [&](const auto& add) {
            for (std::size_t k = 0; k < boxes_.size(); ++k)
                forEachCell(boxes_[k],
                            [&](std::size_t c) { add(static_cast<int>(c), static_cast<int>(k)); });
        });
    }

    // Values before the grid fall in its first cell, values past it in its last.
    static std::size_t cell(double value, double start, double width, std::size_t count) {
        if (!(value > start))
            return 0;
        return std::min(static_cast<std::size_t>((value - start) / width), count - 1);
    }

    template <typename Visit>
    void forEachCell(const Box& box, Visit&& visit) const {
        const std::size_t c0 = cell(box.minX, left_, cellWidth_, columns_);
        const std::size_t c1 = cell(box.maxX, left_, cellWidth_, columns_);
        const std::size_t r0 = cell(box.minY, top_, cellHeight_, rows_);
        const std::size_t r1 = cell(box.maxY, top_, cellHeight_, rows_);
        for (std::size_t r = r0; r <= r1; ++r)
            for (std::size_t c = c0; c <= c1; ++c)
                visit(r * columns_ + c);
    }

    // Calls visit(k) for every box k listed in a cell `box` covers, until it returns true;
    // whether one did.
    template <typename Visit>
    bool forEachIn(const Box& box, Visit&& visit) const {
        bool stopped = false;
        forEachCell(box, [&](std::size_t c) {
            if (stopped)
                return;
            if (c + 1 < first_.first.size())
                for (const int k : first_.of(c))
                    if ((stopped = visit(static_cast<std::size_t>(k))))
                        return;
            if (c < later_.size())
                for (const std::size_t k : later_[c])
                    if ((stopped = visit(k)))
                        return;
        });
        return stopped;
    }

    const std::vector<Box>& boxes_;
    double left_ = 0, top_ = 0, cellWidth_ = 1, cellHeight_ = 1;
    std::size_t columns_ = 1, rows_ = 1;
    GroupedLists first_;                           // the boxes the index was made with
    std::vector<std::vector<std::size_t>> later_;  // those appended since
    mutable std::vector<std::size_t> seen_;        // per box: the last query that met it
    mutable std::size_t stamp_ = 0;
};

// Values, each with the index of what has it, kept in increasing order, so that those in a
// range are found without looking at the others.
class SortedValues {
  public:
    void add(double value, std::size_t k) {
        const Entry entry{value, k};
        entries_.insert(std::lower_bound(entries_.begin(), entries_.end(), entry), entry);
    }
    void remove(double value, std::size_t k) {
        const Entry entry{value, k};
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry);
        if (at != entries_.end() && *at == entry)
            entries_.erase(at);
    }
    // Appends the index of each value from `lo` to `hi`, both included.
    [[gnu::always_inline]] void addIn(double lo, double hi, std::vector<std::size_t>& out) const {
        for (auto at = std::lower_bound(entries_.begin(), entries_.end(), Entry{lo, 0});
             at != entries_.end() && at->first <= hi; ++at)
            out.push_back(at->second);
    }

  private:
    using Entry = std::pair<double, std::size_t>;
    std::vector<Entry> entries_;
};

// What a label's plate may not overlap: the plates placed so far and the nodes, each in a
// grid of its own.
class TakenBoxes {
  public:
    TakenBoxes(const std::vector<Rect>& nodeFrames, const Box& area, std::size_t labels)
        : nodes_(boxesOf(nodeFrames)), nodeIndex_(nodes_), placedIndex_(placed_, area, labels) {}
    TakenBoxes(const TakenBoxes&) = delete;
    TakenBoxes& operator=(const TakenBoxes&) = delete;

    const std::vector<Box>& placed() const { return placed_; }
    // Whether plate k was moved since it was placed.
    bool moved(std::size_t k) const { return k < moved_.size() && moved_[k]; }
    const std::vector<Box>& nodes() const { return nodes_; }
    void place(const Box& box) {
        placed_.push_back(box);
        placedIndex_.added(placed_.size() - 1);
        addEdges(placed_.size() - 1);
    }
    void move(std::size_t k, const Box& box) {
        moved_.resize(placed_.size(), 0);
        moved_[k] = 1;
        const Box before = placed_[k];
        edges_[0].remove(before.minX, k);
        edges_[1].remove(before.maxX, k);
        edges_[2].remove(before.minY, k);
        edges_[3].remove(before.maxY, k);
        placed_[k] = box;
        placedIndex_.changed(k, before);
        addEdges(k);
    }

    // The placed plates whose first edge along x (or y, when not `alongX`) lies in
    // [firstLo, firstHi] or whose last edge lies in [lastLo, lastHi], by index in
    // increasing order.
    void placedWithEdgesIn(bool alongX, double firstLo, double firstHi, double lastLo,
                           double lastHi, std::vector<std::size_t>& out) const {
        out.clear();
        edges_[alongX ? 0 : 2].addIn(firstLo, firstHi, out);
        edges_[alongX ? 1 : 3].addIn(lastLo, lastHi, out);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

    // The placed plates meeting `reach`, by index in increasing order.
    void placedMeeting(const Box& reach, std::vector<std::size_t>& out) const {
        placedIndex_.meeting(reach, out);
    }
    // The nodes meeting `reach`, by index in increasing order.
    void nodesMeeting(const Box& reach, std::vector<std::size_t>& out) const {
        nodeIndex_.meeting(reach, out);
    }
    // The plates and nodes that meet `reach`: the only ones a plate inside it may overlap.
    // `placedInstead`, when given, stands for the placed plates.
    std::vector<Box> meeting(const Box& reach,
                             const std::vector<Box>* placedInstead = nullptr) const {
        std::vector<Box> nearby;
        std::vector<std::size_t> found;
        if (placedInstead) {
            for (const Box& r : *placedInstead)
                if (r.meets(reach))
                    nearby.push_back(r);
        } else {
            placedIndex_.meeting(reach, found);
            for (const std::size_t k : found)
                nearby.push_back(placed_[k]);
        }
        nodeIndex_.meeting(reach, found);
        for (const std::size_t k : found)
            nearby.push_back(nodes_[k]);
        return nearby;
    }
    // Whether a box overlaps a placed plate or a node.
    bool overlapped(const Box& box) const {
        return placedIndex_.anyOverlapping(box) || nodeIndex_.anyOverlapping(box);
    }

  private:
    static std::vector<Box> boxesOf(const std::vector<Rect>& frames) {
        std::vector<Box> boxes;
        boxes.reserve(frames.size());
        for (const Rect& frame : frames)
            boxes.push_back(Box::of(frame));
        return boxes;
    }

    std::vector<Box> nodes_;
    BoxIndex nodeIndex_;
    void addEdges(std::size_t k) {
        edges_[0].add(placed_[k].minX, k);
        edges_[1].add(placed_[k].maxX, k);
        edges_[2].add(placed_[k].minY, k);
        edges_[3].add(placed_[k].maxY, k);
    }

    std::vector<Box> placed_;
    std::vector<char> moved_;  // per placed plate, once one was moved
    BoxIndex placedIndex_;
    SortedValues edges_[4];  // of the placed plates: minX, maxX, minY, maxY
};

// The box round each route, as a rectangle and by its edges, worked out once per placement,
// and an index of them.
struct RouteBoxes {
    std::vector<Rect> frames;
    std::vector<Box> bounds;
    BoxIndex index;

    explicit RouteBoxes(const std::vector<Route>& routes)
        : frames(framesOf(routes)), bounds(boundsOf(frames)), index(bounds) {}

  private:
    static std::vector<Rect> framesOf(const std::vector<Route>& routes) {
        std::vector<Rect> frames;
        frames.reserve(routes.size());
        for (const Route& route : routes)
            frames.push_back(RouteBounds::of(route).frame());
        return frames;
    }
    static std::vector<Box> boundsOf(const std::vector<Rect>& frames) {
        std::vector<Box> bounds;
        bounds.reserve(frames.size());
        for (const Rect& frame : frames)
            bounds.push_back(Box::of(frame));
        return bounds;
    }
};

std::vector<Run> runsOf(const Route& route, double headInset, double tailInset) {
    std::vector<Run> runs;
    const std::size_t count = route.size();
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const Point a = route[k];
        const Point b = route[k + 1];
        if (std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) <= 0.5)
            continue;
        const bool horizontal = std::abs(a.y - b.y) <= std::abs(a.x - b.x);
        const double ca = horizontal ? a.x : a.y;
        const double cb = horizontal ? b.x : b.y;
        double lo = std::min(ca, cb);
        double hi = std::max(ca, cb);
        if (k == 0 && tailInset > 0) {
            if (std::abs(ca - lo) <= 0.5)
                lo += tailInset;
            else
                hi -= tailInset;
        }
        if (k + 2 == count && headInset > 0) {
            if (std::abs(cb - hi) <= 0.5)
                hi -= headInset;
            else
                lo += headInset;
        }
        if (hi < lo)
            lo = hi = (lo + hi) / 2;
        runs.push_back({horizontal, lo, hi, horizontal ? a.y : a.x, k});
    }
    return runs;
}

// The square of the distance from p to the segment a–b (compared, never shown).
[[gnu::always_inline]] inline double pointSegmentDistanceSquared(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    const double x = p.x - (a.x + t * dx), y = p.y - (a.y + t * dy);
    return x * x + y * y;
}

// A label reads as belonging to the piece of its route nearest its centre. When that is not
// the run it was placed on but a piece too short to leave 10 points of line on either side
// of the label, a reader sees the label crowding that piece.
// `distanceSquared`, when given, is set to the square of the distance from the centre to the
// route.
[[gnu::always_inline]] inline bool crowdsAnotherPiece(const Route& route, std::size_t runIndex,
                                                      Point center, Size label,
                                                      double* distanceSquared = nullptr) {
    std::size_t nearest = runIndex;
    double best = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const double d = pointSegmentDistanceSquared(center, route[k], route[k + 1]);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    if (distanceSquared)
        *distanceSquared = best;
    if (nearest == runIndex)
        return false;
    const Point p = route[nearest];
    const Point q = route[nearest + 1];
    const bool horizontal = std::abs(p.y - q.y) <= std::abs(p.x - q.x);
    const double lo = horizontal ? std::min(p.x, q.x) : std::min(p.y, q.y);
    const double hi = horizontal ? std::max(p.x, q.x) : std::max(p.y, q.y);
    const double m = horizontal ? center.x : center.y;
    const double half = (horizontal ? label.width : label.height) / 2;
    return std::min(m - half - lo, hi - (m + half)) < 10;
}

// A length never more than segmentInsideLength gives for the segment a–b, spanning `span`,
// and the plate `plate`: for an upright or level segment lying across the plate, the
// stretch they share less a margin for rounding; for any other, 0.
double insideLengthFloor(Point a, Point b, const Box& span, const Box& plate) {
    const bool level = a.y == b.y, upright = a.x == b.x;
    if (level == upright)
        return 0;
    const double across = level ? a.y : a.x;
    if (!(across > (level ? plate.minY : plate.minX) && across < (level ? plate.maxY : plate.maxX)))
        return 0;
    const double lo = level ? std::max(span.minX, plate.minX) : std::max(span.minY, plate.minY);
    const double hi = level ? std::min(span.maxX, plate.maxX) : std::min(span.maxY, plate.maxY);
    const double margin = 1e-9 * (1 + std::abs(lo) + std::abs(hi));
    return hi - lo > margin ? hi - lo - margin : 0;
}

// Whether a label box overlaps any of `boxes`.
bool collides(const Box& label, const std::vector<Box>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [&label](const Box& r) { return r.overlap(label) > 0; });
}

// The square of the distance from p to the nearest piece of the route.
double routeDistanceSquared(Point p, const Route& route) {
    double nearest = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k + 1 < route.size(); ++k)
        nearest = std::min(nearest, pointSegmentDistanceSquared(p, route[k], route[k + 1]));
    return nearest;
}

// Whether a label centred on p names route `own`: no other route passes nearer to p.
// A route whose box is farther than its own route is not measured.
// `others`, when given, are the only routes that may pass near p.
bool nearestToOwnRoute(Point p, std::size_t own, const std::vector<Route>& routes,
                       const RouteBoxes& routeBoxes,
                       const std::vector<std::size_t>* others = nullptr) {
    const double ownDistance = routeDistanceSquared(p, routes[own]);
    const std::size_t count = others ? others->size() : routes.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t r = others ? (*others)[n] : n;
        if (r == own || routes[r].size() < 2)
            continue;
        if (routeBoxes.bounds[r].distanceSquared(p) >= ownDistance)
            continue;
        if (routeDistanceSquared(p, routes[r]) < ownDistance)
            return false;
    }
    return true;
}

// Whether the segment a–b, spanning `span` and meeting `box` (the edges of `rect`), runs
// inside `rect` for some length. An upright or level one overlapping it by more than a
// margin for rounding surely does; the others are measured.
bool runsInside(Point a, Point b, const Box& span, const Box& box, const Rect& rect) {
    constexpr double margin = 1e-6;
    if (a.x == b.x || a.y == b.y) {
        const double overlap = a.x == b.x
                                   ? std::min(span.maxY, box.maxY) - std::max(span.minY, box.minY)
                                   : std::min(span.maxX, box.maxX) - std::max(span.minX, box.minX);
        if (overlap > margin)
            return true;
    }
    return segmentInsideLength(a, b, rect) > 0;
}

// How many routes other than `own` run through the plate, counted up to `limit`: their
// lines would be hidden. `near` lists the only other routes that may reach it.
std::size_t otherRoutesUnder(const Rect& plate, std::size_t own, const std::vector<Route>& routes,
                             const RouteBoxes& routeBoxes, const std::vector<std::size_t>& near,
                             std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    const Box box = Box::of(plate);
    std::size_t count = 0;
    for (const std::size_t r : near) {
        if (count >= limit)
            break;
        if (r == own || !routeBoxes.bounds[r].meets(box))
            continue;
        for (std::size_t k = 0; k + 1 < routes[r].size(); ++k) {
            const Box span = Box::spanning(routes[r][k], routes[r][k + 1]);
            if (span.meets(box) && runsInside(routes[r][k], routes[r][k + 1], span, box, plate)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// A piece of another route that may pass near or under a label, with the box it spans.
struct RivalPiece {
    Point a, b;
    Box span;
};

// Whether any of `pieces` passes nearer to p than the square root of `ownDistance`.
bool anyPieceNearer(Point p, double ownDistance, const std::vector<RivalPiece>& pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const RivalPiece& piece) {
        return piece.span.distanceSquared(p) < ownDistance &&
               pointSegmentDistanceSquared(p, piece.a, piece.b) < ownDistance;
    });
}

// Where the places beside one run lie: along it from `first` while no farther than `last`,
// `step` apart, each on the line and to either side of it.
struct RunPlaces {
    double first, last, step;
    double acrossOffsets[3];

    // On the line or with `gap` to either side, leaving `stub` beside the text at each end.
    static RunPlaces of(const Run& run, Size text, Size label, double gap, double stub) {
        const double along = run.horizontal ? label.width : label.height;
        const double across = run.horizontal ? label.height : label.width;
        const double textHalf = (run.horizontal ? text.width : text.height) / 2;
        const double side = across / 2 + gap;
        return {run.lo + textHalf + stub,
                run.hi - textHalf - stub + 0.5,
                std::max(along / 4, 2.0),
                {0, side, -side}};
    }
};

// Whether a plate centred on p lies inside the drawing, whose top left corner is (edge, edge).
bool insideDrawing(Point p, Size label, double edge) {
    return p.x - label.width / 2 >= edge && p.y - label.height / 2 >= edge;
}

// The places beside a route a fallback label may take, for `visit(center, run)`: along
// every run, on the line or with `gap` to either side, leaving `stub` beside the text at
// each end, and inside the drawing (see insideDrawing).
template <typename Visit>
void forEachPlaceBeside(const std::vector<Run>& runs, Size text, Size label, double gap,
                        double stub, double edge, Visit&& visit) {
    for (const Run& run : runs) {
        const RunPlaces places = RunPlaces::of(run, text, label, gap, stub);
        for (double c = places.first; c <= places.last; c += places.step) {
            for (const double q : places.acrossOffsets) {
                const Point center =
                    run.horizontal ? Point{c, run.fixed + q} : Point{run.fixed + q, c};
                if (insideDrawing(center, label, edge))
                    visit(center, run);
            }
        }
    }
}

double squaredDistance(Point a, Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The places forEachPlaceBeside visits, taken nearest to `wanted` first, and among equally
// near ones in the order it visits them: the order sorting them all gives, but only those
// taken are worked out. Along one run and side the places lie in a row, nearer and nearer to
// `wanted` up to the point beside it and farther after it, so the row is two lines of places
// each sorted already, and the nearest place left is the nearest of their heads.
class PlacesNearestFirst {
  public:
    // Places a plate there would overlap one of `boxes`, or have one of `pieces` run under
    // it, are never given: where a stretch of a row is taken so, the row's line skips it.
    // With `own` (the route the runs lie on), neither are places where one of `nearer`
    // surely passes nearer to the centre than that route does.
    // The lists and the route are kept by reference and must outlive the search.
    PlacesNearestFirst(const std::vector<Run>& runs, Size text, Size label, double gap, double stub,
                       double edge, Point wanted, const std::vector<Box>& boxes,
                       const std::vector<RivalPiece>& pieces, const Route* own = nullptr,
                       const std::vector<RivalPiece>* nearer = nullptr)
        : wanted_(wanted),
          plate_(label),
          boxes_(boxes),
          pieces_(pieces),
          own_(own),
          nearer_(nearer) {
        // Room for about as many places as there are, and three rows a run.
        std::size_t expected = 0;
        for (const Run& run : runs) {
            const RunPlaces places = RunPlaces::of(run, text, label, gap, stub);
            if (places.last >= places.first)
                expected +=
                    static_cast<std::size_t>((places.last - places.first) / places.step) + 2;
        }
        alongs_.reserve(expected);
        rows_.reserve(3 * runs.size());
        std::size_t order = 0;  // the visits of the runs before
        for (const Run& run : runs) {
            const RunPlaces places = RunPlaces::of(run, text, label, gap, stub);
            // The same sums as the visits make, so the same places.
            const std::size_t begin = alongs_.size();
            for (double c = places.first; c <= places.last; c += places.step)
                alongs_.push_back(c);
            const std::size_t end = alongs_.size();
            // Places before the drawing's edge are skipped: along the run, those before
            // the first inside; across it, a side outside altogether.
            const double alongHalf = run.horizontal ? label.width / 2 : label.height / 2;
            const double acrossHalf = run.horizontal ? label.height / 2 : label.width / 2;
            std::size_t first = begin;
            while (first < end && !(alongs_[first] - alongHalf >= edge))
                ++first;
            std::size_t sides = 0;
            std::size_t firstSide = rows_.size();
            for (const double q : places.acrossOffsets)
                if (run.fixed + q - acrossHalf >= edge)
                    rows_.push_back({&run, run.fixed + q, first, end, order, 0, sides++});
            for (std::size_t k = firstSide; k < rows_.size(); ++k)
                rows_[k].sides = sides;
            order += (end - first) * sides;
        }
        heads_.reserve(2 * rows_.size());
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const Row& row = rows_[r];
            const double at = row.run->horizontal ? wanted.x : wanted.y;
            const auto split = static_cast<std::size_t>(
                std::lower_bound(alongs_.begin() + static_cast<std::ptrdiff_t>(row.first),
                                 alongs_.begin() + static_cast<std::ptrdiff_t>(row.end), at) -
                alongs_.begin());
            if (split < row.end)
                push(r, split, true);
            if (split > row.first)
                push(r, split - 1, false);
        }
    }

    struct Place {
        Point center;
        const Run* run;   // the run it lies beside
        std::size_t row;  // which of the rows it lies in
    };
    // The next place; none once every place is taken.
    // A line's head is checked against the taken stretches of its row when it comes first:
    // a taken one gives way to the line's next open place, which lies farther along it.
    std::optional<Place> next() {
        while (!heads_.empty()) {
            std::pop_heap(heads_.begin(), heads_.end(), later);
            const Head head = heads_.back();
            heads_.pop_back();
            Row& row = rows_[head.row];
            if (!row.takenFound)
                findTaken(row);
            const std::optional<std::size_t> open = firstOpen(row, head.at, head.onward);
            if (!open)
                continue;
            if (*open != head.at) {
                push(head.row, *open, head.onward);
                continue;
            }
            if (head.onward && head.at + 1 < row.end)
                push(head.row, head.at + 1, true);
            if (!head.onward && head.at > row.first)
                push(head.row, head.at - 1, false);
            return Place{centerOf(row, head.at), row.run, head.row};
        }
        return std::nullopt;
    }

    std::size_t rowCount() const { return rows_.size(); }
    // The centres of the first and the last place of a row.
    std::pair<Point, Point> rowEnds(std::size_t r) const {
        const Row& row = rows_[r];
        return {centerOf(row, row.first), centerOf(row, row.end - 1)};
    }
    // A box every plate of a row, and the room it keeps from other lines, lies well inside.
    Box rowBox(std::size_t r) const {
        const Row& row = rows_[r];
        constexpr double outside = 1 + kClearOfLines;
        const double alongHalf = (row.run->horizontal ? plate_.width : plate_.height) / 2 + outside;
        const double acrossHalf =
            (row.run->horizontal ? plate_.height : plate_.width) / 2 + outside;
        const double from = alongs_[row.first] - alongHalf;
        const double to = alongs_[row.end - 1] + alongHalf;
        return row.run->horizontal ? Box{from, row.fixed - acrossHalf, to, row.fixed + acrossHalf}
                                   : Box{row.fixed - acrossHalf, from, row.fixed + acrossHalf, to};
    }

  private:
    // The places along one run on one side of it.
    struct Row {
        const Run* run;
        double fixed;       // across the run
        std::size_t first;  // the first place inside the drawing, in `alongs_`
        std::size_t end;
        std::size_t order;  // the visits of the runs before
        std::size_t sides;  // how many sides of the run are visited
        std::size_t side;   // this one's rank among them
        // The stretches of the row taken, in `taken_`: disjoint, in increasing order.
        std::size_t takenFrom = 0, takenTo = 0;
        bool takenFound = false;
    };
    // Centres along a row strictly between `lo` and `hi` are taken.
    struct Stretch {
        double lo, hi;
    };
    // The nearest place not taken of one of the two lines of a row.
    struct Head {
        double distance;
        std::size_t order;
        std::size_t row;
        std::size_t at;  // in `alongs_`
        bool onward;     // the line going along the run, rather than back
    };
    static bool later(const Head& a, const Head& b) {
        return a.distance > b.distance || (a.distance == b.distance && a.order > b.order);
    }

    Point centerOf(const Row& row, std::size_t at) const {
        return row.run->horizontal ? Point{alongs_[at], row.fixed} : Point{row.fixed, alongs_[at]};
    }

    // The stretches of a row where a plate surely overlaps a box or lies over a piece: the
    // exact tests would find the same, with a margin kept for rounding, so that a place
    // skipped is one those tests refuse.
    void findTaken(Row& row) {
        const std::vector<Box>& boxes = boxes_;
        const std::vector<RivalPiece>& pieces = pieces_;
        row.takenFound = true;
        constexpr double margin = 1e-6;
        const bool horizontal = row.run->horizontal;
        const double alongHalf = (horizontal ? plate_.width : plate_.height) / 2;
        const double acrossHalf = (horizontal ? plate_.height : plate_.width) / 2;
        const double acrossLo = row.fixed - acrossHalf, acrossHi = row.fixed + acrossHalf;
        row.takenFrom = taken_.size();
        // A thing spanning [lo, hi] along and [acrossFrom, acrossTo] across, overlapping
        // the plate by more than the margin both ways.
        const auto add = [&](double lo, double hi, double acrossFrom, double acrossTo) {
            if (hi - lo > margin &&
                std::min(acrossHi, acrossTo) - std::max(acrossLo, acrossFrom) > margin)
                taken_.push_back({lo - alongHalf + margin, hi + alongHalf - margin});
        };
        for (const Box& b : boxes) {
            if (horizontal)
                add(b.minX, b.maxX, b.minY, b.maxY);
            else
                add(b.minY, b.maxY, b.minX, b.maxX);
        }
        for (const RivalPiece& piece : pieces) {
            const Box& span = piece.span;
            const bool level = piece.a.y == piece.b.y, upright = piece.a.x == piece.b.x;
            if (level == upright)
                continue;  // a point or a slanted piece: left to the exact test
            const bool along = level == horizontal;
            const double lo = horizontal ? span.minX : span.minY;
            const double hi = horizontal ? span.maxX : span.maxY;
            const double acrossFrom = horizontal ? span.minY : span.minX;
            const double acrossTo = horizontal ? span.maxY : span.maxX;
            if (along) {
                // Lying along the row: under the plate where it lies strictly inside its
                // width and overlaps it along.
                if (acrossFrom > acrossLo + margin && acrossFrom < acrossHi - margin)
                    add(lo, hi, acrossLo, acrossHi);
            } else if (std::min(acrossHi, acrossTo) - std::max(acrossLo, acrossFrom) > margin) {
                // Crossing the row: under the plate where it lies strictly inside its length.
                taken_.push_back({lo - alongHalf + margin, hi + alongHalf - margin});
            }
        }
        if (own_ && nearer_)
            addNearer(row);
        row.takenTo = merge(taken_, row.takenFrom);
    }

    // Sorts the stretches of `stretches` from `from` on and merges those that overlap, so
    // that one step leaves a whole taken stretch; where they end now.
    static std::size_t merge(std::vector<Stretch>& stretches, std::size_t from) {
        std::sort(stretches.begin() + static_cast<std::ptrdiff_t>(from), stretches.end(),
                  [](const Stretch& a, const Stretch& b) { return a.lo < b.lo; });
        std::size_t last = from;
        for (std::size_t k = from; k < stretches.size(); ++k) {
            if (stretches[k].hi <= stretches[k].lo)
                continue;
            if (last > from && stretches[k].lo < stretches[last - 1].hi)
                stretches[last - 1].hi = std::max(stretches[last - 1].hi, stretches[k].hi);
            else
                stretches[last++] = stretches[k];
        }
        stretches.resize(last);
        return last;
    }

    // Adds the stretches of a row beside an upright or level piece of the own route where a
    // piece of `nearer_`, upright or level too, passes surely nearer to the centre than the
    // own route: by a margin kept for rounding, nearer than the row lies from the run, while
    // no other piece of the own route comes that near. The exact test refuses those places.
    void addNearer(const Row& row) {
        const Route& own = *own_;
        const Point a = own[row.run->index], b = own[row.run->index + 1];
        const bool horizontal = row.run->horizontal;
        if (horizontal ? a.y != b.y : a.x != b.x)
            return;
        const double across = std::abs(row.fixed - row.run->fixed);
        constexpr double margin = 1e-6;
        const double rival = across - 2 * margin;  // a rival nearer than this takes a centre
        const double mine = across + margin;       // an own piece nearer than this may be nearest
        if (rival <= 0)
            return;
        // The stretch along the row line where a thing spanning `box` lies nearer than
        // `reach` to the centre; none where it lies farther across.
        const auto within = [&](const Box& box, double reach) -> std::optional<Stretch> {
            const double from = horizontal ? box.minY : box.minX;
            const double to = horizontal ? box.maxY : box.maxX;
            const double gap = std::max({from - row.fixed, row.fixed - to, 0.0});
            if (!(gap < reach))
                return std::nullopt;
            const double half = std::sqrt(reach * reach - gap * gap);
            return horizontal ? Stretch{box.minX - half, box.maxX + half}
                              : Stretch{box.minY - half, box.maxY + half};
        };
        // Only along the run's piece does the own route lie `across` from the centre.
        const double pieceLo = horizontal ? std::min(a.x, b.x) : std::min(a.y, b.y);
        const double pieceHi = horizontal ? std::max(a.x, b.x) : std::max(a.y, b.y);
        std::vector<Stretch>& ownNear = scratch_;
        ownNear.clear();
        ownNear.push_back({-std::numeric_limits<double>::infinity(), pieceLo + margin});
        ownNear.push_back({pieceHi - margin, std::numeric_limits<double>::infinity()});
        for (std::size_t k = 0; k + 1 < own.size(); ++k)
            if (k != row.run->index)
                if (const auto near = within(Box::spanning(own[k], own[k + 1]), mine))
                    ownNear.push_back({near->lo - margin, near->hi + margin});
        const std::size_t ownNearEnd = merge(ownNear, 0);
        const std::size_t start = taken_.size();
        for (const RivalPiece& piece : *nearer_) {
            const bool level = piece.a.y == piece.b.y, upright = piece.a.x == piece.b.x;
            if (!level && !upright)
                continue;  // slanted: left to the exact test
            if (const auto near = within(piece.span, rival))
                taken_.push_back(*near);
        }
        const std::size_t rivalEnd = merge(taken_, start);
        // Where the own route may come nearer, or its piece ends, the exact test decides:
        // each rival stretch is cut there, ends included.
        std::size_t f = 0;
        for (std::size_t k = start; k < rivalEnd; ++k) {
            double lo = taken_[k].lo;
            const double hi = taken_[k].hi;
            while (f < ownNearEnd && ownNear[f].hi <= lo)
                ++f;
            for (std::size_t g = f; g < ownNearEnd && ownNear[g].lo < hi; ++g) {
                if (lo < ownNear[g].lo)
                    cut_.push_back({lo, ownNear[g].lo});
                lo = std::max(lo, ownNear[g].hi);
            }
            if (lo < hi)
                cut_.push_back({lo, hi});
        }
        taken_.resize(start);
        taken_.insert(taken_.end(), cut_.begin(), cut_.end());
        cut_.clear();
    }

    // The first place from `at` on along the line (onward, or back) that no taken stretch
    // holds; none past the row's end.
    std::optional<std::size_t> firstOpen(const Row& row, std::size_t at, bool onward) const {
        const auto from = taken_.begin() + static_cast<std::ptrdiff_t>(row.takenFrom);
        const auto to = taken_.begin() + static_cast<std::ptrdiff_t>(row.takenTo);
        const auto alongsAt = [&](std::size_t k) {
            return alongs_.begin() + static_cast<std::ptrdiff_t>(k);
        };
        while (true) {
            const double v = alongs_[at];
            auto holder =
                std::upper_bound(from, to, v, [](double x, const Stretch& t) { return x <= t.lo; });
            if (holder == from || !(v < (holder - 1)->hi))
                return at;
            --holder;
            if (onward) {
                at = static_cast<std::size_t>(
                    std::lower_bound(alongsAt(at), alongsAt(row.end), holder->hi) -
                    alongs_.begin());
                if (at == row.end)
                    return std::nullopt;
            } else {
                const auto next = static_cast<std::size_t>(
                    std::upper_bound(alongsAt(row.first), alongsAt(at), holder->lo) -
                    alongs_.begin());
                if (next == row.first)
                    return std::nullopt;
                at = next - 1;
            }
        }
    }

    void push(std::size_t r, std::size_t at, bool onward) {
        const Row& row = rows_[r];
        const std::size_t order = row.order + (at - row.first) * row.sides + row.side;
        heads_.push_back({squaredDistance(centerOf(row, at), wanted_), order, r, at, onward});
        std::push_heap(heads_.begin(), heads_.end(), later);
    }

    Point wanted_;
    Size plate_;
    const std::vector<Box>& boxes_;
    const std::vector<RivalPiece>& pieces_;
    const Route* own_;
    const std::vector<RivalPiece>* nearer_;
    std::vector<Stretch> scratch_, cut_;  // for working out the stretches of one row
    std::vector<double> alongs_;          // the places along each run, run after run
    std::vector<Row> rows_;
    std::vector<Stretch> taken_;  // the taken stretches of every row, row after row
    std::vector<Head> heads_;
};

// A thing that can add to the score of a place only where the place's centre lies strictly
// between `lo` and `hi` along the run: item k of its list.
struct Reach {
    double lo, hi;
    std::size_t k;
};

// One label to place: its route, the runs it may lie on, its text and its plate.
struct LabelRequest {
    std::size_t route;
    std::vector<Run> runs;
    Size text;
    Size plate;
    // The least x and y a plate may reach: 0, or no bound where the caller grows its surface
    // round the labels.
    double edge = 0;
};

// The pieces of other routes near a label's route, the same for every search beside it:
// those that may pass nearer to a place beside it than its own route (`nearer`), and those
// that may run under a plate there (`under`).
struct RivalPieces {
    std::vector<RivalPiece> nearer, under;
};

// Every place beside the route lies within the route's box grown by this much.
double placesReach(const LabelRequest& request) {
    return request.plate.width + request.plate.height + 6;
}

RivalPieces rivalPiecesOf(const LabelRequest& request, const std::vector<Route>& routes,
                          const RouteBoxes& routeBoxes) {
    const double grow = placesReach(request);
    const Rect around = routeBoxes.frames[request.route].outset(grow, grow);
    const Box reach = Box::of(around);
    // A route nearer to a place than its own lies within the plate's size of it.
    const Box rivalReach = Box::of(around.outset(grow, grow));
    std::vector<std::size_t> rivals;
    routeBoxes.index.meeting(rivalReach, rivals);
    std::erase(rivals, request.route);
    // Every plate lies within `reach`, so only the pieces of rivals meeting it can pass
    // under one; a piece nearer to a place than its own route meets `rivalReach`.
    RivalPieces pieces;
    std::size_t most = 0;
    for (const std::size_t r : rivals)
        most += routes[r].empty() ? 0 : routes[r].size() - 1;
    pieces.nearer.reserve(most);
    for (const std::size_t r : rivals) {
        for (std::size_t k = 0; k + 1 < routes[r].size(); ++k) {
            const RivalPiece piece{routes[r][k], routes[r][k + 1],
                                   Box::spanning(routes[r][k], routes[r][k + 1])};
            if (!piece.span.meets(rivalReach))
                continue;
            pieces.nearer.push_back(piece);
            if (piece.span.meets(reach))
                pieces.under.push_back(piece);
        }
    }
    return pieces;
}

// When the best-scoring place of a label lies on another label or a node, or nearer to
// another edge than to its own: the free place beside its own route nearest to `wanted`.
// Searched first with a gap of 6 between plate and line and stubs of 10, not crowding
// another piece of the route; then with the gap shrunk to 1 and the stubs to 3. With
// `nearestToOwn`, only places no other route passes nearer to. None when the whole
// neighbourhood is taken. `rivals` are the rival pieces of the request.
std::optional<Point> freePlaceBeside(const LabelRequest& request, Point wanted,
                                     const std::vector<Route>& routes, const RouteBoxes& routeBoxes,
                                     const RivalPieces& rivals, const TakenBoxes& taken,
                                     bool nearestToOwn = true, bool clearOfRoutes = false,
                                     const std::vector<Box>* placedInstead = nullptr) {
    // Only the labels and nodes near the places beside the route are looked at.
    const Size plate = request.plate;
    const double grow = placesReach(request);
    const Box reach = Box::of(routeBoxes.frames[request.route].outset(grow, grow));
    const std::vector<Box> nearby = taken.meeting(reach, placedInstead);
    const std::vector<RivalPiece> noPieces;
    const std::vector<RivalPiece>& nearPieces = rivals.nearer;
    const std::vector<RivalPiece>& underPieces = clearOfRoutes ? rivals.under : noPieces;
    const Route& own = routes[request.route];
    // The places are tried nearest first, so the first one free is the answer.
    constexpr std::pair<double, double> reaches[] = {{6, 10}, {1, 3}};  // gap, stub
    for (const auto& [gap, stub] : reaches) {
        PlacesNearestFirst places(request.runs, request.text, request.plate, gap, stub,
                                  request.edge, wanted, nearby, underPieces,
                                  nearestToOwn ? &own : nullptr, &nearPieces);
        // Only what meets a row can meet a plate in it, and only where the plate's stretch
        // along the run meets its own: each with the stretch of centres where it can.
        struct Near {
            std::vector<Reach> under;        // of `underPieces`
            std::vector<Reach> boxes;        // of `nearby`
            std::vector<RivalPiece> nearer;  // those that may pass nearer than the own route
        };
        constexpr double margin = 1e-6;
        std::vector<std::optional<Near>> rows(places.rowCount());
        const auto nearRow = [&](std::size_t r, const Run& run) -> const Near& {
            if (!rows[r]) {
                const Box box = places.rowBox(r);
                Near& near = rows[r].emplace();
                const double half = (run.horizontal ? plate.width : plate.height) / 2 + margin;
                const auto stretchOf = [&](const Box& b, std::size_t k, double more) {
                    return run.horizontal ? Reach{b.minX - half - more, b.maxX + half + more, k}
                                          : Reach{b.minY - half - more, b.maxY + half + more, k};
                };
                for (std::size_t k = 0; k < underPieces.size(); ++k)
                    if (underPieces[k].span.meets(box))
                        near.under.push_back(stretchOf(underPieces[k].span, k, kClearOfLines));
                for (std::size_t k = 0; k < nearby.size(); ++k)
                    if (nearby[k].meets(box))
                        near.boxes.push_back(stretchOf(nearby[k], k, 0));
                if (nearestToOwn) {
                    // The row's places lie on a line, and the distance to the run's piece
                    // is greatest at one of its ends: no place of the row lies farther from
                    // its own route than that, with a point to spare for rounding. A piece
                    // farther from every place of the row than that is never nearer.
                    const auto [first, last] = places.rowEnds(r);
                    const Point a = own[run.index], b = own[run.index + 1];
                    const double farthest =
                        std::sqrt(std::max(pointSegmentDistanceSquared(first, a, b),
                                           pointSegmentDistanceSquared(last, a, b))) +
                        1;
                    const Box centers = Box::spanning(first, last);
                    for (const RivalPiece& piece : nearPieces)
                        if (piece.span.distanceSquared(centers) < farthest * farthest)
                            near.nearer.push_back(piece);
                }
            }
            return *rows[r];
        };
        while (const auto place = places.next()) {
            const auto [center, run, row] = *place;
            const Rect plateAt = Rect::centeredAt(center, plate);
            const Near& near = nearRow(row, *run);
            const double along = run->horizontal ? center.x : center.y;
            const Box plateBox = Box::of(plateAt);
            const auto holds = [along](const Reach& r) { return r.lo < along && along < r.hi; };
            const bool covers = std::any_of(
                near.boxes.begin(), near.boxes.end(),
                [&](const Reach& r) { return holds(r) && nearby[r.k].overlap(plateBox) > 0; });
            const Rect keptClear = plateAt.outset(kClearOfLines, kClearOfLines);
            const bool overLine =
                clearOfRoutes &&
                std::any_of(near.under.begin(), near.under.end(), [&](const Reach& r) {
                    const RivalPiece& piece = underPieces[r.k];
                    return holds(r) && piece.span.meets(Box::of(keptClear)) &&
                           segmentInsideLength(piece.a, piece.b, keptClear) > 0;
                });
            double ownDistance = 0;
            if (!covers && !overLine &&
                !crowdsAnotherPiece(own, run->index, center, request.text, &ownDistance)) {
                if (!nearestToOwn || !anyPieceNearer(center, ownDistance, near.nearer))
                    return center;
            }
        }
    }
    return std::nullopt;
}

// Where a label goes when no free place is left beside its route that names it: `place`,
// when earlier labels could move aside for it, and otherwise the place beside the route,
// nearer to it than to any other, that covers the least of the labels and nodes.
struct Room {
    std::optional<Point> place;
    std::optional<Point> leastCovering;
};

// The places beside a label's route that lie on earlier labels but on no node, fewest
// covered first, are tried in turn, and the first one whose covered labels each find a
// free place beside their own routes is taken, those labels moving there.
// `earlier[k]` placed `placed[k]`; `anchors` are the centres, one per route.
Room makeRoomBeside(const LabelRequest& request, Point wanted, const std::vector<Route>& routes,
                    const RouteBoxes& routeBoxes, const std::vector<LabelRequest>& earlier,
                    TakenBoxes& taken, std::vector<std::optional<Point>>& anchors) {
    const std::vector<Box>& placed = taken.placed();
    const std::vector<Box>& nodes = taken.nodes();
    struct Candidate {
        bool onNode;
        double covered;
        double distance;
        Point center;
    };
    std::vector<Candidate> candidates;
    forEachPlaceBeside(request.runs, request.text, request.plate, 6, 10, request.edge,
                       [&](Point center, const Run&) {
                           if (!nearestToOwnRoute(center, request.route, routes, routeBoxes))
                               return;
                           const Box box = Box::of(Rect::centeredAt(center, request.plate));
                           double onNodes = 0, covered = 0;
                           for (const Box& node : nodes)
                               onNodes += node.overlap(box);
                           for (const Box& label : placed)
                               covered += label.overlap(box);
                           candidates.push_back({onNodes > 0, onNodes + covered,
                                                 squaredDistance(center, wanted), center});
                       });
    if (candidates.empty())
        return {};
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.onNode, a.covered, a.distance) <
               std::tie(b.onNode, b.covered, b.distance);
    });
    constexpr std::size_t tries = 12;
    for (std::size_t t = 0; t < std::min(tries, candidates.size()) && !candidates[t].onNode; ++t) {
        const Box box = Box::of(Rect::centeredAt(candidates[t].center, request.plate));
        std::vector<Box> trial = placed;
        trial.push_back(box);
        std::vector<std::pair<std::size_t, Point>> moves;
        bool roomMade = true;
        for (std::size_t k = 0; k < placed.size() && roomMade; ++k) {
            if (placed[k].overlap(box) <= 0)
                continue;
            const LabelRequest& other = earlier[k];
            trial[k] = Box{};
            const auto moved = freePlaceBeside(other, *anchors[other.route], routes, routeBoxes,
                                               rivalPiecesOf(other, routes, routeBoxes), taken,
                                               true, false, &trial);
            if (!moved) {
                roomMade = false;
                break;
            }
            trial[k] = Box::of(Rect::centeredAt(*moved, other.plate));
            moves.emplace_back(k, *moved);
        }
        if (!roomMade)
            continue;
        for (const auto& [k, center] : moves) {
            taken.move(k, trial[k]);
            anchors[earlier[k].route] = center;
        }
        return {candidates[t].center, std::nullopt};
    }
    return {std::nullopt, candidates.front().center};
}

// For one row of places along a run (centres on one line across it), the nodes, plates and
// pieces that can add to a place's score, in the order of their lists, each with where.
// Kept with a margin for rounding: what is left out surely adds nothing.
struct RowReaches {
    bool made = false;
    std::vector<Reach> obstacles, placed, pieces;

    // Plates `along` long and `across` wide centred at `fixed` across the run.
    template <typename Pieces, typename SpanOf>
    void make(bool horizontal, double fixed, double along, double across,
              const std::vector<Box>& obstacleBoxes, const std::vector<Box>& placedBoxes,
              const Pieces& pieceList, SpanOf&& spanOf) {
        constexpr double margin = 1e-6;
        made = true;
        obstacles.clear();
        placed.clear();
        pieces.clear();
        const double alongHalf = along / 2;
        const double acrossLo = fixed - across / 2, acrossHi = fixed + across / 2;
        const auto alongOf = [&](const Box& b) {
            return horizontal ? std::pair{b.minX, b.maxX} : std::pair{b.minY, b.maxY};
        };
        const auto acrossOf = [&](const Box& b) {
            return horizontal ? std::pair{b.minY, b.maxY} : std::pair{b.minX, b.maxX};
        };
        // An overlap needs both ways to overlap.
        for (std::size_t k = 0; k < obstacleBoxes.size(); ++k) {
            const auto [from, to] = acrossOf(obstacleBoxes[k]);
            if (std::min(acrossHi, to) - std::max(acrossLo, from) > -margin) {
                const auto [lo, hi] = alongOf(obstacleBoxes[k]);
                obstacles.push_back({lo - alongHalf - margin, hi + alongHalf + margin, k});
            }
        }
        // A plate adds where it overlaps or lies within 12 both ways.
        for (std::size_t k = 0; k < placedBoxes.size(); ++k) {
            const auto [from, to] = acrossOf(placedBoxes[k]);
            if (std::max(from - acrossHi, acrossLo - to) < 12 + margin) {
                const auto [lo, hi] = alongOf(placedBoxes[k]);
                placed.push_back({lo - alongHalf - 12 - margin, hi + alongHalf + 12 + margin, k});
            }
        }
        // A piece lies under a plate only where it meets it, edges included.
        for (std::size_t k = 0; k < pieceList.size(); ++k) {
            const Box span = spanOf(pieceList[k]);
            const auto [from, to] = acrossOf(span);
            if (from <= acrossHi + margin && acrossLo - margin <= to) {
                const auto [lo, hi] = alongOf(span);
                pieces.push_back({lo - alongHalf - margin, hi + alongHalf + margin, k});
            }
        }
    }
};

// Whether a plate of size `plate` centred at `center` lies over the length `head` (`tail`)
// left free at the end (start) of its own route, where an arrowhead is drawn. Kept out of the
// placement's loop, which it would crowd.
[[gnu::noinline]] bool overOwnEnds(const Route& route, Point center, Size plate, double head,
                                   double tail) {
    if (route.size() < 2)
        return false;
    const Rect at = Rect::centeredAt(center, plate);
    const auto over = [&](Point tip, Point from, double length) {
        return length > 0 && segmentInsideLength(arrowheadBack(tip, from, length), tip, at) > 0;
    };
    return over(route.back(), route[route.size() - 2], head) || over(route.front(), route[1], tail);
}

// Adds to `notClear` the routes of the labels moved aside for later ones that lie where
// another route or the free length at one of their own ends passes under them now, and sorts
// it, each route once.
[[gnu::noinline]] void addMovedNotClear(const TakenBoxes& taken,
                                        const std::vector<LabelRequest>& earlier,
                                        const std::vector<Route>& routes,
                                        const RouteBoxes& routeBoxes,
                                        const std::vector<double>& headInsets,
                                        const std::vector<double>& tailInsets,
                                        std::vector<std::size_t>& notClear) {
    std::vector<std::size_t> near;
    for (std::size_t k = 0; k < earlier.size(); ++k) {
        if (!taken.moved(k))
            continue;
        const std::size_t r = earlier[k].route;
        const Box at = taken.placed()[k];
        const Rect plate{at.minX, at.minY, at.maxX - at.minX, at.maxY - at.minY};
        routeBoxes.index.meeting(at, near);
        const double head = r < headInsets.size() ? headInsets[r] : 0;
        const double tail = r < tailInsets.size() ? tailInsets[r] : 0;
        if (otherRoutesUnder(plate, r, routes, routeBoxes, near, 1) > 0 ||
            overOwnEnds(routes[r], plate.center(), earlier[k].plate, head, tail))
            notClear.push_back(r);
    }
    std::sort(notClear.begin(), notClear.end());
    notClear.erase(std::unique(notClear.begin(), notClear.end()), notClear.end());
}

}  // namespace

std::vector<std::optional<Point>> placeRunLabels(
    const std::vector<Route>& routes, const std::vector<std::optional<Size>>& labelSizes,
    const std::vector<Rect>& nodeFrames, const std::vector<double>& headInsets,
    const std::vector<double>& tailInsets, OtherRoutes otherRoutes, bool mayReachPastTopLeft,
    std::vector<std::size_t>* notClear, const std::vector<OutlineSide>& outlines) {
    if (notClear)
        notClear->clear();
    if (routes.empty())
        return {};
    // Without any label there is nothing to place, and the obstacle lists are not needed.
    const std::size_t sized = std::min(labelSizes.size(), routes.size());
    const bool anyLabel =
        std::any_of(labelSizes.begin(), labelSizes.begin() + static_cast<std::ptrdiff_t>(sized),
                    [](const std::optional<Size>& size) { return size.has_value(); });
    if (!anyLabel)
        return std::vector<std::optional<Point>>(routes.size());
    std::vector<Box> obstacles;
    obstacles.reserve(nodeFrames.size());
    for (const Rect& frame : nodeFrames)
        obstacles.push_back(Box::of(frame.outset(3, 3)));
    // A route whose box misses a run's region has no piece in it.
    const RouteBoxes routeBoxes(routes);
    // The labels are placed about the routes and nodes.
    Box area = routeBoxes.bounds.front();
    for (const std::vector<Box>* boxes : {&routeBoxes.bounds, &std::as_const(obstacles)})
        for (const Box& b : *boxes)
            area = {std::min(area.minX, b.minX), std::min(area.minY, b.minY),
                    std::max(area.maxX, b.maxX), std::max(area.maxY, b.maxY)};
    TakenBoxes taken(nodeFrames, area, sized);
    const std::vector<Box>& placed = taken.placed();
    std::vector<std::size_t> found;  // indices a grid gave back
    // Every candidate box of a label, and so every run's region, lies within its route's box
    // grown by this much.
    const auto reachOf = [&](std::size_t i) {
        const double grow = labelSizes[i]->width + labelSizes[i]->height + 28;
        return Box::of(routeBoxes.frames[i].outset(grow, grow));
    };
    std::vector<Point> marks;  // route corners and crossings: each costs 120 under a label
    const std::vector<Point> crossings = routeCrossingPoints(routes);
    std::size_t markCount = crossings.size();
    for (const Route& route : routes)
        markCount += route.size() >= 3 ? route.size() - 2 : 0;
    marks.reserve(markCount);
    for (const Route& route : routes)
        if (route.size() >= 3)
            marks.insert(marks.end(), route.begin() + 1, route.end() - 1);
    marks.insert(marks.end(), crossings.begin(), crossings.end());
    // Each mark under a label counts the same, so they are only put in columns of x, and
    // those near a run are looked for in the columns its region spans.
    std::vector<double> markX(marks.size());
    for (std::size_t m = 0; m < marks.size(); ++m)
        markX[m] = marks[m].x;
    const ValueColumns markColumns(markX);
    // The route ends, in the order of x; those near a run are scored in route order.
    struct End {
        double x;
        std::size_t route;
    };
    std::vector<End> ends;
    ends.reserve(routes.size());
    for (std::size_t i = 0; i < routes.size(); ++i)
        if (routes[i].size() >= 2)
            ends.push_back({routes[i].back().x, i});
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.x < b.x; });
    const auto endByX = [](const End& e, double x) { return e.x < x; };
    std::vector<std::size_t> nearEndRoutes;
    std::vector<LabelRequest> earlier;  // what placed each of `placed`
    std::vector<std::optional<Point>> anchors(routes.size());
    std::vector<Box> nearObstacles, nearPlaced;
    std::vector<Point> nearMarks, nearEnds;
    std::vector<std::size_t> labelRoutes;    // other routes in reach of the label, in order
    std::vector<Box> labelObstacles;         // nodes in reach of the label, in order
    std::vector<std::size_t> labelOutlines;  // outline sides in reach of the label, in order
    // The box each outline side spans.
    std::vector<Box> outlineSpans;
    outlineSpans.reserve(outlines.size());
    for (const OutlineSide& side : outlines)
        outlineSpans.push_back(Box::spanning(side.a, side.b));
    // Pieces of other routes and outline sides near a run, with the box each spans and what
    // each point of its length under a plate costs. A side costs a little less than a line,
    // and no more of it counts than the plate's height, as if it crossed the plate: a label
    // that must cover one or the other crosses an outline rather than stand on another line.
    struct Segment {
        Point a, b;
        Box box;
        double weight;
        double most;  // the most of its length under a plate that counts
    };
    std::vector<Segment> nearSegments;
    constexpr double kNoMost = std::numeric_limits<double>::infinity();
    // Of the nodes, plates and pieces near a run, those that can add to the score of a place
    // in one row along it (one of the offsets across it), each with the stretch of centres
    // along the run where it can.
    RowReaches rows[3];
    // Where little lies near a run, no row lists are made and all of it is looked at.
    constexpr std::size_t kFewNear = 16;
    bool allNear = false;
    std::vector<double> alongOffsets;        // the places along a run tried
    std::vector<std::size_t> offsetSources;  // the placed plates giving some of them
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const Route& route = routes[i];
        if (i >= labelSizes.size() || !labelSizes[i] || route.size() < 2)
            continue;
        const Size plate = labelPlateSize(*labelSizes[i]);
        const double W = plate.width;
        const double H = plate.height;
        const double head = i < headInsets.size() ? headInsets[i] : 0;
        const double tail = i < tailInsets.size() ? tailInsets[i] : 0;
        std::vector<Run> runs = runsOf(route, head, tail);
        if (runs.empty()) {
            const Point mid{(route.front().x + route.back().x) / 2,
                            (route.front().y + route.back().y) / 2};
            anchors[i] = mid;
            taken.place(Box::of(Rect::centeredAt(mid, {W, H})));
            earlier.push_back({i, {}, *labelSizes[i], {W, H}});
            if (notClear)
                notClear->push_back(i);
            continue;
        }
        // The nodes and other routes that may lie in a region of one of the runs.
        const Box reach = reachOf(i);
        // An obstacle stands 3 out from its node.
        labelObstacles.clear();
        taken.nodesMeeting({reach.minX - 4, reach.minY - 4, reach.maxX + 4, reach.maxY + 4}, found);
        for (const std::size_t k : found)
            if (obstacles[k].meets(reach))
                labelObstacles.push_back(obstacles[k]);
        routeBoxes.index.meeting(reach, labelRoutes);
        std::erase(labelRoutes, i);
        labelOutlines.clear();
        for (std::size_t k = 0; k < outlines.size(); ++k)
            if (outlineSpans[k].meets(reach))
                labelOutlines.push_back(k);
        std::stable_sort(runs.begin(), runs.end(),
                         [](const Run& a, const Run& b) { return a.hi - a.lo > b.hi - b.lo; });

        bool haveBest = false;
        double bestScore = 0;
        Point best;
        for (std::size_t rank = 0; rank < runs.size(); ++rank) {
            // Every place on this run and on the shorter ones after it scores at least 2 for
            // each rank, so once that is no better than the best place, none of them is.
            if (haveBest && 2.0 * static_cast<double>(rank) >= bestScore)
                break;
            const Run& run = runs[rank];
            const double along = run.horizontal ? W : H;
            const double across = run.horizontal ? H : W;
            const double mid = (run.lo + run.hi) / 2;
            const double slack = std::max((run.hi - run.lo) / 2 - along / 2 - 14, 0.0);

            alongOffsets.assign(1, 0.0);
            if (slack > 1) {
                for (int k = 1; k <= 12; ++k) {
                    alongOffsets.push_back(slack * k / 12);
                    alongOffsets.push_back(-slack * k / 12);
                }
                // Only plates with an edge within the slack and the gap of the middle give
                // a place; they are found by their edges, and looked at in the order placed.
                const double reachOut = 12.5 + along / 2;
                taken.placedWithEdgesIn(run.horizontal, mid + reachOut - slack - 1,
                                        mid + reachOut + slack + 1, mid - reachOut - slack - 1,
                                        mid - reachOut + slack + 1, offsetSources);
                for (const std::size_t k : offsetSources) {
                    const Box& p = placed[k];
                    const double pa = run.horizontal ? p.minX : p.minY;
                    const double pb = run.horizontal ? p.maxX : p.maxY;
                    const double o1 = pb + 12.5 + along / 2 - mid;
                    if (std::abs(o1) <= slack)
                        alongOffsets.push_back(o1);
                    const double o2 = pa - 12.5 - along / 2 - mid;
                    if (std::abs(o2) <= slack)
                        alongOffsets.push_back(o2);
                }
            }
            const double side = across / 2 + 6;
            const double acrossOffsets[3] = {0, side, -side};

            // Everything farther than 12 from every candidate box of this run scores 0, so
            // only what lies near the run's candidates is scored. It is gathered when the
            // first candidate that could beat the best one so far needs it: often none does.
            const double alongReach = slack + along / 2 + 13;
            const double acrossReach = side + across / 2 + 13;
            const Rect region = run.horizontal ? Rect{mid - alongReach, run.fixed - acrossReach,
                                                      2 * alongReach, 2 * acrossReach}
                                               : Rect{run.fixed - acrossReach, mid - alongReach,
                                                      2 * acrossReach, 2 * alongReach};
            bool nearGathered = false;
            const auto gatherNear = [&] {
                nearGathered = true;
                const Box near = Box::of(region);
                nearObstacles.clear();
                for (const Box& box : labelObstacles)
                    if (box.meets(near))
                        nearObstacles.push_back(box);
                nearPlaced.clear();
                taken.placedMeeting(near, found);
                for (const std::size_t k : found)
                    nearPlaced.push_back(placed[k]);
                nearMarks.clear();
                markColumns.forEachIn(near.minX, near.maxX, [&](std::size_t m) {
                    if (near.holds(marks[m]) && reach.holds(marks[m]))
                        nearMarks.push_back(marks[m]);
                });
                // Along the run, so that a place looks only at those its plate spans.
                std::sort(nearMarks.begin(), nearMarks.end(),
                          [&](Point a, Point b) { return run.horizontal ? a.x < b.x : a.y < b.y; });
                nearEndRoutes.clear();
                for (auto e = std::lower_bound(ends.begin(), ends.end(), near.minX, endByX);
                     e != ends.end() && e->x < near.maxX; ++e)
                    if (e->route != i && near.holds(routes[e->route].back()) &&
                        reach.holds(routes[e->route].back()))
                        nearEndRoutes.push_back(e->route);
                std::sort(nearEndRoutes.begin(), nearEndRoutes.end());
                nearEnds.clear();
                for (const std::size_t r : nearEndRoutes)
                    nearEnds.push_back(routes[r].back());
                nearSegments.clear();
                for (const std::size_t r : labelRoutes) {
                    if (!routeBoxes.bounds[r].meets(near))
                        continue;
                    for (std::size_t k = 0; k + 1 < routes[r].size(); ++k) {
                        const Box span = Box::spanning(routes[r][k], routes[r][k + 1]);
                        if (span.meets(near) &&
                            runsInside(routes[r][k], routes[r][k + 1], span, near, region))
                            nearSegments.push_back(
                                {routes[r][k], routes[r][k + 1], span, 10, kNoMost});
                    }
                }
                for (const std::size_t k : labelOutlines) {
                    const Box& span = outlineSpans[k];
                    if (span.meets(near) &&
                        runsInside(outlines[k].a, outlines[k].b, span, near, region))
                        nearSegments.push_back({outlines[k].a, outlines[k].b, span, 9, H});
                }
                for (RowReaches& row : rows)
                    row.made = false;
                allNear =
                    nearObstacles.size() + nearPlaced.size() + nearSegments.size() <= kFewNear;
            };

            for (const double o : alongOffsets) {
                const double c = mid + o;
                const double room = std::min(run.hi - (c + along / 2), (c - along / 2) - run.lo);
                // The terms that depend on the place along the run alone.
                double alongScore = std::abs(o) * 1.4;
                if (room < 14)
                    alongScore += (14 - room) * 6;
                // The plate is 3 points wider than its text on each side: the line left
                // beside the text is room + 3, and under 10 it reads as a crowded stub.
                if (room + 3 < 10)
                    alongScore += 150;
                for (std::size_t qi = 0; qi < 3; ++qi) {
                    const double q = acrossOffsets[qi];
                    // Every other term adds to these, so a candidate they already make no
                    // better than the best one is not scored: adding terms that are never
                    // negative cannot lower a rounded sum.
                    if (haveBest &&
                        alongScore + std::abs(q) * 1.5 + 2.0 * static_cast<double>(rank) >=
                            bestScore)
                        continue;
                    if (!nearGathered)
                        gatherNear();
                    const Point center =
                        run.horizontal ? Point{c, run.fixed + q} : Point{run.fixed + q, c};
                    const Rect plate = Rect::centeredAt(center, {W, H});
                    const Box box = Box::of(plate);
                    double score = alongScore;
                    // What cannot reach the plate adds nothing, and adding nothing changes no
                    // sum: only what can is added, in the same order. Where little lies near
                    // the run, all of it is looked at and no row lists are made.
                    RowReaches& row = rows[qi];
                    if (!allNear && !row.made)
                        row.make(run.horizontal, run.fixed + q, along, across, nearObstacles,
                                 nearPlaced, nearSegments,
                                 [](const Segment& segment) { return segment.box; });
                    const auto addPlaced = [&](const Box& p) {
                        score += 3 * p.overlap(box);
                        const double gx = std::max(p.minX - box.maxX, box.minX - p.maxX);
                        const double gy = std::max(p.minY - box.maxY, box.minY - p.maxY);
                        const double g = std::max({gx, gy, 0.0});
                        if (g < 12)
                            score += (12 - g) * 8;
                    };
                    if (allNear) {
                        for (const Box& obstacle : nearObstacles)
                            score += 4 * obstacle.overlap(box);
                        for (const Box& p : nearPlaced)
                            addPlaced(p);
                    } else {
                        for (const Reach& r : row.obstacles)
                            if (r.lo < c && c < r.hi)
                                score += 4 * nearObstacles[r.k].overlap(box);
                        for (const Reach& r : row.placed)
                            if (r.lo < c && c < r.hi)
                                addPlaced(nearPlaced[r.k]);
                    }
                    // Every term left adds to the score, so a candidate already no better
                    // than the best one is not scored further.
                    // Added in the order the full score adds them, so rounding cannot make
                    // the bound pass the full score.
                    const auto withPlace = [&](double partial) {
                        return partial + std::abs(q) * 1.5 + 2.0 * static_cast<double>(rank);
                    };
                    if (haveBest && withPlace(score) >= bestScore)
                        continue;
                    const Box grown = Box::of(plate.outset(1, 1));
                    const double markFrom = run.horizontal ? grown.minX : grown.minY;
                    const double markTo = run.horizontal ? grown.maxX : grown.maxY;
                    for (auto m = std::lower_bound(
                             nearMarks.begin(), nearMarks.end(), markFrom,
                             [&](Point p, double v) { return (run.horizontal ? p.x : p.y) < v; });
                         m != nearMarks.end() && (run.horizontal ? m->x : m->y) < markTo; ++m)
                        if (grown.holds(*m))
                            score += 120;
                    if (haveBest && withPlace(score) >= bestScore)
                        continue;
                    // Another edge running under the label is hidden by its plate. The pieces
                    // are added in the order they were gathered, and no further once the
                    // place is beaten: visit(piece) tells whether it is.
                    const auto beatenByPieces = [&](auto&& visit) {
                        if (allNear) {
                            for (const Segment& segment : nearSegments)
                                if (segment.box.meets(box) && visit(segment))
                                    return true;
                        } else {
                            for (const Reach& r : row.pieces)
                                if (r.lo < c && c < r.hi && visit(nearSegments[r.k]))
                                    return true;
                        }
                        return false;
                    };
                    // Most places are beaten by their pieces, so the lengths under the plate
                    // are first summed up as floors: a place those beat, the lengths beat.
                    if (haveBest) {
                        double least = score;
                        if (beatenByPieces([&](const Segment& segment) {
                                least += segment.weight *
                                         std::min(insideLengthFloor(segment.a, segment.b,
                                                                    segment.box, box),
                                                  segment.most);
                                return withPlace(least) >= bestScore;
                            }))
                            continue;
                    }
                    if (beatenByPieces([&](const Segment& segment) {
                            score += segment.weight *
                                     std::min(segmentInsideLength(segment.a, segment.b, plate),
                                              segment.most);
                            return haveBest && withPlace(score) >= bestScore;
                        }))
                        continue;
                    for (const Point& e : nearEnds) {
                        if (const double d2 = box.distanceSquared(e); d2 < 144)
                            score += (12 - std::sqrt(d2)) * 6;
                    }
                    score += std::abs(q) * 1.5;
                    score += 2.0 * static_cast<double>(rank);
                    if (haveBest && score >= bestScore)
                        continue;
                    if (crowdsAnotherPiece(route, run.index, center, *labelSizes[i]))
                        score += 150;
                    if (!mayReachPastTopLeft && (box.minX < 12 || box.minY < 12))
                        score += 1000;
                    if (!haveBest || score < bestScore) {
                        haveBest = true;
                        bestScore = score;
                        best = center;
                    }
                }
            }
        }
        // The best place lies beside a run, no farther from the route than half the plate and
        // the gap; a route nearer to it than that lies well within the label's reach.
        LabelRequest request{i,
                             std::move(runs),
                             *labelSizes[i],
                             {W, H},
                             mayReachPastTopLeft ? -std::numeric_limits<double>::infinity() : 0.0};
        // Where no line but its own may pass under a label, a free place clear of them all
        // comes first; where there is none, the free place beside its own route under which
        // the fewest pass, the nearest of those.
        // Whether a search for a free place clear of other routes found none: with the
        // placed labels unchanged, none is found again.
        bool noClearPlace = false;
        // The rival pieces of the label, found for its first search and kept for the others.
        std::optional<RivalPieces> rivals;
        const auto labelRivals = [&]() -> const RivalPieces& {
            if (!rivals)
                rivals = rivalPiecesOf(request, routes, routeBoxes);
            return *rivals;
        };
        const auto under = [&](Point center, std::size_t limit, double clearance = 0) {
            return otherRoutesUnder(
                Rect::centeredAt(center, {W + 2 * clearance, H + 2 * clearance}), i, routes,
                routeBoxes, labelRoutes, limit);
        };
        // How many other routes pass under the label where it is left. A place only touched
        // by another line gives way to a free place clear of them all, but where there is none
        // only the lines passing under a plate are counted.
        const auto fewestUnder = [&]() -> std::size_t {
            if (under(best, 1, kClearOfLines) == 0)
                return 0;
            std::size_t fewest = under(best, std::numeric_limits<std::size_t>::max());
            if (!noClearPlace) {
                if (const auto clear = freePlaceBeside(request, best, routes, routeBoxes,
                                                       labelRivals(), taken, true, true)) {
                    best = *clear;
                    return 0;
                }
                noClearPlace = true;
            }
            if (fewest == 0)
                return 0;
            const Point wanted = best;
            double nearest = 0;
            bool moved = false;
            // Every place beside the route lies within its box grown by the plate.
            const double grow = W + H + 6;
            const std::vector<Box> nearby =
                taken.meeting(Box::of(routeBoxes.frames[i].outset(grow, grow)));
            forEachPlaceBeside(
                request.runs, request.text, request.plate, 1, 3, request.edge,
                [&](Point center, const Run&) {
                    if (collides(Box::of(Rect::centeredAt(center, {W, H})), nearby))
                        return;
                    const double distance = squaredDistance(center, wanted);
                    // Only a count below the fewest, or equal to it nearer, is
                    // taken.
                    const bool nearer = moved && distance < nearest;
                    const std::size_t count = under(center, nearer ? fewest + 1 : fewest);
                    if ((count < fewest || (count == fewest && nearer)) &&
                        (otherRoutes != OtherRoutes::keptOffNearestOwn ||
                         nearestToOwnRoute(center, i, routes, routeBoxes, &labelRoutes))) {
                        fewest = count;
                        nearest = distance;
                        best = center;
                        moved = true;
                    }
                });
            return fewest;
        };
        const bool keptOff = otherRoutes != OtherRoutes::mayPass;
        std::optional<std::size_t> underBest;
        if (keptOff)
            underBest = fewestUnder();
        // The search for the fewest lines under the label leaves nothing for a second one
        // to improve unless the label moves again below.
        bool movedAgain = false;
        if (taken.overlapped(Box::of(Rect::centeredAt(best, {W, H}))) ||
            !nearestToOwnRoute(best, i, routes, routeBoxes, &labelRoutes)) {
            movedAgain = true;
            // Free places naming the edge come first; then room made by moving earlier
            // labels; then a free place beside the route though another passes nearer; and
            // only then the least overlap.
            if (const auto free =
                    freePlaceBeside(request, best, routes, routeBoxes, labelRivals(), taken)) {
                best = *free;
            } else if (const Room room = makeRoomBeside(request, best, routes, routeBoxes, earlier,
                                                        taken, anchors);
                       room.place) {
                best = *room.place;
                noClearPlace = false;  // earlier labels may have moved
            } else if (const auto touching = freePlaceBeside(request, best, routes, routeBoxes,
                                                             labelRivals(), taken, false)) {
                best = *touching;
            } else {
                best = room.leastCovering.value_or(best);
            }
        }
        if (keptOff && movedAgain)
            underBest = fewestUnder();
        anchors[i] = best;
        taken.place(Box::of(Rect::centeredAt(best, {W, H})));
        earlier.push_back(std::move(request));
        if (notClear && ((underBest ? *underBest : under(best, 1)) > 0 ||
                         overOwnEnds(route, best, {W, H}, head, tail)))
            notClear->push_back(i);
    }
    if (notClear)
        addMovedNotClear(taken, earlier, routes, routeBoxes, headInsets, tailInsets, *notClear);
    return anchors;
}

Rect containerTitleFrame(const FlowchartLayout::Container& box, const TextMeasurer& measure) {
    // The first line stands at the title's place; a title of several lines goes on below it.
    const Size size = measure(box.label, nodeFontSize);
    const double below = (size.height - measure(" ", nodeFontSize).height) / 2;
    return Rect::centeredAt({box.frame.midX(), box.frame.minY() + containerTitleMiddle + below},
                            size);
}

std::vector<FlowchartLayout::PlacedEdge> placeEdgeLabels(
    std::vector<FlowchartLayout::PlacedEdge> edges, const std::vector<Rect>& nodeFrames,
    const TextMeasurer& measure, const std::vector<FlowchartLayout::Container>& boxes,
    OtherRoutes otherRoutes, std::vector<std::size_t>* notClear,
    const std::vector<std::optional<Size>>* labelSizes) {
    std::vector<Rect> obstacles = nodeFrames;
    std::vector<OutlineSide> outlines;
    outlines.reserve(4 * boxes.size());
    for (const auto& box : boxes) {
        if (!box.label.empty())
            obstacles.push_back(containerTitleFrame(box, measure));
        const Rect& f = box.frame;
        const Point corners[4] = {
            {f.minX(), f.minY()}, {f.maxX(), f.minY()}, {f.maxX(), f.maxY()}, {f.minX(), f.maxY()}};
        for (std::size_t k = 0; k < 4; ++k)
            outlines.push_back({corners[k], corners[(k + 1) % 4]});
    }
    // The routes are lent to the placement and given back, not copied.
    std::vector<Route> routes;
    std::vector<std::optional<Size>> sizes;
    std::vector<double> heads, tails;
    routes.reserve(edges.size());
    sizes.reserve(edges.size());
    heads.reserve(edges.size());
    tails.reserve(edges.size());
    std::vector<std::size_t> kept;
    for (auto& edge : edges) {
        if (notClear && edge.label && !edge.label->empty() && edge.labelPoint)
            kept.push_back(routes.size());
        routes.push_back(std::move(edge.points));
        std::optional<Size> size = labelSizes ? (*labelSizes)[routes.size() - 1]
                                   : edge.label && !edge.label->empty()
                                       ? std::optional<Size>(measure(*edge.label, labelFontSize))
                                       : std::nullopt;
        // A label placed already (beside a loop) stays, and the others keep off it.
        if (size && edge.labelPoint) {
            obstacles.push_back(labelPlate(*edge.labelPoint, *size));
            size.reset();
        }
        sizes.push_back(size);
        heads.push_back(edge.hasArrow ? arrowheadLength : 0);
        tails.push_back(edge.backArrow ? arrowheadLength : 0);
    }
    const auto anchors = placeRunLabels(routes, sizes, obstacles, heads, tails, otherRoutes, true,
                                        notClear, outlines);
    if (notClear && !kept.empty()) {
        std::vector<std::size_t> all;
        std::merge(notClear->begin(), notClear->end(), kept.begin(), kept.end(),
                   std::back_inserter(all));
        *notClear = std::move(all);
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
        edges[i].points = std::move(routes[i]);
        if (i < anchors.size() && sizes[i])
            edges[i].labelPoint = anchors[i];
    }
    return edges;
}

}  // namespace coralith::DiagramLayoutEngine
