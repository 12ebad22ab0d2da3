// The git graph layout: one horizontal lane per branch, one dot per commit advancing to the
// right in commit order (neighbours on a lane kept apart by their labels and tag badges), one or
// two straight edges from each parent to its child, commit labels kept clear of vertical edge legs,
// and the branch names at the lanes' left ends. Branch names and commit labels are measured at 10.5
// points. A vertical graph is laid out the same way and then stood upright: its lanes become
// columns spaced to hold the labels and tags beside their dots, headed by the branch names (at the
// foot when it runs upwards).
#include "coralith/layout/hierarchies/hierarchy_layouts.h"
#include "coralith/layout/kind_layouts.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kLanePitch = 46;
constexpr double kFirstLaneY = 28;
constexpr double kCommitPitch = 46;
constexpr double kFirstCommitOffset = 23;
constexpr double kLabelGap = 12;
constexpr double kLabelOffset = 16;
constexpr double kLabelShift = 10;
constexpr double kNameX = 14;
constexpr double kMargin = 14;
constexpr double kBottomAllowance = 7 + 22 + 14;
constexpr double kFontSize = 10.5;
constexpr double kEmptyNameColumn = 64;
constexpr double kShortNameColumn = 54;
constexpr double kShortName = 30;
constexpr double kLongestName = 120;
constexpr double kNamePadding = 14 + 10;

double laneY(int lane) {
    return kFirstLaneY + kLanePitch * lane;
}

constexpr double kCommitTextSize = 8.5;  // commit labels and tag badges as set
constexpr double kBadgePadding = 4;
constexpr double kBadgeHeight = 13;
constexpr double kBadgeRise = 21;    // from the dot's centre to the top of its badge
constexpr double kBadgeBeside = 10;  // from the dot's centre to its badge, in a vertical graph
constexpr double kBadgeGap = 6;      // between the badges of neighbouring commits on a lane

// In a vertical graph: the row of branch names, the gap from a dot to the text beside it,
// and the dot's half width, which every column keeps on both sides.
constexpr double kNameRow = 28;
constexpr double kNameY = 14;
constexpr double kBeside = 12;
constexpr double kDotHalf = 6.5;

// Where a commit label goes, in the frame where the history runs to the right: below the
// dot, above it, or below and moved on along the lane, past the edge leaving the dot.
enum class LabelSide { below, above, shifted, shiftedBack };

// The legs of the edges between lanes: an edge leaves its parent's lane at the parent, or
// runs along it to the child when the child's lane holds a commit between the two, and
// rises or falls to the other lane there. Commits advance in commit order, so which commit
// a leg stands at follows from the order alone, before any commit is placed.
// The lane change of a leg is drawn over one commit pitch along the lanes: onward from a leg
// at the parent, up to a leg at the child.
constexpr double kLaneChange = kCommitPitch;

struct Leg {
    int from = 0;  // the two lanes
    int to = 0;
    bool onward = true;  // stands at the parent: the lane change is drawn after its x
};

// Items grouped by a key below `keys`, each group in the order the items come.
template <typename T>
struct Groups {
    std::vector<T> items;
    std::vector<std::size_t> start;  // per key, where its group begins; one more at the end

    Groups(const std::vector<std::pair<std::size_t, T>>& keyed, std::size_t keys)
        : items(keyed.size()), start(keys + 1, 0) {
        for (const auto& [key, item] : keyed)
            ++start[key + 1];
        for (std::size_t k = 0; k < keys; ++k)
            start[k + 1] += start[k];
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (const auto& [key, item] : keyed)
            items[next[key]++] = item;
    }
    std::span<const T> of(std::size_t key) const {
        return {items.data() + start[key], start[key + 1] - start[key]};
    }
};

struct ParentLegs {
    Groups<Leg> at;  // per commit: the legs standing there
    // Per commit: the commit before it on its lane plus one (0 for none), and the commit
    // after it (the number of commits for none).
    std::vector<std::size_t> beforeOnLane;
    std::vector<std::size_t> afterOnLane;
    // Per commit: whether a tag badge stands over its dot.
    std::vector<bool> badged;

