#include "coralith/layout/graphs/requirement_layout.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "coralith/layout/surface_fit.h"
#include "coralith/layout/word_wrap.h"
#include "coralith/parse/parser_helpers.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kBoxWidth = 204;
constexpr double kColumnPitch = 244;  // box width and a 40-point gap
constexpr double kMargin = 16;
constexpr double kRowGap = 44;
constexpr double kBoxChrome = 53 + 11;  // above and below the detail lines
constexpr double kDetailLine = 15;
constexpr double kChannelOffset = 22;  // half the row gap
constexpr double kFirstChannel = 8;    // half the top margin
constexpr double kGutterOffset = 20;   // half the column gap
constexpr double kLaneOffset = 14;     // a run's lane above the middle of its channel
constexpr double kPortOffset = 40;     // a bent route's ends, off the box's middle
constexpr double kMinHeight = 33;
constexpr double kMaxSurface = 3990;
constexpr int kElementColor = 7;

// A requirement's text and an element's reference are shown whole: the box grows to hold
// their lines.
constexpr WordWrap kDetailWrap{
    .width = 182, .fontSize = 10.5, .maxLines = std::numeric_limits<int>::max()};

struct Slot {
    std::size_t row = 0;
    std::size_t column = 0;
    Rect frame;
};

// Where a card's texts stand, as drawn.
constexpr double kNameRise = 35;
constexpr double kNameFontSize = 12.5;  // semibold
constexpr double kDetailInset = 11;
constexpr double kFirstDetail = 60.5;
constexpr double kDetailFontSize = 10.5;
constexpr double kPlatePadding = 3;  // the plate under a relation's label

// The surface holds a card's name and detail lines that run past the card (an unwrapped
// type, id, risk or method) and every relation label on its plate, within its bound.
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
    std::vector<double> rowTop;
    std::vector<double> rowHeight;
    for (std::size_t first = 0; first < count; first += columns) {
        const std::size_t end = std::min(count, first + columns);
        double height = 0;
        for (std::size_t i = first; i < end; ++i)
            height = std::max(
                height,
                kBoxChrome + kDetailLine * static_cast<double>(result.boxes[i].detailLines.size()));
        const double top = rowTop.empty() ? kMargin : rowTop.back() + rowHeight.back() + kRowGap;
        for (std::size_t i = first; i < end; ++i)
            result.boxes[i].frame = {kMargin + kColumnPitch * static_cast<double>(i - first), top,
                                     kBoxWidth, height};
        rowTop.push_back(top);
        rowHeight.push_back(height);
    }

    std::unordered_map<std::string, Slot> slots;
    for (std::size_t i = 0; i < count; ++i)
        slots[parsing::keyOf(result.boxes[i].name)] = {i / columns, i % columns,
                                                       result.boxes[i].frame};

    const double contentHeight =
        rowTop.empty() ? kMargin - 28 : rowTop.back() + rowHeight.back() + kMargin;
    const auto c = static_cast<double>(columns);
    result.size = {std::min(kMaxSurface, kMargin + kBoxWidth * c + 40 * (c - 1) + kMargin),
                   std::min(kMaxSurface, std::max(contentHeight, kMinHeight))};

    // Runs between rows keep to a lane near the upper row: the middle of the channel holds
    // the labels of the straight edges that cross it.
    const auto channelAbove = [&](std::size_t row) {
        return row == 0 ? kFirstChannel
                        : rowTop[row - 1] + rowHeight[row - 1] + kChannelOffset - kLaneOffset;
    };
    // In a one-column grid the gutter left of the column (index −1) is used.
    const auto gutterRightOf = [&](double column) {
        return kMargin + kColumnPitch * column + kBoxWidth + kGutterOffset;
    };
    for (const auto& relation : diagram.relations) {
        const auto source = slots.find(parsing::keyOf(relation.source));
        const auto dest = slots.find(parsing::keyOf(relation.dest));
        if (source == slots.end() || dest == slots.end())
            continue;
        const Slot& s = source->second;
        const Slot& d = dest->second;
        const double sx = s.frame.midX();
        const double dx = d.frame.midX();
        Route points;
        if (s.row == d.row) {
            const double y = channelAbove(s.row);
            points = {{sx, s.frame.minY()}, {sx, y}, {dx, y}, {dx, d.frame.minY()}};
        } else if (s.column == d.column && s.row + 1 == d.row) {
            points = {{sx, s.frame.maxY()}, {dx, d.frame.minY()}};
        } else if (s.column == d.column && d.row + 1 == s.row) {
            points = {{sx, s.frame.minY()}, {dx, d.frame.maxY()}};
        } else {
            double x = 0;
            if (s.column == d.column)
                x = gutterRightOf(static_cast<double>(s.column) - (s.column + 1 < columns ? 0 : 1));
            else
                x = gutterRightOf(static_cast<double>(std::min(s.column, d.column)));
            // Off the box middles, where the straight edges and their labels stand.
            const auto toward = [](double from, double to) {
                return from + (to > from ? kPortOffset : -kPortOffset);
            };
            const double sx = toward(s.frame.midX(), x);
            const double dx = toward(d.frame.midX(), x);
            if (s.row < d.row) {
                const double y1 = channelAbove(s.row + 1);
                const double y2 = channelAbove(d.row);
                points = {{sx, s.frame.maxY()}, {sx, y1}, {x, y1}, {x, y2}, {dx, y2},
                          {dx, d.frame.minY()}};
            } else {
                const double y1 = channelAbove(s.row);
                const double y2 = channelAbove(d.row + 1);
                points = {{sx, s.frame.minY()}, {sx, y1}, {x, y1}, {x, y2}, {dx, y2},
                          {dx, d.frame.maxY()}};
            }
        }
        Point labelPoint{(points.front().x + points.back().x) / 2,
                         (points.front().y + points.back().y) / 2};
        if (points.size() > 2) {
            const Point& a = points[points.size() - 3];
            const Point& b = points[points.size() - 2];
            labelPoint = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        }
        result.edges.push_back(
            {std::move(points), std::string(rawValue(relation.kind)), labelPoint});
    }
    holdTexts(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
