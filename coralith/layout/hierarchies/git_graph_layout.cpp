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

struct ParentLegs {
    std::vector<std::vector<Leg>> at;              // per commit: the legs standing there
    std::vector<std::vector<std::size_t>> onLane;  // per lane: its commits in order
    std::vector<int> lanes;

    bool standsAtChild(std::size_t parent, std::size_t child) const {
        const auto& on = onLane[static_cast<std::size_t>(lanes[child])];
        const auto between = std::upper_bound(on.begin(), on.end(), std::min(parent, child));
        return between != on.end() && *between < std::max(parent, child);
    }
};

ParentLegs parentLegs(const GitGraph& graph, const std::vector<int>& lanes) {
    ParentLegs legs;
    legs.lanes = lanes;
    legs.at.resize(lanes.size());
    const int last = lanes.empty() ? 0 : *std::max_element(lanes.begin(), lanes.end());
    legs.onLane.resize(static_cast<std::size_t>(last) + 1);
    for (std::size_t i = 0; i < lanes.size(); ++i)
        legs.onLane[static_cast<std::size_t>(lanes[i])].push_back(i);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        for (const std::int64_t p : graph.commits[i].parents) {
            if (p < 0 || static_cast<std::uint64_t>(p) >= lanes.size())
                continue;
            const auto parent = static_cast<std::size_t>(p);
            if (lanes[parent] == lanes[i])
                continue;
            const bool atChild = legs.standsAtChild(parent, i);
            legs.at[atChild ? i : parent].push_back({lanes[parent], lanes[i], !atChild});
        }
    }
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
        for (const Leg& leg : legs.at[i]) {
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
class LaneBands {
  public:
    explicit LaneBands(std::size_t lanes)
        : below_(std::max<std::size_t>(lanes, 1)), above_(std::max<std::size_t>(lanes, 1)) {}

    // The least x at which a commit of `lane` keeps `texts` clear of what its bands hold.
    double leftmostFor(int lane, const BandTexts& texts) const {
        double x = kNowhere;
        const auto l = index(lane);
        x = std::max(x, clearOf(below_.at(l), texts.below));
        x = std::max(x, clearOf(above_.at(l), texts.above));
        return x;
    }
    // The least x at which a leg's lane change crosses no text of the bands between.
    double leftmostForLeg(const Leg& leg) const {
        const BandExtent change = changeExtent(leg);
        const auto [lo, hi] = crossed(leg);
        // Every band's reach plus the larger gap is the same for every leg; the largest of
        // them less the leg's extent is the least x clear of them all.
        const double reach =
            std::max(below_.largestLegReach(lo, hi), above_.largestLegReach(lo + 1, hi + 1));
        return reach == kNowhere ? kNowhere : reach - change.lo;
    }
    void take(int lane, const BandTexts& texts, double x) {
        const auto l = index(lane);
        below_.take(l, texts.below, x);
        above_.take(l, texts.above, x);
    }
    void takeLeg(const Leg& leg, double x) {
        const BandExtent change = changeExtent(leg);
        const auto [lo, hi] = crossed(leg);
        const double to = x + change.hi;
        below_.takeAll(lo, hi, to);
        above_.takeAll(lo + 1, hi + 1, to);
    }

  private:
    static constexpr double kNowhere = -1e300;
    static constexpr double kLegGap = 6;
    struct Reach {
        double x = kNowhere;
        double gap = 0;
    };

    // One band per lane, in blocks that keep the largest reach of their bands, and that a
    // leg taking all of them at once marks as taken alike rather than band by band.
    class Bands {
      public:
        explicit Bands(std::size_t count)
            : reaches_(count), blocks_((count + kBlock - 1) / kBlock) {}

        Reach at(std::size_t l) const {
            const Block& block = blocks_[l / kBlock];
            return block.alike ? Reach{block.alikeX, kLegGap} : reaches_[l];
        }
        std::size_t size() const { return reaches_.size(); }
        void take(std::size_t l, const BandExtent& extent, double x) {
            if (!extent.taken)
                return;
            const std::size_t b = l / kBlock;
            spread(b);
            const double before = legReach(reaches_[l]);
            takeBand(reaches_[l], extent, x);
            // A band reaches no less far than before; only a smaller gap can bring its leg
            // reach back, and then the block's is worked out again.
            const double after = legReach(reaches_[l]);
            Block& block = blocks_[b];
            block.largestX = std::max(block.largestX, reaches_[l].x);
            if (after >= before)
                block.largestLegReach = std::max(block.largestLegReach, after);
            else
                refresh(b);
        }
        // The largest reach plus the larger of its gap and a leg's among bands [lo, hi).
        double largestLegReach(std::size_t lo, std::size_t hi) const {
            double largest = kNowhere;
            std::size_t l = lo;
            while (l < hi) {
                const std::size_t b = l / kBlock;
                const std::size_t end = std::min(hi, (b + 1) * kBlock);
                if (l == b * kBlock && end == std::min(reaches_.size(), (b + 1) * kBlock)) {
                    largest = std::max(largest, blocks_[b].largestLegReach);
                } else {
                    for (std::size_t k = l; k < end; ++k)
                        largest = std::max(largest, legReach(at(k)));
                }
                l = end;
            }
            return largest;
        }
        // A leg's lane change taking bands [lo, hi) to `to`.
        void takeAll(std::size_t lo, std::size_t hi, double to) {
            std::size_t l = lo;
            while (l < hi) {
                const std::size_t b = l / kBlock;
                const std::size_t end = std::min(hi, (b + 1) * kBlock);
                Block& block = blocks_[b];
                const bool whole =
                    l == b * kBlock && end == std::min(reaches_.size(), (b + 1) * kBlock);
                if (whole && to >= block.largestX) {
                    // Every band of the block is taken: they are alike from now on.
                    block.alike = true;
                    block.alikeX = to;
                    block.largestX = to;
                    block.largestLegReach = legReach({to, kLegGap});
                } else {
                    spread(b);
                    const double reach = legReach({to, kLegGap});
                    bool shrunk = false;  // whether a band's leg reach came back
                    bool taken = false;
                    for (std::size_t k = l; k < end; ++k) {
                        if (to >= reaches_[k].x) {
                            shrunk = shrunk || legReach(reaches_[k]) > reach;
                            reaches_[k] = {to, kLegGap};
                            taken = true;
                        }
                    }
                    if (shrunk) {
                        refresh(b);
                    } else if (taken) {
                        block.largestX = std::max(block.largestX, to);
                        block.largestLegReach = std::max(block.largestLegReach, reach);
                    }
                }
                l = end;
            }
        }

      private:
        static constexpr std::size_t kBlock = 32;
        struct Block {
            bool alike = false;  // every band is {alikeX, kLegGap}
            double alikeX = kNowhere;
            double largestX = kNowhere;
            double largestLegReach = kNowhere;
        };
        std::vector<Reach> reaches_;
        std::vector<Block> blocks_;

        static double legReach(const Reach& reach) {
            return reach.x == kNowhere ? kNowhere : reach.x + std::max(reach.gap, kLegGap);
        }
        // The bands of an alike block given their own reaches.
        void spread(std::size_t b) {
            Block& block = blocks_[b];
            if (!block.alike)
                return;
            const std::size_t end = std::min(reaches_.size(), (b + 1) * kBlock);
            for (std::size_t k = b * kBlock; k < end; ++k)
                reaches_[k] = {block.alikeX, kLegGap};
            block.alike = false;
        }
        void refresh(std::size_t b) {
            Block& block = blocks_[b];
            block.largestX = kNowhere;
            block.largestLegReach = kNowhere;
            const std::size_t end = std::min(reaches_.size(), (b + 1) * kBlock);
            for (std::size_t k = b * kBlock; k < end; ++k) {
                block.largestX = std::max(block.largestX, reaches_[k].x);
                block.largestLegReach = std::max(block.largestLegReach, legReach(reaches_[k]));
            }
        }
    };
    Bands below_;
    Bands above_;

    static BandExtent changeExtent(const Leg& leg) {
        return leg.onward ? BandExtent{0, kLaneChange, kLegGap, true}
                          : BandExtent{-kLaneChange, 0, kLegGap, true};
    }
    std::size_t index(int lane) const {
        return std::min(static_cast<std::size_t>(std::max(lane, 0)), laneCount() - 1);
    }
    std::size_t laneCount() const { return below_.size(); }
    static double clearOf(const Reach& reach, const BandExtent& extent) {
        if (!extent.taken || reach.x == kNowhere)
            return kNowhere;
        return reach.x + std::max(reach.gap, extent.gap) - extent.lo;
    }
    static void takeBand(Reach& reach, const BandExtent& extent, double x) {
        if (extent.taken && x + extent.hi >= reach.x)
            reach = {x + extent.hi, extent.gap};
    }
    // A leg between lanes a and b crosses the band under every lane from the upper to the
    // lower one but the last, [lo, hi), and the band over every lane but the first,
    // [lo + 1, hi + 1).
    std::pair<std::size_t, std::size_t> crossed(const Leg& leg) const {
        return {index(std::min(leg.from, leg.to)), index(std::max(leg.from, leg.to))};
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
        if (const auto it = laneOf.find(commit.branch); it != laneOf.end())
            lanes[i] = it->second;
        // Beside the dots of a vertical graph the labels are measured as set.
        if (commit.hasExplicitID)
            labelWidth[i] = measure(commit.id, result.vertical ? kCommitTextSize : kFontSize).width;
        if (commit.tag && !result.vertical)
            badgeWidth[i] = measure(*commit.tag, kCommitTextSize).width + 2 * kBadgePadding;
    }

    const ParentLegs legs = parentLegs(graph, lanes);
    const std::vector<LabelSide> sides = labelSides(graph, lanes, legs);

    // Commits advance to the right in commit order. In a graph running to the right, the
    // texts over and under one lane keep apart: labels and tag badges of its neighbouring
    // commits, and a leg standing at another commit that crosses the lane's band.
    LaneBands bands(graph.branches.size());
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
            for (const Leg& leg : legs.at[i])
                x = std::max(x, bands.leftmostForLeg(leg));
            bands.take(lanes[i], texts, x);
            for (const Leg& leg : legs.at[i])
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
            const bool atChild = legs.standsAtChild(static_cast<std::size_t>(p), i);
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
