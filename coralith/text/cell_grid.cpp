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

// The cells of the boxes along one axis. A node has one unknown, the cell of its low side (its
// high side lies its size further); a frame has two, as it grows around what it holds. Each
// constraint keeps one unknown at least some cells past another, always from the side lower
// in the layout to the higher one. Every unknown then lies between its lowest cell (pushed
// by everything before it) and its highest (pushed back by everything after it within the
// same extent); nodes go to the middle of that range, so that a node between two others
// stays between them, and frames close in around what they hold.
class Axis {
  public:
    int add(double value, bool frameSide, bool low) {
        unknowns_.push_back({value, frameSide, low});
        return static_cast<int>(unknowns_.size()) - 1;
    }

    void keepApart(int from, int to, int distance) { aparts_.push_back({from, to, distance}); }

    std::vector<int> solve(int margin) {
        const std::size_t count = unknowns_.size();
        std::vector<std::vector<std::pair<int, int>>> after(count), before(count);
        std::vector<int> pending(count, 0);
        for (const Apart& apart : aparts_) {
            after[static_cast<std::size_t>(apart.from)].emplace_back(apart.to, apart.distance);
            before[static_cast<std::size_t>(apart.to)].emplace_back(apart.from, apart.distance);
            ++pending[static_cast<std::size_t>(apart.to)];
        }
        // Constraints follow the layout's order, so they hold no cycle; unknowns left over by a
        // degenerate layout are taken in the layout's order.
        std::vector<std::size_t> byValue(count);
        for (std::size_t i = 0; i < count; ++i) {
            byValue[i] = i;
        }
        std::stable_sort(byValue.begin(), byValue.end(), [&](std::size_t l, std::size_t r) {
            return unknowns_[l].value < unknowns_[r].value;
        });
        std::vector<std::size_t> order;
        std::vector<char> placed(count, 0);
        for (std::size_t round = 0; order.size() < count; ++round) {
            bool progress = false;
            for (const std::size_t i : byValue) {
                if (placed[i] == 0 && (pending[i] == 0 || round > count)) {
                    placed[i] = 1;
                    order.push_back(i);
                    progress = true;
                    for (const auto& [to, distance] : after[i]) {
                        --pending[static_cast<std::size_t>(to)];
                    }
                }
            }
            if (!progress) {
                round = count;
            }
        }
        std::vector<int> lowest(count, margin);
        for (const std::size_t i : order) {
            for (const auto& [from, distance] : before[i]) {
                lowest[i] = std::max(lowest[i], lowest[static_cast<std::size_t>(from)] + distance);
            }
        }
        int extent = margin;
        for (std::size_t i = 0; i < count; ++i) {
            extent = std::max(extent, lowest[i] + unknowns_[i].size);
        }
        std::vector<int> highest(count);
        for (std::size_t i = 0; i < count; ++i) {
            highest[i] = extent - unknowns_[i].size;
        }
        for (auto at = order.rbegin(); at != order.rend(); ++at) {
            for (const auto& [to, distance] : after[*at]) {
                highest[*at] =
                    std::min(highest[*at], highest[static_cast<std::size_t>(to)] - distance);
            }
        }
        // Wanted cells: nodes in the middle of their range, a frame's low side as close to
        // what it holds as they want, its high side as low as allowed.
        std::vector<int> wanted(count);
        for (auto at = order.rbegin(); at != order.rend(); ++at) {
            const Unknown& unknown = unknowns_[*at];
            if (!unknown.frameSide) {
                wanted[*at] = (lowest[*at] + highest[*at]) / 2;
            } else if (unknown.low) {
                wanted[*at] = highest[*at];
                for (const auto& [to, distance] : after[*at]) {
                    wanted[*at] =
                        std::min(wanted[*at], wanted[static_cast<std::size_t>(to)] - distance);
                }
            } else {
                wanted[*at] = lowest[*at];
            }
        }
        cells_.assign(count, margin);
        for (const std::size_t i : order) {
            cells_[i] = std::max(wanted[i], margin);
            for (const auto& [from, distance] : before[i]) {
                cells_[i] = std::max(cells_[i], cells_[static_cast<std::size_t>(from)] + distance);
            }
        }
        return cells_;
    }

    void setSize(int unknown, int size) {
        unknowns_[static_cast<std::size_t>(unknown)].size = size;
    }
    int cellOf(int unknown) const { return cells_[static_cast<std::size_t>(unknown)]; }
    int last() const {
        int last = 0;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            last = std::max(last, cells_[i] + unknowns_[i].size);
        }
        return last;
    }

  private:
    struct Unknown {
        double value;
        bool frameSide;
        bool low;
        int size = 0;  // a node's size, for the extent
    };
    struct Apart {
        int from;
        int to;
        int distance;
    };
    std::vector<Unknown> unknowns_;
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

    // Per item and axis: the unknown of its low side and of its high side (the same for a
    // node, whose high side lies its size further).
    struct Sides {
        int low;
        int high;
        int size;  // cells from the low unknown to the high side: a node's size, else 0
    };
    Axis across;
    Axis down;
    std::vector<Sides> xs, ys;
    for (const Item& item : items) {
        if (item.frame) {
            xs.push_back(
                {across.add(item.x.lo, true, true), across.add(item.x.hi, true, false), 0});
            ys.push_back({down.add(item.y.lo, true, true), down.add(item.y.hi, true, false), 0});
        } else {
            const int x = across.add(item.x.lo, false, true);
            const int y = down.add(item.y.lo, false, true);
            across.setSize(x, item.width);
            down.setSize(y, item.height);
            xs.push_back({x, x, item.width});
            ys.push_back({y, y, item.height});
        }
    }
    const int apart = gap + 1;
    // A frame's lanes inside carry only the lines of what it holds and those crossing it.
    const int inside = std::max(gap, 2);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (a.frame) {
            across.keepApart(xs[i].low, xs[i].high, a.width);
            down.keepApart(ys[i].low, ys[i].high, a.height);
        }
        for (std::size_t j = 0; j < items.size(); ++j) {
            if (i == j) {
                continue;
            }
            const Item& b = items[j];
            if (a.frame && within(b, a)) {
                across.keepApart(xs[i].low, xs[j].low, inside);
                across.keepApart(xs[j].high, xs[i].high, inside + xs[j].size);
                down.keepApart(ys[i].low, ys[j].low, inside + (a.titled ? 1 : 0));
                down.keepApart(ys[j].high, ys[i].high, inside + ys[j].size);
                continue;
            }
            if (b.frame && within(a, b)) {
                continue;
            }
            if (a.x.hi <= b.x.lo + kSame) {
                across.keepApart(xs[i].high, xs[j].low, apart + xs[i].size);
            }
            if (a.y.hi <= b.y.lo + kSame) {
                down.keepApart(ys[i].high, ys[j].low, apart + ys[i].size);
            }
        }
    }
    across.solve(gap);
    down.solve(gap);
    for (std::size_t i = 0; i < items.size(); ++i) {
        grid.boxes[i].box = {across.cellOf(xs[i].low), across.cellOf(xs[i].high) + xs[i].size,
                             down.cellOf(ys[i].low), down.cellOf(ys[i].high) + ys[i].size};
    }
    grid.cols = across.last() + gap + 1;
    grid.rows = down.last() + gap + 1;
    return grid;
}

}  // namespace coralith::ASCIIRenderer
