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
#include <unordered_map>

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kLanePitch = 46;
constexpr double kFirstLaneY = 28;
constexpr double kCommitPitch = 46;
constexpr double kFirstCommitOffset = 23;
constexpr double kLabelGap = 12;
constexpr double kLabelOffset = 16;
constexpr double kKeepOutNear = 7;
constexpr double kKeepOutFar = 24;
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

// Whether an edge standing vertically at x covers part of the band from a to b.
bool blocks(const GitGraphLayout::Edge& edge, double x, double a, double b) {
    if (std::abs(edge.from.x - x) > 0.5 || std::abs(edge.to.x - x) > 0.5)
        return false;
    return std::min(edge.from.y, edge.to.y) < b && std::max(edge.from.y, edge.to.y) > a;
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
enum class LabelSide { below, above, shifted };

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
    std::unordered_map<int, std::size_t> lastOnLane;
    result.commits.reserve(count);
    double x = 0;
    double right = nameColumn + kMargin;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& commit = graph.commits[i];
        if (const auto it = laneOf.find(commit.branch); it != laneOf.end())
            lanes[i] = it->second;
        // Beside the dots of a vertical graph the labels are measured as set.
        if (commit.hasExplicitID)
            labelWidth[i] = measure(commit.id, result.vertical ? kCommitTextSize : kFontSize).width;
        if (commit.tag && !result.vertical)
            badgeWidth[i] = measure(*commit.tag, kCommitTextSize).width + 2 * kBadgePadding;
        x = i == 0 ? nameColumn + kFirstCommitOffset : x + kCommitPitch;
        // Labels below the dots of one lane, and tag badges above them, keep apart; beside
        // the dots of a vertical graph they never meet.
        if (const auto it = lastOnLane.find(lanes[i]); !result.vertical && it != lastOnLane.end()) {
            const std::size_t j = it->second;
            const double distance =
                std::max({kCommitPitch, (labelWidth[j] + labelWidth[i]) / 2 + kLabelGap,
                          (badgeWidth[j] + badgeWidth[i]) / 2 + kBadgeGap});
            x = std::max(x, result.commits[j].center.x + distance);
        }
        lastOnLane[lanes[i]] = i;
        const Point center{x, laneY(lanes[i])};
        GitGraphLayout::Commit placed{center,       lanes[i],   commit.id,     std::nullopt,
                                      std::nullopt, commit.tag, commit.isMerge};
        if (commit.hasExplicitID) {
            placed.label = commit.id;
            placed.labelCenter = Point{center.x, center.y + kLabelOffset};
        }
        right =
            std::max({right, i + 1 == count ? x + kFirstCommitOffset : 0.0, x + labelWidth[i] / 2});
        result.commits.push_back(std::move(placed));
    }

    // Commit x grows with the commit's position, so each lane's list is sorted.
    std::unordered_map<int, std::vector<double>> laneXs;
    for (std::size_t i = 0; i < count; ++i)
        laneXs[lanes[i]].push_back(result.commits[i].center.x);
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
            // Lanes lie 46 apart, so the commits within 1 of the child's y are its lane's.
            const std::vector<double>& xs = laneXs[lanes[i]];
            const auto inside =
                std::upper_bound(xs.begin(), xs.end(), std::min(from.x, to.x) + 0.5);
            const bool laneOccupied = inside != xs.end() && *inside < std::max(from.x, to.x) - 0.5;
            const Point corner = laneOccupied ? Point{to.x, from.y} : Point{from.x, to.y};
            result.edges.push_back({from, corner, colour});
            result.edges.push_back({corner, to, colour});
        }
    }

    // The vertical edges standing at each commit's x. Commits stand at least 46 apart and
    // in increasing x, so an edge can stand at one commit only, found by bisection.
    std::vector<std::vector<std::size_t>> verticalAt(count);
    for (std::size_t e = 0; e < result.edges.size(); ++e) {
        const auto& edge = result.edges[e];
        if (std::abs(edge.from.x - edge.to.x) > 1)
            continue;
        const auto near = std::lower_bound(
            result.commits.begin(), result.commits.end(), edge.from.x - 0.5,
            [](const GitGraphLayout::Commit& commit, double x) { return commit.center.x < x; });
        if (near != result.commits.end())
            verticalAt[static_cast<std::size_t>(near - result.commits.begin())].push_back(e);
    }
    std::vector<LabelSide> sides(count, LabelSide::below);
    for (std::size_t i = 0; i < count; ++i) {
        auto& commit = result.commits[i];
        if (!commit.label)
            continue;
        const Point c = commit.center;
        const auto blocked = [&](double a, double b) {
            return std::any_of(verticalAt[i].begin(), verticalAt[i].end(),
                               [&](std::size_t e) { return blocks(result.edges[e], c.x, a, b); });
        };
        if (!blocked(c.y + kKeepOutNear, c.y + kKeepOutFar))
            continue;
        // The tag takes the far side: above the dot, or left of it in a vertical graph.
        sides[i] = !commit.tag && !blocked(c.y - kKeepOutFar, c.y - kKeepOutNear)
                       ? LabelSide::above
                       : LabelSide::shifted;
        commit.labelCenter = sides[i] == LabelSide::above
                                 ? Point{c.x, c.y - kLabelOffset}
                                 : Point{c.x + labelWidth[i] / 2 + kLabelShift, c.y + kLabelOffset};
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
