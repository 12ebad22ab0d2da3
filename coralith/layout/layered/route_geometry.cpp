#include "coralith/layout/layered/route_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

namespace coralith::DiagramLayoutEngine {

std::optional<FlowSpan> freeSpanBetween(const std::vector<FlowSpan>& freeSpans, double a,
                                        double b) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    for (const FlowSpan& span : freeSpans) {
        const double start = std::max(lo, span.start);
        const double end = std::min(hi, span.end);
        if (end - start > 0.5)
            return FlowSpan{start, end};
    }
    return std::nullopt;
}

namespace {

// The jog between flow coordinates a and b: at their mid-point moved by the bias, kept
// between them; moved into the free span between them when it would fall outside it.
double jogAt(double a, double b, double jogBias, const std::vector<FlowSpan>& freeSpans) {
    const auto placed = [jogBias](double lo, double hi) {
        return std::min(hi, std::max(lo, (lo + hi) / 2 + jogBias));
    };
    const double jog = placed(std::min(a, b), std::max(a, b));
    const std::optional<FlowSpan> free = freeSpanBetween(freeSpans, a, b);
    if (!free)
        return jog;
    // A jog a few points off the span's edges is clear of the faces there and stays.
    constexpr double kFaceClearance = 4;
    const double room = (free->end - free->start) / 2;
    if (jog >= free->start + std::min(kFaceClearance, room) &&
        jog <= free->end - std::min(kFaceClearance, room))
        return jog;
    const double inset = std::min(jogInset, room);
    return placed(free->start + inset, free->end - inset);
}

}  // namespace

bool anyPairAlongside(const std::vector<LineStretch>& stretches, double across, double along,
                      const std::function<bool(const LineStretch&, const LineStretch&)>& meet) {
    if (stretches.size() < 2)
        return false;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const LineStretch& stretch : stretches) {
        if (std::isnan(stretch.line) || std::isnan(stretch.lo) || std::isnan(stretch.hi))
            return true;
        lowest = std::min(lowest, stretch.line);
        highest = std::max(highest, stretch.line);
    }
    // Bands a hair wider than `across`, so that two lines less than `across` apart never
    // fall into bands further apart than neighbours whatever the rounding; wider where the
    // lines spread far, so that there are no more bands than stretches.
    const auto count = static_cast<double>(stretches.size());
    const double width = std::max(across * (1 + 1e-6), (highest - lowest) / count);
    const double spread = (highest - lowest) / width;
    if (!std::isfinite(spread))
        return true;
    const std::size_t bands = static_cast<std::size_t>(spread) + 2;
    std::vector<std::uint32_t> bandOf(stretches.size());
    std::vector<std::uint32_t> start(bands + 1, 0);
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        bandOf[k] = static_cast<std::uint32_t>((stretches[k].line - lowest) / width);
        ++start[bandOf[k] + 1];
    }
    std::vector<std::uint32_t> filled;  // the bands that hold a stretch, in order
    for (std::size_t b = 0; b < bands; ++b) {
        if (start[b + 1] > 0)
            filled.push_back(static_cast<std::uint32_t>(b));
        start[b + 1] += start[b];
    }
    std::vector<std::uint32_t> order(stretches.size());
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < stretches.size(); ++k)
            order[next[bandOf[k]]++] = static_cast<std::uint32_t>(k);
    }
    const auto byStart = [&](std::uint32_t a, std::uint32_t b) {
        return stretches[a].lo < stretches[b].lo;
    };
    for (const std::uint32_t b : filled) {
        const auto first = order.begin() + start[b];
        const auto last = order.begin() + start[b + 1];
        if (!std::is_sorted(first, last, byStart))
            std::stable_sort(first, last, byStart);
    }
    // Each band swept together with the next by where the stretches start: a stretch is
    // compared with those before it that still reach far enough along, a stretch that is not
    // marked only with marked ones.
    std::vector<std::uint32_t> marked;
    std::vector<std::uint32_t> plain;
    const auto prune = [&](std::vector<std::uint32_t>& active, double lo) {
        if (!active.empty())
            std::erase_if(active, [&](std::uint32_t k) { return stretches[k].hi - lo <= along; });
    };
    // Many stretches of one band side by side are asked about without sweeping further.
    std::size_t budget = 64 * stretches.size();
    const auto meets = [&](std::uint32_t a, std::uint32_t b) {
        if (budget-- == 0)
            return true;
        const LineStretch& p = stretches[a];
        const LineStretch& q = stretches[b];
        return std::abs(p.line - q.line) < across &&
               std::min(p.hi, q.hi) - std::max(p.lo, q.lo) > along && meet(p, q);
    };
    for (const std::uint32_t b : filled) {
        auto one = order.begin() + start[b];
        const auto oneEnd = order.begin() + start[b + 1];
        auto two = oneEnd;
        const auto twoEnd = order.begin() + start[b + 2];
        if (two == twoEnd && oneEnd - one < 2)
            continue;
        marked.clear();
        plain.clear();
        while (one != oneEnd || two != twoEnd) {
            const bool fromOne =
                two == twoEnd || (one != oneEnd && stretches[*one].lo <= stretches[*two].lo);
            const std::uint32_t k = fromOne ? *one++ : *two++;
            const LineStretch& stretch = stretches[k];
            prune(marked, stretch.lo);
            for (const std::uint32_t m : marked)
                if (meets(m, k))
                    return true;
            if (stretch.marked) {
                prune(plain, stretch.lo);
                for (const std::uint32_t m : plain)
                    if (meets(m, k))
                        return true;
            }
            (stretch.marked ? marked : plain).push_back(k);
        }
    }
    return false;
}

