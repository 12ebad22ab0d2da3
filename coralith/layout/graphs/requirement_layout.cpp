#include "coralith/layout/graphs/requirement_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "coralith/layout/graphs/corridors.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/layout/word_wrap.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kBoxWidth = 204;
constexpr double kColumnGap = 40;
constexpr double kColumnPitch = kBoxWidth + kColumnGap;
constexpr double kMargin = 16;
constexpr double kBoxChrome = 53 + 11;  // above and below the detail lines
constexpr double kDetailLine = 15;
// Lanes stand 8 apart; where many run side by side, closer, down to 3. The lanes beside the
// grid keep within 64 a side as long as they can; those in a gap between two columns within
// 28 across its middle.
constexpr double kLanePitch = 8;
constexpr double kLeastLanePitch = 3;
constexpr double kSideLaneRoom = 64;
constexpr double kGapLaneRoom = 28;
constexpr double kLaneInset = 10;   // from the surface's side to the outer lane
constexpr double kLaneMargin = 12;  // from the inner lane to the grid's margin
// A new lane beside the grid widens the surface: a free lane up to this much further from
// a relation's boxes is taken first.
constexpr double kNewSideLane = 2 * kColumnPitch;

// The pitch of `count` lanes side by side within `room`.
double lanePitch(int count, double room) {
    return count <= 1 ? kLanePitch : std::clamp(room / (count - 1), kLeastLanePitch, kLanePitch);
}
constexpr double kMinHeight = 33;
constexpr double kMaxSurface = 3990;
constexpr int kElementColor = 7;

// A requirement's text and an element's reference are shown whole: the box grows to hold
// their lines.
constexpr WordWrap kDetailWrap{
    .width = 182, .fontSize = 10.5, .maxLines = std::numeric_limits<int>::max()};

// Where a card's texts stand, as drawn.
constexpr double kNameRise = 35;
constexpr double kNameFontSize = 12.5;  // semibold
constexpr double kDetailInset = 11;
constexpr double kFirstDetail = 60.5;
constexpr double kDetailFontSize = 10.5;
constexpr double kPlatePadding = 3;  // the plate under a relation's label

// The surface holds a card's name and detail lines that run past the card (an unwrapped
// type, id, risk or method), every relation's route and label on its plate, within its
// bound.
void holdTexts(RequirementLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& box : result.boxes) {
        const Rect& f = box.frame;
        placed.addCentred({f.midX(), f.minY() + kNameRise},
                          measure.semibold(box.name, kNameFontSize));
        double y = f.minY() + kFirstDetail;
        for (const std::string& line : box.detailLines) {
            placed.addStartingAt({f.minX() + kDetailInset, y}, measure(line, kDetailFontSize));
            y += kDetailLine;
        }
    }
    for (const auto& edge : result.edges) {
        placed.add(edge.points);
        const Size text = measure(edge.label, kDetailFontSize);
        placed.addCentred(edge.labelPoint,
                          {text.width + 2 * kPlatePadding, text.height + 2 * kPlatePadding});
    }
    const SurfaceFit fit = fitSurface(result.size, placed, kMargin);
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

struct Link {
    std::size_t from, to;
    const RequirementDiagram::Relation* relation;
};

// The lanes of the relations between rows two or more apart. A lane stands left of the
// grid (place 0), in the gap after column g − 1 (place g) or right of the grid (place
// `columns`), and runs from the first corridor its relation crosses to the last; lanes
// whose corridors do not meet share an x.
struct LanePlan {
    struct Slot {
        std::size_t place = 0;
        int number = 0;             // from the surface's side, or from a gap's left
        std::size_t busyUntil = 0;  // the last corridor its lanes reach
    };
    std::vector<Slot> slots;
    std::vector<std::optional<std::size_t>> slotOf;  // per link
    std::vector<int> opened;                         // the lanes of each place
};