    // Whether the leg stands at the child: the child's lane holds a commit between the two,
    // or the leg rises from a parent whose badge stands over its dot and whose lane holds
    // nothing up to the child, so that it rises past the badge rather than through it.
    bool standsAtChild(std::size_t parent, std::size_t child, bool rises) const {
        if (parent < child)
            return beforeOnLane[child] > parent + 1 ||
                   (rises && badged[parent] && afterOnLane[parent] > child);
        return parent > child && afterOnLane[child] < parent;
    }
};

ParentLegs parentLegs(const GitGraph& graph, const std::vector<int>& lanes, bool vertical) {
    const std::size_t count = lanes.size();
    ParentLegs legs{{{}, 0},
                    std::vector<std::size_t>(count, 0),
                    std::vector<std::size_t>(count, count),
                    std::vector<bool>(count, false)};
    if (!vertical)  // upright, a badge stands beside its dot
        for (std::size_t i = 0; i < count; ++i)
            legs.badged[i] = graph.commits[i].tag.has_value();
    const int last = lanes.empty() ? 0 : *std::max_element(lanes.begin(), lanes.end());
    std::vector<std::size_t> lastOnLane(static_cast<std::size_t>(last) + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t& previous = lastOnLane[static_cast<std::size_t>(lanes[i])];
        legs.beforeOnLane[i] = previous;
        if (previous > 0)
            legs.afterOnLane[previous - 1] = i;
        previous = i + 1;
    }
    std::vector<std::pair<std::size_t, Leg>> standing;
    standing.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        for (const std::int64_t p : graph.commits[i].parents) {
            if (p < 0 || static_cast<std::uint64_t>(p) >= count)
                continue;
            const auto parent = static_cast<std::size_t>(p);
            if (lanes[parent] == lanes[i])
                continue;
            const bool atChild = legs.standsAtChild(parent, i, lanes[i] < lanes[parent]);
            standing.emplace_back(atChild ? i : parent, Leg{lanes[parent], lanes[i], !atChild});
        }
    }
    legs.at = Groups<Leg>(standing, count);
    return legs;
}

// A label goes below its dot unless a leg leaves the dot downwards; then above it when
// neither a tag nor an upward leg is there, else below and moved along the lane away from
// where the lane changes are drawn: back when they all go onward, else on.
std::vector<LabelSide> labelSides(const GitGraph& graph, const std::vector<int>& lanes,
                                  const ParentLegs& legs) {
    std::vector<LabelSide> sides(lanes.size(), LabelSide::below);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        bool down = false;
        bool up = false;
        bool downBefore = false;
        for (const Leg& leg : legs.at.of(i)) {
            const int other = leg.from == lanes[i] ? leg.to : leg.from;
            down = down || other > lanes[i];
            up = up || other < lanes[i];
            downBefore = downBefore || (other > lanes[i] && !leg.onward);
        }
        if (!down)
            continue;
        if (!graph.commits[i].tag && !up)
            sides[i] = LabelSide::above;
        else
            sides[i] = downBefore ? LabelSide::shifted : LabelSide::shiftedBack;
    }
    return sides;
}

// What a commit puts in the bands under and over its lane, from its dot's x: its label and
// its tag badge, each with the gap it keeps from its neighbours.
struct BandExtent {
    double lo = 0;
    double hi = 0;
    double gap = 0;
    bool taken = false;
};
struct BandTexts {
    BandExtent below;
    BandExtent above;
};

BandTexts bandTexts(LabelSide side, std::optional<double> labelWidth, double badgeWidth) {
    BandTexts texts;
    if (labelWidth) {
        const double w = *labelWidth;
        const BandExtent centred{-w / 2, w / 2, kLabelGap, true};
        switch (side) {
            case LabelSide::below:
                texts.below = centred;
                break;
            case LabelSide::above:
                texts.above = centred;
                break;
            case LabelSide::shifted:
                texts.below = {kLabelShift, kLabelShift + w, kLabelGap, true};
                break;
            case LabelSide::shiftedBack:
                texts.below = {-kLabelShift - w, -kLabelShift, kLabelGap, true};
                break;
        }
    }
    if (badgeWidth > 0)  // a tag leaves no room above for the label
        texts.above = {-badgeWidth / 2, badgeWidth / 2, kBadgeGap, true};
    return texts;
}