Route routePolyline(const Route& points, bool horizontal, double jogBias,
                    const std::vector<FlowSpan>& freeSpans) {
    if (points.size() < 2)
        return points;
    // The two ends and at most a jog of two points between each two given points.
    Route result;
    result.reserve(2 * points.size());
    result.push_back(points.front());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[i + 1];
        if (horizontal) {
            if (std::abs(a.y - b.y) > 0.5) {
                const double x = jogAt(a.x, b.x, jogBias, freeSpans);
                result.push_back({x, a.y});
                result.push_back({x, b.y});
            }
        } else if (std::abs(a.x - b.x) > 0.5) {
            const double y = jogAt(a.y, b.y, jogBias, freeSpans);
            result.push_back({a.x, y});
            result.push_back({b.x, y});
        }
    }
    result.push_back(points.back());
    simplifyCollinearInPlace(result);
    return result;
}

double sharedRun(Point a1, Point a2, Point b1, Point b2, double across) {
    const auto run = [](double a1, double a2, double b1, double b2) {
        return std::min(std::max(a1, a2), std::max(b1, b2)) -
               std::max(std::min(a1, a2), std::min(b1, b2));
    };
    if (std::abs(a1.y - a2.y) < 0.5 && std::abs(b1.y - b2.y) < 0.5 &&
        std::abs(a1.y - b1.y) < across)
        return run(a1.x, a2.x, b1.x, b2.x);
    if (std::abs(a1.x - a2.x) < 0.5 && std::abs(b1.x - b2.x) < 0.5 &&
        std::abs(a1.x - b1.x) < across)
        return run(a1.y, a2.y, b1.y, b2.y);
    return 0;
}

Point onDiamondOutline(const Rect& r, double at, bool upright, bool high) {
    const double halfGiven = std::max((upright ? r.width : r.height) / 2, 0.001);
    const double halfOther = (upright ? r.height : r.width) / 2;
    const double middle = upright ? r.midX() : r.midY();
    const double reach =
        halfOther * std::max(0.0, 1 - std::min(std::abs(at - middle) / halfGiven, 1.0));
    const double other = (upright ? r.midY() : r.midX()) + (high ? reach : -reach);
    return upright ? Point{at, other} : Point{other, at};
}