LanePlan planLanes(const std::vector<Link>& links, std::size_t columns) {
    LanePlan plan;
    plan.slotOf.resize(links.size());
    plan.opened.assign(columns + 1, 0);
    const auto rowOf = [&](std::size_t box) { return box / columns; };
    const auto c = static_cast<double>(columns);
    const auto placeX = [&](std::size_t place) {
        if (place == 0)
            return 0.0;
        if (place == columns)
            return kMargin + kBoxWidth * c + kColumnGap * (c - 1) + kMargin;
        return kMargin + kColumnPitch * static_cast<double>(place - 1) + kBoxWidth + kColumnGap / 2;
    };
    struct Span {
        std::size_t first, last, link;
    };
    std::vector<Span> spans;
    for (std::size_t l = 0; l < links.size(); ++l) {
        const std::size_t rf = rowOf(links[l].from);
        const std::size_t rt = rowOf(links[l].to);
        if ((rf > rt ? rf - rt : rt - rf) >= 2)
            spans.push_back({std::min(rf, rt) + 1, std::max(rf, rt), l});
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.first < b.first; });
    const int gapLanes = static_cast<int>(kGapLaneRoom / kLeastLanePitch) + 1;
    for (const Span& span : spans) {
        const Link& link = links[span.link];
        const double mid =
            kMargin + kBoxWidth / 2 +
            kColumnPitch * static_cast<double>(link.from % columns + link.to % columns) / 2;
        const auto distance = [&](std::size_t place) { return std::abs(placeX(place) - mid); };
        // The nearest of a free lane, a gap with room and a new lane beside the grid.
        std::optional<std::size_t> freeSlot;
        std::size_t place = 0;
        double best = distance(0) + kNewSideLane;
        if (distance(columns) + kNewSideLane < best) {
            place = columns;
            best = distance(columns) + kNewSideLane;
        }
        for (std::size_t g = 1; g < columns; ++g)
            if (plan.opened[g] < gapLanes && distance(g) < best) {
                place = g;
                best = distance(g);
            }
        for (std::size_t s = 0; s < plan.slots.size(); ++s)
            if (plan.slots[s].busyUntil < span.first && distance(plan.slots[s].place) < best) {
                freeSlot = s;
                best = distance(plan.slots[s].place);
            }
        if (freeSlot) {
            plan.slots[*freeSlot].busyUntil = span.last;
            plan.slotOf[span.link] = *freeSlot;
        } else {
            plan.slots.push_back({place, plan.opened[place]++, span.last});
            plan.slotOf[span.link] = plan.slots.size() - 1;
        }
    }
    return plan;
}

}  // namespace

