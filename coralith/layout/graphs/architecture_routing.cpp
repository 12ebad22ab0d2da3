#include "coralith/layout/graphs/architecture_routing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coralith::DiagramLayoutEngine::architecture {

namespace {

constexpr double kBendCost = 14;
constexpr double kTolerance = 0.001;
constexpr double kMinimumStep = 1;  // the least distance between an extra line and another
enum Direction : std::int64_t { none = 0, horizontal = 1, vertical = 2 };

std::vector<double> sortedDistinct(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// `values` with `a` and `b` merged in, still sorted, into `merged`. A value of `values`
// equal to the smaller of the two is kept beside it: the grid then has that line twice.
void mergeValues(const std::vector<double>& values, double a, double b,
                 std::vector<double>& merged) {
    merged.clear();
    merged.reserve(values.size() + 2);
    auto from = values.begin();
    for (const double extra : {std::min(a, b), std::max(a, b)}) {
        const auto upTo = std::lower_bound(from, values.end(), extra);
        merged.insert(merged.end(), from, upTo);
        if (merged.empty() || merged.back() != extra)
            merged.push_back(extra);
        from = upTo;
    }
    if (from != values.end() && *from == merged.back())
        ++from;
    merged.insert(merged.end(), from, values.end());
}

std::optional<std::size_t> exactIndex(const std::vector<double>& values, double value) {
    const auto found = std::lower_bound(values.begin(), values.end(), value);
    if (found == values.end() || *found != value)
        return std::nullopt;
    return static_cast<std::size_t>(found - values.begin());
}

}  // namespace

void AStarHeap::push(double f, std::int64_t key) {
    items_.emplace_back(f, key);
    std::size_t i = items_.size() - 1;
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!(items_[parent].first > items_[i].first))
            break;
        std::swap(items_[parent], items_[i]);
        i = parent;
    }
}

std::optional<std::pair<double, std::int64_t>> AStarHeap::popMin() {
    if (items_.empty())
        return std::nullopt;
    const auto top = items_.front();
    items_.front() = items_.back();
    items_.pop_back();
    std::size_t i = 0;
    const std::size_t n = items_.size();
    while (true) {
        std::size_t choice = i;
        const std::size_t left = 2 * i + 1;
        const std::size_t right = left + 1;
        if (left < n && items_[left].first < items_[choice].first)
            choice = left;
        if (right < n && items_[right].first < items_[choice].first)
            choice = right;
        if (choice == i)
            break;
        std::swap(items_[i], items_[choice]);
        i = choice;
    }
    return top;
}

GridRouter::GridRouter(std::vector<Rect> obstacles, const std::vector<double>& guideXs,
                       const std::vector<double>& guideYs)
    : obstacles_(std::move(obstacles)) {
    std::vector<double> xs = guideXs;
    std::vector<double> ys = guideYs;
    double largest = 1;
    for (const Rect& r : obstacles_) {
        xs.push_back(r.minX());
        xs.push_back(r.maxX());
        ys.push_back(r.minY());
        ys.push_back(r.maxY());
        largest = std::max({largest, std::abs(r.width), std::abs(r.height)});
    }
    obstacleXs_ = sortedDistinct(std::move(xs));
    obstacleYs_ = sortedDistinct(std::move(ys));
    if (obstacles_.empty())
        return;

    // Buckets about as large as the largest obstacle, each obstacle in at most four; a
    // sparse spread widens them so that their number stays near the obstacles' count.
    bucketOriginX_ = obstacleXs_.front();
    bucketOriginY_ = obstacleYs_.front();
    const double spanX = obstacleXs_.back() - bucketOriginX_;
    const double spanY = obstacleYs_.back() - bucketOriginY_;
    const double most = 4.0 * static_cast<double>(obstacles_.size()) + 16;
    bucketSize_ = std::max(largest, std::sqrt(spanX * spanY / most));
    if (!std::isfinite(bucketSize_) || bucketSize_ <= 0)
        bucketSize_ = 1;
    bucketColumns_ = static_cast<std::size_t>(std::min(spanX / bucketSize_, most)) + 1;
    bucketRows_ = static_cast<std::size_t>(std::min(spanY / bucketSize_, most)) + 1;
    buckets_.assign(bucketColumns_ * bucketRows_, {});
    const auto column = [&](double x) {
        return std::min(bucketColumns_ - 1, static_cast<std::size_t>(
                                                std::max(0.0, (x - bucketOriginX_) / bucketSize_)));
    };
    const auto row = [&](double y) {
        return std::min(bucketRows_ - 1, static_cast<std::size_t>(
                                             std::max(0.0, (y - bucketOriginY_) / bucketSize_)));
    };
    for (std::size_t k = 0; k < obstacles_.size(); ++k) {
        const Rect& r = obstacles_[k];
        for (std::size_t by = row(r.minY()); by <= row(r.maxY()); ++by)
            for (std::size_t bx = column(r.minX()); bx <= column(r.maxX()); ++bx)
                buckets_[by * bucketColumns_ + bx].push_back(static_cast<std::uint32_t>(k));
    }
}

