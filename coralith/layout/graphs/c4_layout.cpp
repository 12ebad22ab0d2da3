#include "coralith/layout/graphs/c4_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "coralith/layout/surface_fit.h"
#include "coralith/layout/word_wrap.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kCardWidth = 176;
constexpr double kCardPitch = 202;  // card width and a 26-point gap
constexpr std::size_t kMaxRowCards = 6;
constexpr double kWrapWidth = 156;
constexpr double kTitleLine = 16;
constexpr double kDetailLine = 13;
constexpr double kCardChrome = 26 + 10;
constexpr double kMinContentWidth = 220;
constexpr double kRowGap = 62;
constexpr double kOuterCorridor = 31;
constexpr double kBottomMargin = 16;
constexpr double kLanePitch = 16;
constexpr double kLaneInset = 10;
constexpr double kLabelSpacing = 15;
constexpr double kMaxLabelSpread = 46;
constexpr double kMaxSurface = 3999;
constexpr double kLabelFontSize = 10.5;
constexpr double kLabelPlate = 3;  // the canvas plate around a relation label
constexpr double kHeldMargin = 14;

// The surface grown, and the content moved, to hold relation labels and connector runs that
// reach past the cards (left of the first, above the first row) and a title wider than the
// rows.
void holdLabels(C4Layout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& edge : result.edges) {
        placed.add(edge.points);
        if (edge.label) {
            const Size text = measure(*edge.label, kLabelFontSize);
            placed.addCentred(edge.labelPoint,
                              {text.width + 2 * kLabelPlate, text.height + 2 * kLabelPlate});
        }
    }
    const SurfaceFit fit =
        fitSurface(result.size, placed, kHeldMargin, titleWidth(result.title, measure));
    result.size = {std::min(fit.size.width, kMaxSurface), std::min(fit.size.height, kMaxSurface)};
    if (!fit.moves())
        return;
    for (auto& box : result.boxes)
        box.frame = box.frame.offsetBy(fit.dx, fit.dy);
    for (auto& edge : result.edges) {
        offsetRoute(edge.points, fit.dx, fit.dy);
        edge.labelPoint = offsetPoint(edge.labelPoint, fit.dx, fit.dy);
    }
}

std::string stereotype(const C4Diagram::Element& element) {
    static constexpr const char* kWords[] = {"Person", "System", "Container", "Component"};
    std::string text = "\u00AB";
    if (element.external)
        text += "External ";
    text += kWords[static_cast<int>(element.kind)];
    return text + "\u00BB";
}

C4Layout::Box card(const C4Diagram::Element& element, const TextMeasurer& measure) {
    C4Layout::Box box;
    box.titleLines =
        wrapWords(element.label, {.width = kWrapWidth, .fontSize = 12, .maxLines = 2}, measure);
    if (element.technology && !element.technology->empty())
        box.detailLines.push_back("[" + *element.technology + "]");
    if (element.descr && !element.descr->empty()) {
        const int room = 3 - static_cast<int>(box.detailLines.size());
        for (auto& line :
             wrapWords(*element.descr, {.width = kWrapWidth, .fontSize = 10.5, .maxLines = room},
                       measure))
            box.detailLines.push_back(std::move(line));
    }
    const double titleCount = static_cast<double>(std::max<std::size_t>(box.titleLines.size(), 1));
    const double detailHeight =
        box.detailLines.empty() ? 0 : kDetailLine * static_cast<double>(box.detailLines.size()) + 4;
    box.frame = {0, 0, kCardWidth, titleCount * kTitleLine + kCardChrome + detailHeight};
    if (box.titleLines.empty())
        box.titleLines = {element.label};
    box.stereotype = stereotype(element);
    box.isPerson = element.kind == C4Diagram::ElementKind::person;
    box.external = element.external;
    box.colorIndex = static_cast<int>(element.kind);
    return box;
}

std::optional<std::string> relationLabel(const C4Diagram::Relation& relation) {
    std::string text = relation.label;
    if (relation.technology)
        text = text.empty() ? "[" + *relation.technology + "]"
                            : text + " [" + *relation.technology + "]";
    if (text.empty())
        return std::nullopt;
    return text;
}

struct Plan {
    std::size_t f, t;    // element indices
    std::size_t rf, rt;  // their rows
    std::optional<std::string> label;
};

}  // namespace