RequirementLayout layout(const RequirementDiagram& diagram, const TextMeasurer& measure) {
    RequirementLayout result;
    for (const auto& requirement : diagram.requirements) {
        RequirementLayout::Box box;
        box.stereotype = "\u00AB" + std::string(rawValue(requirement.kind)) + "\u00BB";
        box.name = requirement.name;
        box.colorIndex = static_cast<int>(requirement.kind);
        if (requirement.id)
            box.detailLines.push_back("id: " + *requirement.id);
        if (requirement.text)
            for (auto& line : wrapWords(*requirement.text, kDetailWrap, measure))
                box.detailLines.push_back(std::move(line));
        if (requirement.risk)
            box.detailLines.push_back("risk: " + *requirement.risk);
        if (requirement.verifyMethod)
            box.detailLines.push_back("verify: " + *requirement.verifyMethod);
        result.boxes.push_back(std::move(box));
    }
    for (const auto& element : diagram.elements) {
        RequirementLayout::Box box;
        box.stereotype = "\u00ABelement\u00BB";
        box.name = element.name;
        box.isElement = true;
        box.colorIndex = kElementColor;
        if (element.type)
            box.detailLines.push_back("type: " + *element.type);
        if (element.docRef)
            for (auto& line : wrapWords("ref: " + *element.docRef, kDetailWrap, measure))
                box.detailLines.push_back(std::move(line));
        result.boxes.push_back(std::move(box));
    }

    const std::size_t count = result.boxes.size();
    const std::size_t columns = count < 2 ? 1 : count <= 4 ? 2 : 3;
    const std::size_t rowCount = std::max<std::size_t>((count + columns - 1) / columns, 1);
    const auto c = static_cast<double>(columns);
    const double gridWidth = kMargin + kBoxWidth * c + kColumnGap * (c - 1) + kMargin;

    // A later box with the same name takes the relations that name it.
    std::unordered_map<std::string, std::size_t> boxNamed;
    for (std::size_t i = 0; i < count; ++i)
        boxNamed[parsing::keyOf(result.boxes[i].name)] = i;
    std::vector<Link> links;
    for (const auto& relation : diagram.relations) {
        const auto source = boxNamed.find(parsing::keyOf(relation.source));
        const auto dest = boxNamed.find(parsing::keyOf(relation.dest));
        if (source != boxNamed.end() && dest != boxNamed.end())
            links.push_back({source->second, dest->second, &relation});
    }

    // Each row as tall as its tallest box.
    const auto rowOf = [&](std::size_t box) { return box / columns; };
    std::vector<double> rowHeight(rowCount, 0);
    for (std::size_t i = 0; i < count; ++i)
        rowHeight[rowOf(i)] = std::max(
            rowHeight[rowOf(i)],
            kBoxChrome + kDetailLine * static_cast<double>(result.boxes[i].detailLines.size()));
    const LanePlan lanes = planLanes(links, columns);
    const int leftLanes = lanes.opened.front();
    const int rightLanes = lanes.opened.back();
    const double leftPitch = lanePitch(leftLanes, kSideLaneRoom);
    const double rightPitch = lanePitch(rightLanes, kSideLaneRoom);
    const double leftMargin = leftLanes > 0 ? leftLanes * leftPitch + kLaneMargin : 0;
    const double rightMargin = rightLanes > 0 ? rightLanes * rightPitch + kLaneMargin : 0;
    const double surfaceWidth = leftMargin + gridWidth + rightMargin;

    std::vector<Rect> frames(count);
    for (std::size_t i = 0; i < count; ++i)
        frames[i] = {leftMargin + kMargin + kColumnPitch * static_cast<double>(i % columns), 0,
                     kBoxWidth, 0};
    std::vector<corridors::Connection> connections;
    connections.reserve(links.size());
    for (std::size_t l = 0; l < links.size(); ++l) {
        std::optional<double> laneX;
        if (lanes.slotOf[l]) {
            const LanePlan::Slot& slot = lanes.slots[*lanes.slotOf[l]];
            const double n = slot.number;
            if (slot.place == 0) {
                laneX = kLaneInset + n * leftPitch;
            } else if (slot.place == columns) {
                laneX = surfaceWidth - kLaneInset - n * rightPitch;
            } else {
                // A gap's lanes spread evenly across its middle.
                const int inGap = lanes.opened[slot.place];
                const double pitch = lanePitch(inGap, kGapLaneRoom);
                laneX = leftMargin + kMargin + kColumnPitch * static_cast<double>(slot.place - 1) +
                        kBoxWidth + kColumnGap / 2 + (n - (inGap - 1) / 2.0) * pitch;
            }
        }
        const Size text = measure(rawValue(links[l].relation->kind), kDetailFontSize);
        connections.push_back(
            {links[l].from, links[l].to, rowOf(links[l].from), rowOf(links[l].to), laneX,
             Size{text.width + 2 * kPlatePadding, text.height + 2 * kPlatePadding}});
    }
    const corridors::Corridors router(frames, rowCount, connections);

    // Rows from the top, all boxes of a row as tall as its tallest, each corridor between two
    // rows as tall as its tracks need.
    std::vector<double> rowTop(rowCount, 0);
    std::vector<double> rowBottom(rowCount, 0);
    double y = kMargin;
    for (std::size_t first = 0, row = 0; first < count; first += columns, ++row) {
        const std::size_t end = std::min(count, first + columns);
        const double height = rowHeight[row];
        if (row > 0)
            y = rowBottom[row - 1] + router.height(row);
        for (std::size_t i = first; i < end; ++i) {
            frames[i].y = y;
            frames[i].height = height;
            result.boxes[i].frame = frames[i];
        }
        rowTop[row] = y;
        rowBottom[row] = y + height;
    }

    if (count > 0) {
        std::vector<corridors::RoutedConnection> routed = router.route(frames, rowTop, rowBottom);
        result.edges.reserve(links.size());
        for (std::size_t l = 0; l < links.size(); ++l)
            result.edges.push_back({std::move(routed[l].points),
                                    std::string(rawValue(links[l].relation->kind)),
                                    routed[l].labelPoint});
    }

    const double contentHeight = count == 0 ? kMargin - 28 : rowBottom.back() + kMargin;
    result.size = {std::min(kMaxSurface, surfaceWidth),
                   std::min(kMaxSurface, std::max(contentHeight, kMinHeight))};
    holdTexts(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