bool GridRouter::blocked(Point from, Point to) const {
    if (buckets_.empty())
        return false;
    const double lowX = std::min(from.x, to.x);
    const double highX = std::max(from.x, to.x);
    const double lowY = std::min(from.y, to.y);
    const double highY = std::max(from.y, to.y);
    const bool isHorizontal = from.y == to.y;
    const auto hits = [&](const Rect& r) {
        if (isHorizontal)
            return r.minY() + kTolerance < from.y && from.y < r.maxY() - kTolerance &&
                   r.minX() + kTolerance < highX && lowX < r.maxX() - kTolerance;
        return r.minX() + kTolerance < from.x && from.x < r.maxX() - kTolerance &&
               r.minY() + kTolerance < highY && lowY < r.maxY() - kTolerance;
    };
    const auto clampIndex = [&](double v, double origin, std::size_t count) -> std::ptrdiff_t {
        const double cell = std::floor((v - origin) / bucketSize_);
        return static_cast<std::ptrdiff_t>(std::clamp(cell, -1.0, static_cast<double>(count)));
    };
    const std::ptrdiff_t x0 =
        std::max<std::ptrdiff_t>(0, clampIndex(lowX, bucketOriginX_, bucketColumns_));
    const std::ptrdiff_t x1 =
        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(bucketColumns_) - 1,
                                 clampIndex(highX, bucketOriginX_, bucketColumns_));
    const std::ptrdiff_t y0 =
        std::max<std::ptrdiff_t>(0, clampIndex(lowY, bucketOriginY_, bucketRows_));
    const std::ptrdiff_t y1 =
        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(bucketRows_) - 1,
                                 clampIndex(highY, bucketOriginY_, bucketRows_));
    for (std::ptrdiff_t by = y0; by <= y1; ++by)
        for (std::ptrdiff_t bx = x0; bx <= x1; ++bx)
            for (const std::uint32_t k : buckets_[static_cast<std::size_t>(by) * bucketColumns_ +
                                                  static_cast<std::size_t>(bx)])
                if (hits(obstacles_[k]))
                    return true;
    return false;
}

std::optional<Route> GridRouter::route(Point start, Point end) {
    mergeValues(obstacleXs_, start.x, end.x, xs_);
    mergeValues(obstacleYs_, start.y, end.y, ys_);
    return search(start, end, nullptr);
}

std::optional<Route> GridRouter::route(Point start, Point end, const Detour& detour) {
    // An extra line within a point of a line of the grid, of the start or the end, or of an
    // extra line kept before it is left out: it would make a step too small to see.
    const auto lines = [](const std::vector<double>& base, std::vector<double> extra, double a,
                          double b) {
        std::sort(extra.begin(), extra.end());
        std::vector<double> all = base;
        double last = -std::numeric_limits<double>::infinity();
        for (const double line : extra) {
            const auto next = std::lower_bound(base.begin(), base.end(), line);
            const bool nearBase = (next != base.end() && *next - line < kMinimumStep) ||
                                  (next != base.begin() && line - *(next - 1) < kMinimumStep);
            if (nearBase || line - last < kMinimumStep || std::abs(line - a) < kMinimumStep ||
                std::abs(line - b) < kMinimumStep)
                continue;
            all.push_back(line);
            last = line;
        }
        return sortedDistinct(std::move(all));
    };
    mergeValues(lines(obstacleXs_, detour.xs, start.x, end.x), start.x, end.x, xs_);
    mergeValues(lines(obstacleYs_, detour.ys, start.y, end.y), start.y, end.y, ys_);
    return search(start, end, &detour);
}