// Per lane, how far right the band under it and the band over it are taken so far, and the
// gap what took them keeps. Legs take the bands they cross at their x.
//
// The band under a lane and the band over the next one lie between the same two lanes, so a
// leg crosses both or neither: the bands are held in that order, under lane 0, over lane 1,
// under lane 1, over lane 2 and so on (the band over lane 0 last), and the bands a leg
// crosses are one run of them. A tree over that order keeps each stretch's largest reach, and
// a stretch that a leg took whole is marked as taken alike rather than band by band.
class LaneBands {
  public:
    explicit LaneBands(std::size_t lanes) : lanes_(std::max<std::size_t>(lanes, 1)) {
        while (leaves_ < 2 * lanes_) {
            leaves_ *= 2;
            ++depth_;
        }
        nodes_.resize(2 * leaves_);
    }

    // The least x at which a commit of `lane` keeps `texts` clear of what its bands hold.
    double leftmostFor(int lane, const BandTexts& texts) const {
        double x = kNowhere;
        const auto l = index(lane);
        if (texts.below.taken)
            x = std::max(x, clearOf(at(below(l)), texts.below));
        if (texts.above.taken)
            x = std::max(x, clearOf(at(above(l)), texts.above));
        return x;
    }
    // The least x at which a leg's lane change crosses no text of the bands between.
    double leftmostForLeg(const Leg& leg) const {
        const BandExtent change = changeExtent(leg);
        const auto [lo, hi] = crossed(leg);
        // Every band's reach plus the larger gap is the same for every leg; the largest of
        // them less the leg's extent is the least x clear of them all.
        const double reach = lo < hi ? largestLegReach(1, 0, leaves_, lo, hi) : kNowhere;
        return reach == kNowhere ? kNowhere : reach - change.lo;
    }
    void take(int lane, const BandTexts& texts, double x) {
        const auto l = index(lane);
        if (texts.below.taken)
            takeBand(below(l), texts.below, x);
        if (texts.above.taken)
            takeBand(above(l), texts.above, x);
    }
    void takeLeg(const Leg& leg, double x) {
        const BandExtent change = changeExtent(leg);
        const auto [lo, hi] = crossed(leg);
        if (lo < hi)
            takeAll(1, 0, leaves_, lo, hi, x + change.hi);
    }

  private:
    static constexpr double kNowhere = -1e300;
    static constexpr double kLegGap = 6;
    struct Reach {
        double x = kNowhere;
        double gap = 0;
    };
    // A band (a leaf of the tree) or a stretch of them: the largest x and the largest reach
    // plus the larger of its gap and a leg's. `alike` marks a stretch whose bands are all
    // {alikeX, kLegGap}, not yet handed down to the stretches below it.
    struct Node {
        Reach reach;  // a leaf's own
        double largestX = kNowhere;
        double largestLegReach = kNowhere;
        bool alike = false;
        double alikeX = kNowhere;
    };
    std::size_t lanes_;
    std::size_t leaves_ = 1;  // a power of two, at least the number of bands
    int depth_ = 0;           // of the leaves below the root
    std::vector<Node> nodes_;

    std::size_t below(std::size_t lane) const { return 2 * lane; }
    std::size_t above(std::size_t lane) const { return lane == 0 ? 2 * lanes_ - 1 : 2 * lane - 1; }

