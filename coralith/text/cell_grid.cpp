#include "coralith/text/cell_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/text.h"
#include "coralith/text/ascii_metrics.h"

namespace coralith::ASCIIRenderer {
namespace {

// Sides closer than this many points are the same line of the layout.
constexpr double kSame = 0.5;

struct Interval {
    double lo;
    double hi;
};

struct Item {
    Interval x;
    Interval y;
    int width;   // cells from the left outline to the right one, at least
    int height;  // from the top outline to the bottom one
    bool frame;
    bool titled;
};

bool within(const Item& inner, const Item& outer) {
    return inner.x.lo >= outer.x.lo - kSame && inner.x.hi <= outer.x.hi + kSame &&
           inner.y.lo >= outer.y.lo - kSame && inner.y.hi <= outer.y.hi + kSame;
}

int cellsOf(double extent, double cell) {
    return std::max(2, static_cast<int>(std::lround(extent / cell)));
}

// A constraint of one axis: the cell of side `to` lies at least `distance` past that of
// side `from`.
struct Apart {
    std::size_t from;
    std::size_t to;
    int distance;
};

// The cells of every side along one axis: the sides in the layout's order, each at least one
// cell past the one before and past every side it must keep apart from, as near as allowed.
class Axis {
  public:
    void add(double value) { values_.push_back(value); }

    void freeze() {
        std::sort(values_.begin(), values_.end());
        std::vector<double> merged;
        for (const double value : values_) {
            if (merged.empty() || value - merged.back() > kSame) {
                merged.push_back(value);
            }
        }
        values_ = std::move(merged);
    }

    std::size_t at(double value) const {
        const auto found = std::lower_bound(values_.begin(), values_.end(), value - kSame);
        return static_cast<std::size_t>(found - values_.begin());
    }

    void keepApart(double from, double to, int distance) {
        const std::size_t a = at(from);
        const std::size_t b = at(to);
        if (a < b) {
            aparts_.push_back({a, b, distance});
        }
    }

    // The cells, the first side at `margin`.
    std::vector<int> solve(int margin) {
        std::sort(aparts_.begin(), aparts_.end(),
                  [](const Apart& l, const Apart& r) { return l.to < r.to; });
        std::vector<int> cell(values_.size(), margin);
        std::size_t next = 0;
        for (std::size_t k = 0; k < values_.size(); ++k) {
            if (k > 0) {
                cell[k] = cell[k - 1] + 1;
            }
            for (; next < aparts_.size() && aparts_[next].to == k; ++next) {
                cell[k] = std::max(cell[k], cell[aparts_[next].from] + aparts_[next].distance);
            }
        }
        cells_ = std::move(cell);
        return cells_;
    }

    int cellOf(double value) const { return cells_.empty() ? 0 : cells_[at(value)]; }
    int last() const { return cells_.empty() ? 0 : cells_.back(); }

  private:
    std::vector<double> values_;
    std::vector<Apart> aparts_;
    std::vector<int> cells_;
};

}  // namespace

CellGrid placeOnCells(const FlowchartLayout& layout, int gap) {
    std::vector<Item> items;
    CellGrid grid;
    std::vector<std::size_t> order(layout.containers.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
        return layout.containers[l].depth < layout.containers[r].depth;
    });
    for (const std::size_t i : order) {
        const FlowchartLayout::Container& container = layout.containers[i];
        const Rect& frame = container.frame;
        const std::string title = ASCIIMetrics::shownText(container.label);
        const std::string_view firstLine = base::text::split(title, '\n').front();
        const int titleWidth = static_cast<int>(base::text::graphemes(firstLine).size());
        items.push_back({{frame.minX(), frame.maxX()},
                         {frame.minY(), frame.maxY()},
                         std::max(titleWidth + 3, 2),
                         2,
                         true,
                         titleWidth > 0});
        grid.boxes.push_back({container.id, {}, true, std::string(firstLine)});
    }
    for (const FlowchartLayout::PlacedNode& node : layout.nodes) {
        const Rect& frame = node.frame;
        items.push_back({{frame.minX(), frame.maxX()},
                         {frame.minY(), frame.maxY()},
                         cellsOf(frame.maxX() - frame.minX(), ASCIIMetrics::cw),
                         cellsOf(frame.maxY() - frame.minY(), ASCIIMetrics::ch),
                         false,
                         false});
        grid.boxes.push_back({node.id, {}, false, {}});
    }

    Axis across;
    Axis down;
    for (const Item& item : items) {
        across.add(item.x.lo);
        across.add(item.x.hi);
        down.add(item.y.lo);
        down.add(item.y.hi);
    }
    across.freeze();
    down.freeze();
    const int apart = gap + 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        across.keepApart(a.x.lo, a.x.hi, a.width);
        down.keepApart(a.y.lo, a.y.hi, a.height);
        for (std::size_t j = 0; j < items.size(); ++j) {
            if (i == j) {
                continue;
            }
            const Item& b = items[j];
            if (a.frame && within(b, a)) {
                across.keepApart(a.x.lo, b.x.lo, apart);
                across.keepApart(b.x.hi, a.x.hi, apart);
                down.keepApart(a.y.lo, b.y.lo, apart + (a.titled ? 1 : 0));
                down.keepApart(b.y.hi, a.y.hi, apart);
                continue;
            }
            if (b.frame && within(a, b)) {
                continue;
            }
            if (a.x.hi <= b.x.lo + kSame) {
                across.keepApart(a.x.hi, b.x.lo, apart);
            }
            if (a.y.hi <= b.y.lo + kSame) {
                down.keepApart(a.y.hi, b.y.lo, apart);
            }
        }
    }
    across.solve(gap);
    down.solve(gap);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        grid.boxes[i].box = {across.cellOf(item.x.lo), across.cellOf(item.x.hi),
                             down.cellOf(item.y.lo), down.cellOf(item.y.hi)};
    }
    grid.cols = across.last() + gap + 1;
    grid.rows = down.last() + gap + 1;
    return grid;
}

}  // namespace coralith::ASCIIRenderer