C4Layout layout(const C4Diagram& diagram, const TextMeasurer& measure) {
    C4Layout result;
    result.title = diagram.title;
    const std::size_t n = diagram.elements.size();
    for (const auto& element : diagram.elements)
        result.boxes.push_back(card(element, measure));

    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t i = 0; i < n; ++i)
        indexOf.try_emplace(parsing::keyOf(diagram.elements[i].alias), i);
    struct Pair {
        std::size_t s, t;
        const C4Diagram::Relation* relation;
    };
    std::vector<Pair> pairs;
    for (const auto& relation : diagram.relations) {
        const auto s = indexOf.find(parsing::keyOf(relation.from));
        const auto t = indexOf.find(parsing::keyOf(relation.to));
        if (s != indexOf.end() && t != indexOf.end() && s->second != t->second)
            pairs.push_back({s->second, t->second, &relation});
    }

    // Longest-path depths by relaxation passes; in a cycle the bound n stops the climb.
    std::vector<std::size_t> depth(n, 0);
    for (std::size_t pass = 0; pass < std::max<std::size_t>(n, 1); ++pass) {
        bool changed = false;
        for (const Pair& pair : pairs)
            if (depth[pair.t] < depth[pair.s] + 1 && depth[pair.s] + 1 <= n) {
                depth[pair.t] = depth[pair.s] + 1;
                changed = true;
            }
        if (!changed)
            break;
    }

    std::vector<std::vector<std::size_t>> rows;
    {
        const std::size_t deepest = n == 0 ? 0 : *std::max_element(depth.begin(), depth.end());
        std::vector<std::vector<std::size_t>> byDepth(deepest + 1);
        for (std::size_t i = 0; i < n; ++i)
            byDepth[depth[i]].push_back(i);
        for (const auto& level : byDepth)
            for (std::size_t first = 0; first < level.size(); first += kMaxRowCards)
                rows.emplace_back(level.begin() + static_cast<std::ptrdiff_t>(first),
                                  level.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                      level.size(), first + kMaxRowCards)));
        if (rows.empty())
            rows.emplace_back();
    }

    std::size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    const auto cardsWidth = [](std::size_t k) {
        const auto count = static_cast<double>(k);
        return count * kCardWidth + (count - 1) * (kCardPitch - kCardWidth);
    };
    const double contentWidth =
        std::max(columns == 0 ? 0.0 : cardsWidth(columns) + 32, kMinContentWidth);
    std::vector<std::size_t> rowOf(n, 0);
    double y = diagram.title ? 52 : 28;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        double x = (contentWidth - cardsWidth(rows[r].size())) / 2;
        double tallest = 0;
        for (const std::size_t i : rows[r]) {
            Rect& frame = result.boxes[i].frame;
            frame.x = x;
            frame.y = y;
            rowOf[i] = r;
            tallest = std::max(tallest, frame.height);
            x += kCardPitch;
        }
        y += tallest + kRowGap;
    }

    std::vector<Plan> plans;
    for (const Pair& pair : pairs)
        plans.push_back(
            {pair.s, pair.t, rowOf[pair.s], rowOf[pair.t], relationLabel(*pair.relation)});

    const auto isLong = [](const Plan& plan) {
        return (plan.rf > plan.rt ? plan.rf - plan.rt : plan.rt - plan.rf) >= 2;
    };
    std::vector<std::optional<std::pair<bool, int>>> lanes(plans.size());  // (left, number)
    int leftLanes = 0;
    int rightLanes = 0;
    for (std::size_t p = 0; p < plans.size(); ++p) {
        if (!isLong(plans[p]))
            continue;
        const double mean =
            (result.boxes[plans[p].f].frame.midX() + result.boxes[plans[p].t].frame.midX()) / 2;
        if (mean < contentWidth / 2)
            lanes[p] = std::pair{true, leftLanes++};
        else
            lanes[p] = std::pair{false, rightLanes++};
    }
    const double leftMargin = leftLanes > 0 ? leftLanes * kLanePitch + 12 : 0;
    const double rightMargin = rightLanes > 0 ? rightLanes * kLanePitch + 12 : 0;
    if (n > 0 && leftMargin > 0)
        for (auto& box : result.boxes)
            box.frame.x += leftMargin;
    const double surfaceWidth = leftMargin + contentWidth + rightMargin;

    std::vector<double> rowTop(rows.size(), 0);
    std::vector<double> rowBottom(rows.size(), 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty())
            continue;
        rowTop[r] = result.boxes[rows[r].front()].frame.minY();
        rowBottom[r] = result.boxes[rows[r].front()].frame.maxY();
        for (const std::size_t i : rows[r]) {
            rowTop[r] = std::min(rowTop[r], result.boxes[i].frame.minY());
            rowBottom[r] = std::max(rowBottom[r], result.boxes[i].frame.maxY());
        }
    }
    const auto corridorBelow = [&](std::size_t r) {
        return r + 1 < rows.size() ? (rowBottom[r] + rowTop[r + 1]) / 2
                                   : rowBottom[r] + kOuterCorridor;
    };
    const auto channelAbove = [&](std::size_t r) {
        return r > 0 ? (rowBottom[r - 1] + rowTop[r]) / 2 : rowTop[r] - kOuterCorridor;
    };

    for (std::size_t p = 0; p < plans.size(); ++p) {
        const Plan& plan = plans[p];
        const Rect& a = result.boxes[plan.f].frame;
        const Rect& b = result.boxes[plan.t].frame;
        C4Layout::Edge edge;
        edge.label = plan.label;
        double runY = 0;
        double runStart = a.midX();
        if (plan.rf == plan.rt) {
            if (plan.rf + 1 < rows.size()) {
                runY = corridorBelow(plan.rf);
                edge.points = {
                    {a.midX(), a.maxY()}, {a.midX(), runY}, {b.midX(), runY}, {b.midX(), b.maxY()}};
            } else {
                runY = channelAbove(plan.rf);
                edge.points = {
                    {a.midX(), a.minY()}, {a.midX(), runY}, {b.midX(), runY}, {b.midX(), b.minY()}};
            }
        } else if (!lanes[p]) {
            const bool down = plan.rf < plan.rt;
            runY = down ? corridorBelow(plan.rf) : channelAbove(plan.rf);
            edge.points = {{a.midX(), down ? a.maxY() : a.minY()},
                           {a.midX(), runY},
                           {b.midX(), runY},
                           {b.midX(), down ? b.minY() : b.maxY()}};
        } else {
            const auto [left, number] = *lanes[p];
            const double laneX = left ? number * kLanePitch + kLaneInset
                                      : (surfaceWidth - kLaneInset) - number * kLanePitch;
            const bool down = plan.rf < plan.rt;
            const double y1 = down ? corridorBelow(plan.rf) : channelAbove(plan.rf);
            runY = down ? channelAbove(plan.rt) : corridorBelow(plan.rt);
            runStart = laneX;
            edge.points = {{a.midX(), down ? a.maxY() : a.minY()},
                           {a.midX(), y1},
                           {laneX, y1},
                           {laneX, runY},
                           {b.midX(), runY},
                           {b.midX(), down ? b.minY() : b.maxY()}};
        }
        edge.labelPoint = {(b.midX() + runStart) / 2, runY};
        result.edges.push_back(std::move(edge));
    }

    // Labels in one corridor (label y rounded, halves away from zero) spread up to 46 points
    // apart, left to right.
    std::map<double, std::vector<std::size_t>> corridors;
    for (std::size_t e = 0; e < result.edges.size(); ++e)
        if (result.edges[e].label)
            corridors[std::round(result.edges[e].labelPoint.y)].push_back(e);
    for (auto& [key, group] : corridors) {
        if (group.size() < 2)
            continue;
        // A relation straight down (or up) has no run of its own: on the run line its label
        // would sit where the others' runs leave the shared trunk. It goes halfway along its
        // own stretch beyond the run, and the others' labels stand on the source side of
        // the run, one above the other.
        const auto straight = [&](std::size_t e) {
            const Route& points = result.edges[e].points;
            return points.size() == 4 && std::abs(points.front().x - points.back().x) < 0.5;
        };
        // −1 when the labelled run is entered from above, +1 from below.
        const auto sourceSide = [](const C4Layout::Edge& edge) {
            const Point entry = edge.points[edge.points.size() - 4];
            return entry.y < edge.points[edge.points.size() - 3].y ? -1.0 : 1.0;
        };
        const auto firstStraight = std::find_if(group.begin(), group.end(), straight);
        if (firstStraight != group.end()) {
            std::vector<std::size_t> others;
            for (const std::size_t e : group) {
                C4Layout::Edge& edge = result.edges[e];
                const double runY = edge.labelPoint.y;
                const double towardSource = sourceSide(edge);
                if (straight(e)) {
                    edge.labelPoint.y = (runY + edge.points.back().y) / 2;
                    continue;
                }
                edge.labelPoint.y = runY + towardSource * (kLabelSpacing - 1);
                others.push_back(e);
            }
            std::stable_sort(others.begin(), others.end(), [&](std::size_t l, std::size_t r) {
                return result.edges[l].labelPoint.x < result.edges[r].labelPoint.x;
            });
            // A label that would touch its left neighbour steps one spacing further out.
            double previousRight = -std::numeric_limits<double>::infinity();
            bool stepped = false;
            for (const std::size_t e : others) {
                C4Layout::Edge& edge = result.edges[e];
                const double half = measure(*edge.label, 10.5).width / 2 + 4;
                stepped = edge.labelPoint.x - half < previousRight && !stepped;
                if (stepped)
                    edge.labelPoint.y += sourceSide(edge) * kLabelSpacing;
                previousRight = edge.labelPoint.x + half;
            }
            continue;
        }
        std::stable_sort(group.begin(), group.end(), [&](std::size_t l, std::size_t r) {
            return result.edges[l].labelPoint.x < result.edges[r].labelPoint.x;
        });
        const double k = static_cast<double>(group.size());
        const double spread = std::min((k - 1) * kLabelSpacing, kMaxLabelSpread);
        const double step = spread / (k - 1);
        const double y0 = result.edges[group.front()].labelPoint.y;
        for (std::size_t j = 0; j < group.size(); ++j)
            result.edges[group[j]].labelPoint.y = y0 - spread / 2 + static_cast<double>(j) * step;
    }

    result.size = {std::clamp(surfaceWidth, 1.0, kMaxSurface),
                   std::clamp(y - kRowGap + kBottomMargin, 1.0, kMaxSurface)};
    holdLabels(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