    static double legReach(const Reach& reach) {
        return reach.x == kNowhere ? kNowhere : reach.x + std::max(reach.gap, kLegGap);
    }
    // A band as it stands: the highest stretch over it taken alike decides, as it was
    // taken after any below it.
    Reach at(std::size_t band) const {
        const std::size_t leaf = leaves_ + band;
        for (int d = depth_; d >= 1; --d) {
            if (const Node& n = nodes_[leaf >> d]; n.alike)
                return {n.alikeX, kLegGap};
        }
        return nodes_[leaf].reach;
    }
    void setAlike(std::size_t node, double x) {
        Node& n = nodes_[node];
        if (node >= leaves_) {
            n.reach = {x, kLegGap};
        } else {
            n.alike = true;
            n.alikeX = x;
        }
        n.largestX = x;
        n.largestLegReach = legReach({x, kLegGap});
    }
    void handDown(std::size_t node) {
        Node& n = nodes_[node];
        if (!n.alike)
            return;
        setAlike(2 * node, n.alikeX);
        setAlike(2 * node + 1, n.alikeX);
        n.alike = false;
    }
    void gather(std::size_t node) {
        Node& n = nodes_[node];
        const Node& a = nodes_[2 * node];
        const Node& b = nodes_[2 * node + 1];
        n.largestX = std::max(a.largestX, b.largestX);
        n.largestLegReach = std::max(a.largestLegReach, b.largestLegReach);
    }
    void takeBand(std::size_t band, const BandExtent& extent, double x) {
        const std::size_t leaf = leaves_ + band;
        for (int d = depth_; d >= 1; --d)
            handDown(leaf >> d);
        Node& n = nodes_[leaf];
        if (x + extent.hi >= n.reach.x)
            n.reach = {x + extent.hi, extent.gap};
        n.largestX = n.reach.x;
        n.largestLegReach = legReach(n.reach);
        for (std::size_t node = leaf / 2; node >= 1; node /= 2)
            gather(node);
    }
    // The largest reach plus the larger of its gap and a leg's among bands [lo, hi), which
    // meet the node's stretch [from, to).
    double largestLegReach(std::size_t node, std::size_t from, std::size_t to, std::size_t lo,
                           std::size_t hi) const {
        const Node& n = nodes_[node];
        if (lo <= from && to <= hi)
            return n.largestLegReach;
        if (n.alike)
            return legReach({n.alikeX, kLegGap});
        const std::size_t middle = (from + to) / 2;
        double largest = kNowhere;
        if (lo < middle)
            largest = largestLegReach(2 * node, from, middle, lo, hi);
        if (middle < hi)
            largest = std::max(largest, largestLegReach(2 * node + 1, middle, to, lo, hi));
        return largest;
    }
    // A leg's lane change taking bands [lo, hi), which meet the node's stretch [from, to), to
    // x: each band it reaches past.
    void takeAll(std::size_t node, std::size_t from, std::size_t to, std::size_t lo, std::size_t hi,
                 double x) {
        if (lo <= from && to <= hi && x >= nodes_[node].largestX) {
            setAlike(node, x);
            return;
        }
        if (node >= leaves_)
            return;
        handDown(node);
        const std::size_t middle = (from + to) / 2;
        if (lo < middle)
            takeAll(2 * node, from, middle, lo, hi, x);
        if (middle < hi)
            takeAll(2 * node + 1, middle, to, lo, hi, x);
        gather(node);
    }

    static BandExtent changeExtent(const Leg& leg) {
        return leg.onward ? BandExtent{0, kLaneChange, kLegGap, true}
                          : BandExtent{-kLaneChange, 0, kLegGap, true};
    }
    std::size_t index(int lane) const {
        return std::min(static_cast<std::size_t>(std::max(lane, 0)), lanes_ - 1);
    }
    static double clearOf(const Reach& reach, const BandExtent& extent) {
        if (!extent.taken || reach.x == kNowhere)
            return kNowhere;
        return reach.x + std::max(reach.gap, extent.gap) - extent.lo;
    }
    // A leg between lanes a and b crosses the bands between the upper and the lower lane:
    // in the order they are held, [2 × upper, 2 × lower).
    std::pair<std::size_t, std::size_t> crossed(const Leg& leg) const {
        return {2 * index(std::min(leg.from, leg.to)), 2 * index(std::max(leg.from, leg.to))};
    }
};