std::optional<Route> GridRouter::search(Point start, Point end, const Detour* detour) {
    const double maxCost = detour ? detour->maxCost : std::numeric_limits<double>::max();
    const std::size_t lastState =
        detour ? expanded_ + detour->maxStates : std::numeric_limits<std::size_t>::max();
    const std::vector<double>& xs = xs_;
    const std::vector<double>& ys = ys_;
    const auto startColumn = exactIndex(xs, start.x);
    const auto startRow = exactIndex(ys, start.y);
    const auto endColumn = exactIndex(xs, end.x);
    const auto endRow = exactIndex(ys, end.y);
    if (!startColumn || !startRow || !endColumn || !endRow)
        return std::nullopt;

    const auto columns = static_cast<std::int64_t>(xs.size());
    const auto rows = static_cast<std::int64_t>(ys.size());
    const auto states = static_cast<std::size_t>(columns * rows * 3);
    if (cost_.size() < states) {
        cost_.resize(states);
        predecessor_.resize(states);
        stamp_.resize(states, 0);
    }
    if (++currentStamp_ == 0) {  // wrapped: forget every old stamp
        std::fill(stamp_.begin(), stamp_.end(), 0);
        currentStamp_ = 1;
    }
    const auto knownCost = [&](std::int64_t key) {
        const auto k = static_cast<std::size_t>(key);
        return stamp_[k] == currentStamp_ ? cost_[k] : std::numeric_limits<double>::max();
    };
    const auto remember = [&](std::int64_t key, double value, std::int64_t from) {
        const auto k = static_cast<std::size_t>(key);
        stamp_[k] = currentStamp_;
        cost_[k] = value;
        predecessor_[k] = from;
    };
    const auto estimate = [&](std::int64_t row, std::int64_t column) {
        return std::abs(xs[static_cast<std::size_t>(column)] - end.x) +
               std::abs(ys[static_cast<std::size_t>(row)] - end.y);
    };
    const auto keyOf = [&](std::int64_t row, std::int64_t column, std::int64_t direction) {
        return (row * columns + column) * 3 + direction;
    };

    heap_.clear();
    const auto sr = static_cast<std::int64_t>(*startRow);
    const auto sc = static_cast<std::int64_t>(*startColumn);
    const auto er = static_cast<std::int64_t>(*endRow);
    const auto ec = static_cast<std::int64_t>(*endColumn);
    const std::int64_t startKey = keyOf(sr, sc, none);
    remember(startKey, 0, -1);
    heap_.push(estimate(sr, sc), startKey);
    std::optional<std::int64_t> found;
    while (const auto item = heap_.popMin()) {
        const auto [f, key] = *item;
        const std::int64_t node = key / 3;
        const std::int64_t direction = key % 3;
        const std::int64_t row = node / columns;
        const std::int64_t column = node % columns;
        const double g = knownCost(key);
        // An entry left behind by a cheaper one was already expanded at that cost;
        // expanding it again could change nothing.
        if (f > g + estimate(row, column))
            continue;
        ++expanded_;
        if (row == er && column == ec) {
            found = key;
            break;
        }
        if (expanded_ >= lastState)
            break;
        const Point here{xs[static_cast<std::size_t>(column)], ys[static_cast<std::size_t>(row)]};
        const std::int64_t moves[4][3] = {
            {0, -1, horizontal}, {0, 1, horizontal}, {-1, 0, vertical}, {1, 0, vertical}};
        for (const auto& move : moves) {
            const std::int64_t nr = row + move[0];
            const std::int64_t nc = column + move[1];
            if (nr < 0 || nr >= rows || nc < 0 || nc >= columns)
                continue;
            const Point there{xs[static_cast<std::size_t>(nc)], ys[static_cast<std::size_t>(nr)]};
            double next = g + std::abs(there.x - here.x) + std::abs(there.y - here.y);
            if (direction != none && direction != move[2])
                next += kBendCost;
            const std::int64_t neighbour = keyOf(nr, nc, move[2]);
            // The cheap tests first: a move that improves nothing is not tested for obstacles.
            if (!(next < knownCost(neighbour)))
                continue;
            const double priority = next + estimate(nr, nc);
            if (priority > maxCost || blocked(here, there) ||
                (detour && detour->avoid(here, there)))
                continue;
            remember(neighbour, next, key);
            heap_.push(priority, neighbour);
        }
    }
    if (!found)
        return std::nullopt;
    Route path;
    for (std::int64_t key = *found; key >= 0; key = predecessor_[static_cast<std::size_t>(key)]) {
        const std::int64_t node = key / 3;
        path.push_back({xs[static_cast<std::size_t>(node % columns)],
                        ys[static_cast<std::size_t>(node / columns)]});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace coralith::DiagramLayoutEngine::architecture
