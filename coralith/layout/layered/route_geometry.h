// Small geometric operations on orthogonal routes, shared by the flowchart router, the
// layered routing of box diagrams, the clean-up passes and label placement.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/layout/layered/layered_graph.h"

namespace coralith::DiagramLayoutEngine {

// A stretch of the flow axis from `start` to `end`.
struct FlowSpan {
    double start = 0;
    double end = 0;

    bool operator==(const FlowSpan&) const = default;
};

// The part between flow coordinates `a` and `b` (either order) of the first free span that
// overlaps them by more than a point's fraction; none when no span does.
std::optional<FlowSpan> freeSpanBetween(const std::vector<FlowSpan>& freeSpans, double a, double b);

// Least distance kept between a step across the flow and the edges of the free span it lies
// in, where the span allows: the step never runs along a node's face, and a route's last run
// into a node holds its arrowhead.
inline constexpr double jogInset = 11.5;

// An orthogonal polyline from the first to the last point that runs along the flow axis
// through the given points; every change of cross coordinate becomes a jog at the mid-point
// between two points, moved by `jogBias` and kept between them. Cross differences of 0.5 or
// less are ignored. The interior points are not copied.
// `freeSpans`, when given, are the stretches of the flow axis that hold no node (the space
// between layers): a jog that would fall outside the free span between its two points, or
// within `jogInset` of its edges, is placed by the same rule inside that span, kept that far
// from its edges, so it runs across no node and along no face.
Route routePolyline(const Route& points, bool horizontal, double jogBias,
                    const std::vector<FlowSpan>& freeSpans = {});

// Where the `i`-th of `count` ends meeting one side of a box stands along it, the side
// running from `lo` to `hi`: spread evenly, none at a corner, one alone in the middle.
inline double portAlongSide(double lo, double hi, std::size_t i, std::size_t count) {
    return lo + (hi - lo) * static_cast<double>(i + 1) / static_cast<double>(count + 1);
}

// How long two axis-parallel segments run on one line, both level or both upright and less
// than `across` apart: 0 or less when they do not.
double sharedRun(Point a1, Point a2, Point b1, Point b2, double across = 0.5);

// Where the ray from the rectangle's centre towards `toward` leaves the rectangle; the
// middle of its right side when `toward` is the centre.
Point rectBorderPoint(const Rect& rect, Point toward);

// Where the line x = at (`upright`) or y = at meets the half of the diamond in `r` towards
// larger coordinates (`high`) or smaller ones.
Point onDiamondOutline(const Rect& r, double at, bool upright, bool high);

// A route whose end (`atEnd`, else its start) meets the frame round a diamond goes on along
// its last (first) run to the diamond's outline, rather than stopping in the air beside it.
void endOnDiamond(Route& route, const Rect& frame, bool atEnd);

// The box a route spans, by its edges (all 0 for an empty route).
struct RouteBounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    static RouteBounds of(const Route& route);
    Rect frame() const { return {minX, minY, maxX - minX, maxY - minY}; }
    // Whether the boxes meet, touching included.
    bool meets(const RouteBounds& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

// A straight stretch on the line `line` (its x when upright, its y when level), from `lo` to
// `hi` along it; `marked` ones are those a pass asks about.
struct LineStretch {
    double line = 0;
    double lo = 0;
    double hi = 0;
    std::size_t id = 0;
    bool marked = false;
};

// Whether `meet(a, b)` holds for a pair of the stretches, at least one of them marked, whose
// lines lie less than `across` apart and which run side by side for more than `along`; pairs
// are tried until one holds. The stretches are counted into bands `across` wide by their
// lines and swept by their starts band by band, so that a pass finds out cheaply whether
// anything at all lies close enough to ask about. Where the lines spread too far for bands
// (or are not numbers) the answer is yes, untried.
bool anyPairAlongside(const std::vector<LineStretch>& stretches, double across, double along,
                      const std::function<bool(const LineStretch&, const LineStretch&)>& meet);

// Straight stretches, all level or all upright, filed by the line they lie on and where
// they start along it, so that those near a piece of a line are found without looking at
// the rest of that line.
class StretchLines {
  public:
    void clear() {
        entries_.clear();
        lines_.clear();
        longest_ = 0;
    }
    void reserve(std::size_t stretches) { entries_.reserve(stretches); }
    // Stretch `id` on line `line` from `lo` to `hi`; `sort` once all are in.
    void add(double line, double lo, double hi, std::size_t id) {
        entries_.push_back({line, lo, id});
        longest_ = std::max(longest_, hi - lo);
    }
    void sort() {
        std::sort(entries_.begin(), entries_.end());
        fileLines();
    }

    // Calls visit(id) for every stretch on a line within `across` of `line` that starts
    // before `hi` and no earlier than `lo` less the longest stretch, so every stretch that
    // reaches past `lo` among them; line by line, in the order of their starts.
    template <typename Visit>
    void near(double line, double across, double lo, double hi, Visit&& visit) const {
        const double earliest = lo - longest_;
        auto at = std::lower_bound(lines_.begin(), lines_.end(), line - across,
                                   [](const Line& l, double value) { return l.at < value; });
        for (; at != lines_.end() && at->at <= line + across; ++at) {
            const auto end = entries_.begin() + static_cast<std::ptrdiff_t>((at + 1)->first);
            auto it = std::lower_bound(entries_.begin() + static_cast<std::ptrdiff_t>(at->first),
                                       end, earliest,
                                       [](const Entry& e, double value) { return e.lo < value; });
            for (; it != end && it->lo < hi; ++it)
                visit(it->id);
        }
    }

    // Stretch `id`, starting at `lo`, moved from line `from` to line `to`.
    void move(std::size_t id, double lo, double from, double to) {
        entries_.erase(std::lower_bound(entries_.begin(), entries_.end(), Entry{from, lo, id}));
        const Entry entry{to, lo, id};
        entries_.insert(std::lower_bound(entries_.begin(), entries_.end(), entry), entry);
        fileLines();
    }

  private:
    struct Entry {
        double line;
        double lo;
        std::size_t id;
        bool operator<(const Entry& o) const {
            return line != o.line ? line < o.line : lo != o.lo ? lo < o.lo : id < o.id;
        }
    };
    // Each line once, with where its stretches begin among the entries; a last one past
    // them all closes the final line.
    struct Line {
        double at;
        std::size_t first;
    };

    void fileLines() {
        lines_.clear();
        for (std::size_t k = 0; k < entries_.size(); ++k)
            if (k == 0 || entries_[k].line != entries_[k - 1].line)
                lines_.push_back({entries_[k].line, k});
        lines_.push_back({std::numeric_limits<double>::infinity(), entries_.size()});
    }

    std::vector<Entry> entries_;
    std::vector<Line> lines_;
    double longest_ = 0;
};

// Numbers put in columns of equal width by value (a counting sort, without comparisons), so
// that those in a stretch are found by looking only at the columns it spans. Each column
// keeps its numbers in the order given.
class ValueColumns {
  public:
    // Columns `narrowest` wide, or wider where the values are spread far, so that there
    // are never many more columns than values.
    explicit ValueColumns(const std::vector<double>& values, double narrowest = 32);

    // Calls visit(index) for every value in the columns from `lo` to `hi`, column by
    // column; some of those values lie outside the stretch.
    template <typename Visit>
    void forEachIn(double lo, double hi, Visit&& visit) const {
        if (columns_.items.empty() || hi < left_)
            return;
        const std::size_t last = std::min(column(hi), columns_.first.size() - 2);
        const std::size_t first = lo > left_ ? std::min(column(lo), last) : 0;
        for (int k = columns_.first[first]; k < columns_.first[last + 1]; ++k)
            visit(static_cast<std::size_t>(columns_.items[static_cast<std::size_t>(k)]));
    }

  private:
    std::size_t column(double value) const {
        return static_cast<std::size_t>((value - left_) / width_);
    }

    double left_ = 0;
    double width_ = 1;
    GroupedLists columns_;  // the indices of the values in each column
};

// Every proper crossing between segments of two different routes (touching at an end point,
// collinear overlaps and crossings within one route do not count).
std::vector<Point> routeCrossingPoints(const std::vector<Route>& routes);

// The same test as routeCrossingPoints for one segment pair: the crossing parameter along
// (p, p + r) when the segments cross properly.
bool segmentsCrossProperly(Point p, Point pEnd, Point q, Point qEnd, double* along = nullptr);

// Whether the segment from p to q runs through the inside of `r` shrunk by `inset` on every
// side; exact for axis-parallel segments, and for a slanted one a test of its bounding box.
bool segmentEnters(Point p, Point q, const Rect& r, double inset);

// Drops duplicate points and points in the middle of straight axis-parallel runs; the
// first and last points always stay. A route handed over is simplified where it lies.
Route simplifyCollinear(const Route& points);
Route simplifyCollinear(Route&& points);
// The same on the route itself.
void simplifyCollinearInPlace(Route& points);

}  // namespace coralith::DiagramLayoutEngine