// The surface grown, and the content moved, to hold commit labels and tag badges that reach
// past the last commit, and branch names (semibold) longer than the name column.
void holdTexts(GitGraphLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& lane : result.laneLabels)
        placed.addStartingAt(lane.point, measure.semibold(lane.name, kFontSize));
    for (const auto& commit : result.commits) {
        if (commit.label && commit.labelCenter)
            placed.addCentred(*commit.labelCenter, measure(*commit.label, kCommitTextSize));
        if (commit.tag) {
            const Rect badge =
                gitTagBadge(result, commit.center, measure(*commit.tag, kCommitTextSize).width);
            placed.addCentred(badge.center(), badge.size());
        }
    }
    const SurfaceFit fit = fitSurface(result.size, placed, kMargin);
    result.size = fit.size;
    if (!fit.moves())
        return;
    for (auto& commit : result.commits) {
        commit.center = offsetPoint(commit.center, fit.dx, fit.dy);
        if (commit.labelCenter)
            commit.labelCenter = offsetPoint(*commit.labelCenter, fit.dx, fit.dy);
    }
    for (auto& edge : result.edges) {
        edge.from = offsetPoint(edge.from, fit.dx, fit.dy);
        edge.to = offsetPoint(edge.to, fit.dx, fit.dy);
    }
    for (auto& lane : result.laneLabels)
        lane.point = offsetPoint(lane.point, fit.dx, fit.dy);
}

// The lane index of a y in the frame where the history runs to the right.
std::size_t laneAt(double y) {
    return static_cast<std::size_t>(std::max(0.0, std::round((y - kFirstLaneY) / kLanePitch)));
}

// Stands a layout made with the history running to the right upright: x becomes the
// distance down the page, each lane a column. A column keeps room on its right for the
// labels beside its dots and on its left for the tags (and labels moved off a leg).
void standUpright(GitGraphLayout& result, const GitGraph& graph,
                  const std::vector<LabelSide>& sides, const std::vector<double>& labelWidth,
                  const TextMeasurer& measure) {
    const std::size_t lanes = std::max<std::size_t>(graph.branches.size(), 1);
    std::vector<double> right(lanes, kDotHalf), left(lanes, kDotHalf), nameHalf(lanes, 0);
    for (std::size_t k = 0; k < graph.branches.size(); ++k)
        nameHalf[k] = measure.semibold(graph.branches[k], kFontSize).width / 2;
    for (std::size_t i = 0; i < result.commits.size(); ++i) {
        const auto& commit = result.commits[i];
        const auto lane = std::min(static_cast<std::size_t>(commit.colorIndex), lanes - 1);
        if (commit.label) {
            double& side = sides[i] == LabelSide::above ? left[lane] : right[lane];
            side = std::max(side, kBeside + labelWidth[i]);
        }
        if (commit.tag) {
            const Rect badge =
                gitTagBadge(result, {0, 0}, measure(*commit.tag, kCommitTextSize).width);
            left[lane] = std::max(left[lane], -badge.minX());
        }
    }
    std::vector<double> columnX(lanes);
    columnX[0] = kMargin + std::max(left[0], nameHalf[0]);
    for (std::size_t k = 1; k < lanes; ++k) {
        columnX[k] = columnX[k - 1] + std::max({kLanePitch, right[k - 1] + left[k] + kLabelGap,
                                                nameHalf[k - 1] + nameHalf[k] + kLabelGap});
    }
    const auto upright = [&](Point p) {
        return Point{columnX[std::min(laneAt(p.y), lanes - 1)], p.x};
    };

    double bottom = kNameRow;
    for (std::size_t i = 0; i < result.commits.size(); ++i) {
        auto& commit = result.commits[i];
        commit.center = upright(commit.center);
        bottom = std::max(bottom, commit.center.y);
        if (!commit.label)
            continue;
        const Point c = commit.center;
        const double half = labelWidth[i] / 2;
        switch (sides[i]) {
            case LabelSide::below:
                commit.labelCenter = Point{c.x + kBeside + half, c.y};
                break;
            case LabelSide::above:
                commit.labelCenter = Point{c.x - kBeside - half, c.y};
                break;
            case LabelSide::shifted:
            case LabelSide::shiftedBack:  // beside the dots the lane changes run elsewhere
                commit.labelCenter = Point{c.x + kBeside + half, c.y + kLabelOffset};
                break;
        }
    }
    for (auto& edge : result.edges) {
        edge.from = upright(edge.from);
        edge.to = upright(edge.to);
    }
    for (std::size_t k = 0; k < graph.branches.size(); ++k)
        result.laneLabels.push_back(
            {graph.branches[k], {columnX[k] - nameHalf[k], kNameY}, static_cast<int>(k)});
    result.size = {columnX.back() + std::max(right.back(), nameHalf.back()) + kMargin,
                   bottom + kFirstCommitOffset + kMargin};

    if (graph.direction != Flowchart::Direction::bottomTop)
        return;
    // Running upwards: the first commit at the foot, the names below the columns.
    const auto flipped = [&](Point p) { return Point{p.x, result.size.height - p.y}; };
    for (auto& commit : result.commits) {
        commit.center = flipped(commit.center);
        if (commit.labelCenter)
            commit.labelCenter = flipped(*commit.labelCenter);
    }
    for (auto& edge : result.edges) {
        edge.from = flipped(edge.from);
        edge.to = flipped(edge.to);
    }
    for (auto& lane : result.laneLabels)
        lane.point = flipped(lane.point);
}

}  // namespace