void endOnDiamond(Route& route, const Rect& frame, bool atEnd) {
    if (route.size() < 2)
        return;
    Point& end = atEnd ? route.back() : route.front();
    const Point before = atEnd ? route[route.size() - 2] : route[1];
    end = std::abs(before.x - end.x) < 0.5
              ? onDiamondOutline(frame, end.x, true, end.y > frame.midY())
              : onDiamondOutline(frame, end.y, false, end.x > frame.midX());
}

Point rectBorderPoint(const Rect& rect, Point toward) {
    const Point c = rect.center();
    const double dx = toward.x - c.x;
    const double dy = toward.y - c.y;
    if (std::abs(dx) < 0.0001 && std::abs(dy) < 0.0001)
        return {rect.maxX(), rect.midY()};
    constexpr double kLargest = std::numeric_limits<double>::max();
    const double tx = std::abs(dx) >= 0.0001 ? (rect.width / 2) / std::abs(dx) : kLargest;
    const double ty = std::abs(dy) >= 0.0001 ? (rect.height / 2) / std::abs(dy) : kLargest;
    const double t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

bool segmentsCrossProperly(Point p, Point pEnd, Point q, Point qEnd, double* along) {
    const double rx = pEnd.x - p.x;
    const double ry = pEnd.y - p.y;
    const double sx = qEnd.x - q.x;
    const double sy = qEnd.y - q.y;
    const double denom = rx * sy - ry * sx;
    if (std::abs(denom) <= 1e-9)
        return false;
    const double t = ((q.x - p.x) * sy - (q.y - p.y) * sx) / denom;
    const double u = ((q.x - p.x) * ry - (q.y - p.y) * rx) / denom;
    if (!(t > 1e-6 && t < 0.999999 && u > 1e-6 && u < 0.999999))
        return false;
    if (along)
        *along = t;
    return true;
}

RouteBounds RouteBounds::of(const Route& route) {
    if (route.empty())
        return {};
    RouteBounds box{route.front().x, route.front().y, route.front().x, route.front().y};
    for (const Point& p : route) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

ValueColumns::ValueColumns(const std::vector<double>& values, double narrowest) {
    if (values.empty())
        return;
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    left_ = *least;
    width_ = std::max(narrowest, (*most - left_) / static_cast<double>(values.size()));
    columns_ = GroupedLists(column(*most) + 1, [&](const auto& add) {
        for (std::size_t i = 0; i < values.size(); ++i)
            add(static_cast<int>(column(values[i])), static_cast<int>(i));
    });
}

namespace {

// One piece of a route for the crossing search: the box it spans and where it lies.
struct Piece {
    RouteBounds box;
    std::uint32_t route;
    std::uint32_t index;
};

// Level pieces by their y and their stretch of x, in cells of rows of y and columns of x.
class LevelCells {
  public:
    LevelCells(const std::vector<double>& y, const std::vector<double>& minX,
               const std::vector<double>& maxX) {
        const std::size_t count = y.size();
        if (count == 0)
            return;
        // Rows 32 high, or higher where the pieces are spread far, so that there are never
        // many more rows than pieces. Where there are many pieces, about as many columns as
        // the square root of their count, and never more cells than pieces; a few hundred
        // are scanned as fast in one column.
        constexpr std::size_t kFew = 256;
        const auto [lowest, highest] = std::minmax_element(y.begin(), y.end());
        top_ = *lowest;
        rowHeight_ = std::max(32.0, (*highest - top_) / static_cast<double>(count));
        rows_ = index(*highest, top_, rowHeight_, std::numeric_limits<std::size_t>::max()) + 1;
        const auto wanted =
            static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
        columns_ = count < kFew ? 1 : std::max<std::size_t>(1, std::min(wanted, count / rows_));
        if (columns_ == 1) {
            cells_ = GroupedLists(rows_, [&](const auto& add) {
                for (std::size_t l = 0; l < count; ++l)
                    add(static_cast<int>(index(y[l], top_, rowHeight_, rows_)),
                        static_cast<int>(l));
            });
            return;
        }
        left_ = *std::min_element(minX.begin(), minX.end());
        right_ = *std::max_element(maxX.begin(), maxX.end());
        columnWidth_ = std::max((right_ - left_) / static_cast<double>(columns_), 1.0);
        cells_ = GroupedLists(rows_ * columns_, [&](const auto& add) {
            for (std::size_t l = 0; l < count; ++l) {
                const std::size_t row = index(y[l], top_, rowHeight_, rows_);
                const std::size_t last = index(maxX[l], left_, columnWidth_, columns_);
                for (std::size_t c = index(minX[l], left_, columnWidth_, columns_); c <= last; ++c)
                    add(static_cast<int>(row * columns_ + c), static_cast<int>(l));
            }
        });
    }

    // Calls visit(index) for every piece in the cells of the column of `x` in the rows from
    // `lo` to `hi`: every piece whose y lies from `lo` to `hi` and whose stretch holds `x`,
    // each once, and some others.
    template <typename Visit>
    void forEachIn(double x, double lo, double hi, Visit&& visit) const {
        if (rows_ == 0 || hi < top_ || (columns_ > 1 && (x < left_ || x > right_)))
            return;
        const std::size_t first = index(lo, top_, rowHeight_, rows_);
        const std::size_t last = index(hi, top_, rowHeight_, rows_);
        if (columns_ == 1) {
            // The cells of one column lie one after another.
            for (int k = cells_.first[first]; k < cells_.first[last + 1]; ++k)
                visit(static_cast<std::size_t>(cells_.items[static_cast<std::size_t>(k)]));
            return;
        }
        const std::size_t column = index(x, left_, columnWidth_, columns_);
        for (std::size_t row = first; row <= last; ++row)
            for (const int l : cells_.of(row * columns_ + column))
                visit(static_cast<std::size_t>(l));
    }

  private:
    // Values before `start` fall in the first cell, values past the last cell in it.
    static std::size_t index(double value, double start, double size, std::size_t count) {
        if (!(value > start))
            return 0;
        return std::min(static_cast<std::size_t>((value - start) / size), count - 1);
    }

    double top_ = 0, rowHeight_ = 1, left_ = 0, right_ = 0, columnWidth_ = 1;
    std::size_t rows_ = 0, columns_ = 1;
    GroupedLists cells_;
};

// A crossing found, with the routes and pieces it lies on, for putting the crossings in
// route order.
struct FoundCrossing {
    std::uint32_t first, second, firstPiece, secondPiece;
    Point point;

    auto key() const { return std::tie(first, second, firstPiece, secondPiece); }
};

}  // namespace

std::vector<Point> routeCrossingPoints(const std::vector<Route>& routes) {
    // Level pieces cross only upright and slanted ones, so each upright piece is measured
    // against the level pieces in its stretch of y, found in rows of y, and the few slanted
    // pieces against all pieces. Parallel pieces and single points never cross properly.
    std::vector<Piece> level, upright, slanted;
    // Room for every piece in each list costs less than growing them piece by piece.
    std::size_t pieceCount = 0;
    for (const Route& route : routes)
        pieceCount += route.empty() ? 0 : route.size() - 1;
    level.reserve(pieceCount);
    upright.reserve(pieceCount);
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const Point a = route[k];
            const Point b = route[k + 1];
            const Piece piece{
                {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                static_cast<std::uint32_t>(r),
                static_cast<std::uint32_t>(k)};
            if (a.y == b.y && a.x != b.x)
                level.push_back(piece);
            else if (a.x == b.x && a.y != b.y)
                upright.push_back(piece);
            else if (a.x != b.x)
                slanted.push_back(piece);
        }
    }
    // Searching this way round looks at fewer pieces that turn out to lie apart: in a chart
    // the level pieces gather in the few gaps between rows of nodes, where the upright ones
    // pass. The scan reads the y and the stretch of x of many level pieces for each upright
    // one, so these are kept apart, and the pieces it meets are noted without branching.
    const std::size_t levelCount = level.size();
    std::vector<double> levelY(levelCount), levelMinX(levelCount), levelMaxX(levelCount);
    for (std::size_t l = 0; l < levelCount; ++l) {
        levelY[l] = level[l].box.minY;
        levelMinX[l] = level[l].box.minX;
        levelMaxX[l] = level[l].box.maxX;
    }
    // A gap between rows of nodes holds many long level pieces side by side: they are put
    // in cells of rows of y and columns of x, each in the cells of its row its stretch of x
    // covers, so that an upright piece looks only at the cells of its own column.
    const LevelCells cells(levelY, levelMinX, levelMaxX);
    std::vector<std::size_t> met(levelCount + 1);

    // A crossing is measured along the piece of the lower-numbered route, as the pairs of
    // routes are listed in order.
    std::vector<FoundCrossing> found;
    const auto measure = [&](const Piece& one, const Piece& other) {
        if (one.route == other.route)
            return;
        const Piece& p = one.route < other.route ? one : other;
        const Piece& q = one.route < other.route ? other : one;
        const Point from = routes[p.route][p.index];
        const Point to = routes[p.route][p.index + 1];
        double t = 0;
        if (segmentsCrossProperly(from, to, routes[q.route][q.index], routes[q.route][q.index + 1],
                                  &t))
            found.push_back({p.route,
                             q.route,
                             p.index,
                             q.index,
                             {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
    };
    for (const Piece& piece : upright) {
        const double minY = piece.box.minY, maxY = piece.box.maxY, x = piece.box.minX;
        std::size_t metCount = 0;
        cells.forEachIn(x, minY, maxY, [&](std::size_t l) {
            met[metCount] = l;
            // Counted without branches: a piece not met is written over by the next one.
            const auto met1 = [](bool b) { return static_cast<std::size_t>(b); };
            metCount += met1(minY <= levelY[l]) & met1(levelY[l] <= maxY) &
                        met1(levelMinX[l] <= x) & met1(x <= levelMaxX[l]);
        });
        for (std::size_t m = 0; m < metCount; ++m)
            measure(piece, level[met[m]]);
    }
    for (std::size_t s = 0; s < slanted.size(); ++s) {
        const Piece& piece = slanted[s];
        for (const std::vector<Piece>* others : {&level, &upright})
            for (const Piece& other : *others)
                if (piece.box.meets(other.box))
                    measure(piece, other);
        for (std::size_t o = s + 1; o < slanted.size(); ++o)
            if (piece.box.meets(slanted[o].box))
                measure(piece, slanted[o]);
    }
    std::sort(found.begin(), found.end(),
              [](const FoundCrossing& a, const FoundCrossing& b) { return a.key() < b.key(); });
    std::vector<Point> points;
    points.reserve(found.size());
    for (const FoundCrossing& crossing : found)
        points.push_back(crossing.point);
    return points;
}

bool segmentEnters(Point p, Point q, const Rect& r, double inset) {
    const double minX = r.minX() + inset, maxX = r.maxX() - inset;
    const double minY = r.minY() + inset, maxY = r.maxY() - inset;
    return minX < maxX && minY < maxY && std::max(p.x, q.x) > minX && std::min(p.x, q.x) < maxX &&
           std::max(p.y, q.y) > minY && std::min(p.y, q.y) < maxY;
}

Route simplifyCollinear(const Route& points) {
    Route result = points;
    simplifyCollinearInPlace(result);
    return result;
}

Route simplifyCollinear(Route&& points) {
    simplifyCollinearInPlace(points);
    return std::move(points);
}

void simplifyCollinearInPlace(Route& points) {
    if (points.size() < 3)
        return;
    // Points are kept by moving them down over the dropped ones; a point is read before
    // anything is written over it.
    std::size_t kept = 1;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Point last = points[kept - 1];
        const Point cur = points[i];
        const Point next = points[i + 1];
        const bool sameX = std::abs(last.x - cur.x) < 0.5;
        const bool sameY = std::abs(last.y - cur.y) < 0.5;
        if (sameX && (sameY || std::abs(cur.x - next.x) < 0.5))
            continue;
        if (!sameX && sameY && std::abs(cur.y - next.y) < 0.5)
            continue;
        points[kept++] = cur;
    }
    points[kept++] = points.back();
    points.resize(kept);
}

}  // namespace coralith::DiagramLayoutEngine
