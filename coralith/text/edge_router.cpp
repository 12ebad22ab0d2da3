#include "coralith/text/edge_router.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <queue>
#include <string_view>

namespace coralith::ASCIIRenderer {
namespace {

// Steps up, down, left, right: the same order as the canvas's direction bits.
constexpr int kRow[] = {-1, 1, 0, 0};
constexpr int kCol[] = {0, 0, -1, 1};
constexpr std::string_view kHeads[] = {"▲", "▼", "◀", "▶"};

constexpr int opposite(int step) {
    return step ^ 1;
}
constexpr std::uint8_t bitOf(int step) {
    return static_cast<std::uint8_t>(1U << step);
}
constexpr bool vertical(int step) {
    return step < 2;
}

constexpr int kTurn = 5;
constexpr int kCross = 8;
constexpr int kFrameCross = 2;
constexpr int kHug = 2;
constexpr int kJoin = 3;
constexpr int kNear = 1;
constexpr std::uint8_t kBlocked = 1;
constexpr std::uint8_t kBesideBox = 2;
constexpr std::uint8_t kBesideFrame = 4;
// States one search may take from its queue: a target walled in, or cut off by the canvas's
// limit, is given up on rather than flooding the whole canvas for every edge into it.
constexpr int kSearchBudget = 60000;
constexpr int kUnreached = std::numeric_limits<int>::max();
constexpr int kFreshStart = -1;

int bitCount(std::uint8_t mask) {
    int count = 0;
    for (; mask != 0; mask &= static_cast<std::uint8_t>(mask - 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// The tables of the cheapest-way search, kept for the whole drawing; each search resets only
// the entries it touched.
struct EdgeRouter::Search {
    std::vector<int> cost;    // per state (cell × 4 + the step that entered it)
    std::vector<int> parent;  // the state before, kFreshStart, or −(cell + 2) for a join
    std::vector<int> touched;
    std::vector<std::int8_t> headStep;  // per cell: the step into the target from there, or −1
};

EdgeRouter::EdgeRouter(Canvas& canvas, const std::vector<CellBox>& frames)
    : canvas_(canvas),
      frameSide_(static_cast<std::size_t>(canvas.rows()) * static_cast<std::size_t>(canvas.cols())),
      owner_(frameSide_.size(), -1),
      search_(std::make_unique<Search>()) {
    const auto mark = [&](int row, int col, std::uint8_t kind) {
        if (canvas_.contains(row, col)) {
            auto& side = frameSide_[static_cast<std::size_t>(row * canvas_.cols() + col)];
            side = std::max(side, kind);
        }
    };
    for (const CellBox& frame : frames) {
        for (int col = frame.c0 + 1; col < frame.c1; ++col) {
            mark(frame.r0, col, 1);
            mark(frame.r1, col, 1);
        }
        for (int row = frame.r0 + 1; row < frame.r1; ++row) {
            mark(row, frame.c0, 2);
            mark(row, frame.c1, 2);
        }
        for (const int row : {frame.r0, frame.r1}) {
            for (const int col : {frame.c0, frame.c1}) {
                mark(row, col, 3);
            }
        }
    }
    bits_.assign(frameSide_.size(), 0);
    flags_.assign(frameSide_.size(), 0);
    for (int row = 0; row < canvas_.rows(); ++row) {
        for (int col = 0; col < canvas_.cols(); ++col) {
            const auto cell = static_cast<std::size_t>(row * canvas_.cols() + col);
            bits_[cell] = canvas_.mask(row, col);
            if (canvas_.isReserved(row, col) || canvas_.glyph(row, col)) {
                flags_[cell] |= kBlocked;
            }
            for (int step = 0; step < 4; ++step) {
                const int nextRow = row + kRow[step];
                const int nextCol = col + kCol[step];
                if (!canvas_.contains(nextRow, nextCol)) {
                    continue;
                }
                if (canvas_.isReserved(nextRow, nextCol)) {
                    flags_[cell] |= kBesideBox;
                }
                const auto side =
                    frameSide_[static_cast<std::size_t>(nextRow * canvas_.cols() + nextCol)];
                // Alongside a frame's side, not where a line crosses it.
                if ((side == 1 && !vertical(step)) || (side == 2 && vertical(step))) {
                    flags_[cell] |= kBesideFrame;
                }
            }
        }
    }
    search_->cost.assign(frameSide_.size() * 4, kUnreached);
    search_->parent.assign(frameSide_.size() * 4, kFreshStart);
    search_->headStep.assign(frameSide_.size(), -1);
}

EdgeRouter::~EdgeRouter() = default;

std::optional<std::vector<Cell>> EdgeRouter::route(const EdgeEnd& source, const EdgeEnd& target,
                                                   ANSIColor lineColor, ANSIColor headColor) {
    const int cols = canvas_.cols();
    const auto cellAt = [&](int row, int col) { return row * cols + col; };
    const auto rowOf = [&](int cell) { return cell / cols; };
    const auto colOf = [&](int cell) { return cell % cols; };
    const auto mask = [&](int cell) { return bits_[static_cast<std::size_t>(cell)]; };
    const auto blocked = [&](int cell) {
        return (flags_[static_cast<std::size_t>(cell)] & kBlocked) != 0;
    };
    const auto besideBox = [&](int cell) {
        return (flags_[static_cast<std::size_t>(cell)] & kBesideBox) != 0;
    };
    // Next to another line, where a label would find no room.
    const auto besideLine = [&](int cell) {
        for (int step = 0; step < 4; ++step) {
            const int row = rowOf(cell) + kRow[step];
            const int col = colOf(cell) + kCol[step];
            if (canvas_.contains(row, col) &&
                bits_[static_cast<std::size_t>(row * cols + col)] != 0 &&
                frameSide_[static_cast<std::size_t>(row * cols + col)] == 0) {
                return true;
            }
        }
        return false;
    };
    const auto free = [&](int cell) {
        return mask(cell) == 0 && !blocked(cell) && frameSide_[static_cast<std::size_t>(cell)] == 0;
    };

    // The groups this edge may join: the lines of its source, else those of its target.
    std::vector<char> joinsAtStart(groups_.size(), 0);
    std::vector<char> joinsAtEnd(groups_.size(), 0);
    bool anyStart = false;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const Group& group = groups_[g];
        const bool oneSource = group.sources.size() == 1 && group.sources[0] == source.key;
        const bool oneTarget = group.targets.size() == 1 && group.targets[0] == target.key;
        if (oneSource && oneTarget) {
            // The same edge again: its line is drawn already.
            std::vector<Cell> cells;
            for (const int cell : group.cells) {
                cells.push_back({rowOf(cell), colOf(cell)});
            }
            return cells;
        }
        joinsAtStart[g] = oneSource ? 1 : 0;
        joinsAtEnd[g] = oneTarget ? 1 : 0;
        anyStart = anyStart || oneSource;
    }
    if (anyStart) {
        std::fill(joinsAtEnd.begin(), joinsAtEnd.end(), 0);
    }
    const auto joinable = [&](int cell, const std::vector<char>& groups) {
        const int owner = owner_[static_cast<std::size_t>(cell)];
        return owner >= 0 && groups[static_cast<std::size_t>(owner)] != 0 &&
               bitCount(mask(cell)) == 2 && !blocked(cell) &&
               frameSide_[static_cast<std::size_t>(cell)] == 0;
    };

    // The extra cost of stepping into a cell, or −1 where a line may not go.
    const auto entering = [&](int cell, int step) {
        if (blocked(cell)) {
            return -1;
        }
        const std::uint8_t bits = mask(cell);
        const std::uint8_t side = frameSide_[static_cast<std::size_t>(cell)];
        if (bits == 0) {
            return besideBox(cell)                                                ? kHug
                   : (flags_[static_cast<std::size_t>(cell)] & kBesideFrame) != 0 ? kHug
                   : besideLine(cell)                                             ? kNear
                                                                                  : 0;
        }
        if (side == 3) {
            return -1;
        }
        const std::uint8_t across =
            vertical(step) ? Canvas::left | Canvas::right : Canvas::up | Canvas::down;
        if (bits != across) {
            return -1;
        }
        if (side != 0) {
            return kFrameCross;
        }
        return besideBox(cell) ? -1 : kCross;
    };

    Search& search = *search_;
    const auto sideCells = [&](const CellBox& box, auto&& visit) {
        for (int col = box.c0 + 1; col < box.c1; ++col) {
            visit(box.r0 - 1, col, 0);
            visit(box.r1 + 1, col, 1);
        }
        for (int row = box.r0 + 1; row < box.r1; ++row) {
            visit(row, box.c0 - 1, 2);
            visit(row, box.c1 + 1, 3);
        }
    };
    std::vector<int> heads;
    sideCells(target.box, [&](int row, int col, int outward) {
        if (canvas_.contains(row, col) && free(cellAt(row, col))) {
            search.headStep[static_cast<std::size_t>(cellAt(row, col))] =
                static_cast<std::int8_t>(opposite(outward));
            heads.push_back(cellAt(row, col));
        }
    });

    struct Entry {
        int estimate;
        int cost;
        int state;
        int joinCell;  // the target's line this entry ends on, or −1
        bool operator>(const Entry& other) const { return estimate > other.estimate; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    const auto toGo = [&](int cell) {
        const int row = rowOf(cell);
        const int col = colOf(cell);
        const int dx = std::max({target.box.c0 - col, col - target.box.c1, 0});
        const int dy = std::max({target.box.r0 - row, row - target.box.r1, 0});
        return std::max(dx + dy - 1, 0);
    };
    const auto relax = [&](int cell, int step, int cost, int parent) {
        const int state = cell * 4 + step;
        if (cost < search.cost[static_cast<std::size_t>(state)]) {
            if (search.cost[static_cast<std::size_t>(state)] == kUnreached) {
                search.touched.push_back(state);
            }
            search.cost[static_cast<std::size_t>(state)] = cost;
            search.parent[static_cast<std::size_t>(state)] = parent;
            queue.push({cost + 2 * toGo(cell), cost, state, -1});
        }
    };

    sideCells(source.box, [&](int row, int col, int outward) {
        if (!canvas_.contains(row, col) || !free(cellAt(row, col))) {
            return;
        }
        if (source.frame) {
            const int sideRow = row - kRow[outward];
            const int sideCol = col - kCol[outward];
            const std::uint8_t plain =
                vertical(outward) ? Canvas::left | Canvas::right : Canvas::up | Canvas::down;
            if (!canvas_.contains(sideRow, sideCol) || mask(cellAt(sideRow, sideCol)) != plain) {
                return;
            }
        }
        relax(cellAt(row, col), outward, besideBox(cellAt(row, col)) ? kHug : 0, kFreshStart);
    });
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (joinsAtStart[g] == 0) {
            continue;
        }
        for (const int cell : groups_[g].cells) {
            if (!joinable(cell, joinsAtStart)) {
                continue;
            }
            for (int step = 0; step < 4; ++step) {
                const int row = rowOf(cell) + kRow[step];
                const int col = colOf(cell) + kCol[step];
                if ((mask(cell) & bitOf(step)) != 0 || !canvas_.contains(row, col)) {
                    continue;
                }
                const int extra = entering(cellAt(row, col), step);
                if (extra >= 0) {
                    relax(cellAt(row, col), step, kJoin + 1 + extra, -(cell + 2));
                }
            }
        }
    }

    std::optional<Entry> found;
    const bool reachable =
        !heads.empty() || std::find(joinsAtEnd.begin(), joinsAtEnd.end(), 1) != joinsAtEnd.end();
    for (int budget = kSearchBudget; reachable && !queue.empty() && budget > 0; --budget) {
        const Entry entry = queue.top();
        queue.pop();
        if (entry.joinCell >= 0) {
            found = entry;
            break;
        }
        if (entry.cost > search.cost[static_cast<std::size_t>(entry.state)]) {
            continue;
        }
        const int cell = entry.state / 4;
        const int step = entry.state % 4;
        if (search.headStep[static_cast<std::size_t>(cell)] == step) {
            found = entry;
            break;
        }
        const bool straightOnly = mask(cell) != 0;
        for (int next = 0; next < 4; ++next) {
            if (next == opposite(step) || (straightOnly && next != step)) {
                continue;
            }
            const int row = rowOf(cell) + kRow[next];
            const int col = colOf(cell) + kCol[next];
            if (!canvas_.contains(row, col)) {
                continue;
            }
            const int to = cellAt(row, col);
            const int cost = entry.cost + 1 + (next != step ? kTurn : 0);
            if (joinable(to, joinsAtEnd)) {
                if ((mask(to) & bitOf(opposite(next))) == 0) {
                    queue.push({cost + kJoin, cost + kJoin, entry.state, to});
                }
                continue;
            }
            const int extra = entering(to, next);
            if (extra >= 0) {
                relax(to, next, cost + extra, entry.state);
            }
        }
    }

    std::vector<int> path;
    int joinedAtStart = -1;
    int joinedAtEnd = -1;
    int firstStep = -1;
    if (found) {
        if (found->joinCell >= 0) {
            joinedAtEnd = found->joinCell;
            path.push_back(found->joinCell);
        }
        for (int state = found->state;;) {
            path.push_back(state / 4);
            const int parent = search.parent[static_cast<std::size_t>(state)];
            if (parent == kFreshStart) {
                firstStep = state % 4;
                break;
            }
            if (parent <= -2) {
                joinedAtStart = -(parent + 2);
                path.push_back(joinedAtStart);
                break;
            }
            state = parent;
        }
        std::reverse(path.begin(), path.end());
    }
    for (const int state : search.touched) {
        search.cost[static_cast<std::size_t>(state)] = kUnreached;
    }
    search.touched.clear();
    for (const int cell : heads) {
        search.headStep[static_cast<std::size_t>(cell)] = -1;
    }
    if (!found) {
        return std::nullopt;
    }

    // Draw it: the first cell joined to the source's side, every step joined both ways, and
    // the arrowhead in the last cell unless the line ends on the target's lines.
    const auto addBits = [&](int cell, std::uint8_t bits) {
        canvas_.addBits(rowOf(cell), colOf(cell), bits);
        bits_[static_cast<std::size_t>(cell)] |= bits;
    };
    if (firstStep >= 0) {
        addBits(path.front(), bitOf(opposite(firstStep)));
        if (source.frame) {
            addBits(cellAt(rowOf(path.front()) - kRow[firstStep],
                           colOf(path.front()) - kCol[firstStep]),
                    bitOf(firstStep));
        }
    }
    int lastStep = std::max(firstStep, 0);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int from = path[i];
        const int to = path[i + 1];
        lastStep = to == from - cols ? 0 : to == from + cols ? 1 : to == from - 1 ? 2 : 3;
        addBits(from, bitOf(lastStep));
        addBits(to, bitOf(opposite(lastStep)));
    }
    int group = -1;
    if (joinedAtStart >= 0) {
        group = owner_[static_cast<std::size_t>(joinedAtStart)];
    } else if (joinedAtEnd >= 0) {
        group = owner_[static_cast<std::size_t>(joinedAtEnd)];
    } else {
        group = static_cast<int>(groups_.size());
        groups_.push_back({});
    }
    Group& lines = groups_[static_cast<std::size_t>(group)];
    if (std::find(lines.sources.begin(), lines.sources.end(), source.key) == lines.sources.end()) {
        lines.sources.push_back(source.key);
    }
    if (std::find(lines.targets.begin(), lines.targets.end(), target.key) == lines.targets.end()) {
        lines.targets.push_back(target.key);
    }
    std::vector<Cell> own;
    for (const int cell : path) {
        canvas_.paint(rowOf(cell), colOf(cell), lineColor);
        if (cell == joinedAtStart || cell == joinedAtEnd) {
            continue;
        }
        owner_[static_cast<std::size_t>(cell)] = group;
        lines.cells.push_back(cell);
        own.push_back({rowOf(cell), colOf(cell)});
    }
    if (joinedAtEnd < 0) {
        const int head = path.back();
        canvas_.setGlyph(rowOf(head), colOf(head), kHeads[lastStep]);
        flags_[static_cast<std::size_t>(head)] |= kBlocked;
        canvas_.paint(rowOf(head), colOf(head), headColor);
    }
    return own;
}

}  // namespace coralith::ASCIIRenderer