GitGraphLayout layout(const GitGraph& graph, const TextMeasurer& measure) {
    GitGraphLayout result;
    result.vertical = graph.direction == Flowchart::Direction::topDown ||
                      graph.direction == Flowchart::Direction::bottomTop;
    std::unordered_map<std::string, int> laneOf;
    double widestName = 0;
    for (std::size_t k = 0; k < graph.branches.size(); ++k) {
        laneOf.try_emplace(graph.branches[k], static_cast<int>(k));
        widestName = std::max(widestName, measure(graph.branches[k], kFontSize).width);
    }
    const double nameColumn = result.vertical          ? kNameRow
                              : graph.branches.empty() ? kEmptyNameColumn
                              : widestName <= kShortName
                                  ? kShortNameColumn
                                  : std::min(widestName, kLongestName) + kNamePadding;

    const std::size_t count = graph.commits.size();
    std::vector<double> labelWidth(count, 0);
    std::vector<double> badgeWidth(count, 0);
    std::vector<int> lanes(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& commit = graph.commits[i];
        // Commits come in runs on one branch: a run's lane is looked up once.
        if (i > 0 && commit.branch == graph.commits[i - 1].branch)
            lanes[i] = lanes[i - 1];
        else if (const auto it = laneOf.find(commit.branch); it != laneOf.end())
            lanes[i] = it->second;
        // Beside the dots of a vertical graph the labels are measured as set.
        if (commit.hasExplicitID)
            labelWidth[i] = measure(commit.id, result.vertical ? kCommitTextSize : kFontSize).width;
        if (commit.tag && !result.vertical)
            badgeWidth[i] = measure(*commit.tag, kCommitTextSize).width + 2 * kBadgePadding;
    }

    const ParentLegs legs = parentLegs(graph, lanes, result.vertical);
    const std::vector<LabelSide> sides = labelSides(graph, lanes, legs);

    // Commits advance to the right in commit order. In a graph running to the right, the
    // texts over and under one lane keep apart: labels and tag badges of its neighbouring
    // commits, and a leg standing at another commit that crosses the lane's band.
    LaneBands bands(graph.branches.size());
    // Per lane, its last dot and how far right a label under it reaches: a label under a
    // neighbour's dot would read as that commit's own, so labels and dots keep apart.
    const std::size_t laneCount = std::max<std::size_t>(graph.branches.size(), 1);
    std::vector<double> lastDot(laneCount, -1e300);
    std::vector<double> labelEnd(laneCount, -1e300);
    result.commits.reserve(count);
    double x = 0;
    double right = nameColumn + kMargin;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& commit = graph.commits[i];
        x = i == 0 ? nameColumn + kFirstCommitOffset : x + kCommitPitch;
        if (!result.vertical) {
            const BandTexts texts = bandTexts(
                sides[i], commit.hasExplicitID ? std::optional(labelWidth[i]) : std::nullopt,
                badgeWidth[i]);
            x = std::max(x, bands.leftmostFor(lanes[i], texts));
            for (const Leg& leg : legs.at.of(i))
                x = std::max(x, bands.leftmostForLeg(leg));
            const auto lane =
                std::min(static_cast<std::size_t>(std::max(lanes[i], 0)), laneCount - 1);
            x = std::max(x, labelEnd[lane] + kLabelGap + kDotHalf);
            if (texts.below.taken) {
                x = std::max(x, lastDot[lane] + kDotHalf + kLabelGap - texts.below.lo);
                labelEnd[lane] = x + texts.below.hi;
            }
            lastDot[lane] = x;
            bands.take(lanes[i], texts, x);
            for (const Leg& leg : legs.at.of(i))
                bands.takeLeg(leg, x);
        }
        const Point center{x, laneY(lanes[i])};
        GitGraphLayout::Commit placed{center,       lanes[i],   commit.id,     std::nullopt,
                                      std::nullopt, commit.tag, commit.isMerge};
        if (commit.hasExplicitID) {
            placed.label = commit.id;
            const double w = labelWidth[i];
            switch (sides[i]) {
                case LabelSide::below:
                    placed.labelCenter = Point{x, center.y + kLabelOffset};
                    break;
                case LabelSide::above:
                    placed.labelCenter = Point{x, center.y - kLabelOffset};
                    break;
                case LabelSide::shifted:
                    placed.labelCenter = Point{x + w / 2 + kLabelShift, center.y + kLabelOffset};
                    break;
                case LabelSide::shiftedBack:
                    placed.labelCenter = Point{x - w / 2 - kLabelShift, center.y + kLabelOffset};
                    break;
            }
        }
        const double labelReach = sides[i] == LabelSide::shifted ? x + kLabelShift + labelWidth[i]
                                                                 : x + labelWidth[i] / 2;
        right = std::max({right, i + 1 == count ? x + kFirstCommitOffset : 0.0, labelReach});
        result.commits.push_back(std::move(placed));
    }

    std::size_t parentCount = 0;
    for (const auto& commit : graph.commits)
        parentCount += commit.parents.size();
    result.edges.reserve(2 * parentCount);  // a lane change is drawn as two edges
    for (std::size_t i = 0; i < count; ++i) {
        for (const std::int64_t p : graph.commits[i].parents) {
            if (p < 0 || static_cast<std::uint64_t>(p) >= count)
                continue;
            const Point from = result.commits[static_cast<std::size_t>(p)].center;
            const Point to = result.commits[i].center;
            const int colour = lanes[i];
            if (std::abs(from.y - to.y) < 0.5) {
                result.edges.push_back({from, to, colour});
                continue;
            }
            const bool atChild = legs.standsAtChild(static_cast<std::size_t>(p), i,
                                                    lanes[i] < lanes[static_cast<std::size_t>(p)]);
            const Point corner = atChild ? Point{to.x, from.y} : Point{from.x, to.y};
            result.edges.push_back({from, corner, colour});
            result.edges.push_back({corner, to, colour});
        }
    }

    if (result.vertical) {
        standUpright(result, graph, sides, labelWidth, measure);
        holdTexts(result, measure);
        return result;
    }

    for (std::size_t k = 0; k < graph.branches.size(); ++k)
        result.laneLabels.push_back(
            {graph.branches[k], {kNameX, laneY(static_cast<int>(k))}, static_cast<int>(k)});
    const double lanesBelow =
        graph.branches.empty() ? 0 : static_cast<double>(graph.branches.size() - 1);
    result.size = {right + kMargin, kLanePitch * lanesBelow + kFirstLaneY + kBottomAllowance};
    holdTexts(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine

namespace coralith {

Rect gitTagBadge(const GitGraphLayout& layout, Point commitCenter, double textWidth) {
    using namespace DiagramLayoutEngine;
    const double width = textWidth + 2 * kBadgePadding;
    if (layout.vertical)
        return {commitCenter.x - kBadgeBeside - width, commitCenter.y - kBadgeHeight / 2, width,
                kBadgeHeight};
    return {commitCenter.x - width / 2, commitCenter.y - kBadgeRise, width, kBadgeHeight};
}

}  // namespace coralith
