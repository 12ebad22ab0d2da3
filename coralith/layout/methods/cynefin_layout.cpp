#include "coralith/layout/methods/cynefin_layout.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace coralith::DiagramLayoutEngine {

namespace {

using Domain = CynefinDiagram::Domain;

constexpr double kLeft = 14;
constexpr double kTitledTop = 40;
constexpr double kQuadrantWidth = 250;
constexpr double kColumnPitch = 254;
constexpr double kGap = 4;
constexpr double kMinQuadrantHeight = 150;
constexpr double kItemBase = 64;
constexpr double kFirstItem = 52;
constexpr double kItemPitch = 17;
constexpr double kRadius = 52;
constexpr double kConfusionFirst = 18;
constexpr double kConfusionSecond = 33;
constexpr double kNear = 0.3;
constexpr double kFar = 0.7;
constexpr double kPush = 0.3;
constexpr double kLabelLift = 10;
constexpr double kMinLength = 0.001;
constexpr double kMargin = 14;
constexpr double kTitleFontSize = 13;  // the title as set across the top
constexpr int kConfusionColour = 4;
constexpr double kTextSize = 10.5;
constexpr double kTextClearance = 3;
constexpr double kShortestArrow = 36;

struct GridCell {
    Domain domain;
    int column;
    int row;
};
constexpr std::array<GridCell, 4> kGrid{{{Domain::complex, 0, 0},
                                         {Domain::complicated, 1, 0},
                                         {Domain::chaotic, 0, 1},
                                         {Domain::clear, 1, 1}}};

std::string capitalised(std::string_view text) {
    std::string result(text);
    if (!result.empty() && result.front() >= 'a' && result.front() <= 'z')
        result.front() = static_cast<char>(result.front() - 'a' + 'A');
    return result;
}

// The frames of a quadrant's texts: its name, its heuristic and its items.
std::vector<Rect> textFrames(const CynefinLayout::Quadrant& quadrant, const TextMeasurer& measure) {
    const Rect& f = quadrant.frame;
    const auto centred = [&](const std::string& text, Point center, double height) {
        const double w = measure(text, kTextSize).width;
        return Rect{center.x - w / 2, center.y - height / 2, w, height};
    };
    std::vector<Rect> frames{centred(quadrant.name, {f.midX(), f.minY() + 18}, 14),
                             centred(quadrant.heuristic, {f.midX(), f.minY() + 34}, 12)};
    for (const auto& item : quadrant.items)
        frames.push_back(centred(item.text, item.center, 14));
    return frames;
}

// A level arrow (or an upright one) that would run through a quadrant's text is shortened
// at that end to pass it, while enough of it is left to read as an arrow.
void clearOfTexts(Point& start, Point& end, const std::vector<Rect>& texts) {
    const bool level = std::abs(end.y - start.y) < kMinLength;
    const bool upright = std::abs(end.x - start.x) < kMinLength;
    if (!level && !upright)
        return;
    Point a = start, b = end;
    for (const Rect& text : texts) {
        const double across = level ? a.y : a.x;
        const double low = level ? text.minY() : text.minX();
        const double high = level ? text.maxY() : text.maxX();
        if (across < low - kTextClearance || across > high + kTextClearance)
            continue;
        double& from = level ? a.x : a.y;
        double& to = level ? b.x : b.y;
        const double textLow = (level ? text.minX() : text.minY()) - kTextClearance;
        const double textHigh = (level ? text.maxX() : text.maxY()) + kTextClearance;
        const bool forward = to >= from;
        double lo = std::min(from, to), hi = std::max(from, to);
        if (textHigh <= lo || textLow >= hi)
            continue;
        if (textLow <= lo)
            lo = textHigh;
        else if (textHigh >= hi)
            hi = textLow;
        else
            return;  // a text in the middle: no shortening passes it
        if (hi <= lo)
            return;
        from = forward ? lo : hi;
        to = forward ? hi : lo;
    }
    if (std::hypot(b.x - a.x, b.y - a.y) >= kShortestArrow) {
        start = a;
        end = b;
    }
}

constexpr double kNameSize = 12;  // a quadrant's name, semibold
constexpr double kCentreItemSize = 8.5;
constexpr double kPlatePadding = 3;  // the plate under a transition's label

// The surface holds the items and names a quadrant cannot (they are not wrapped), the
// transition labels on their plates and a title wider than the drawing; the drawing moves
// to stay under the title.
void holdTexts(CynefinLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& quadrant : result.quadrants) {
        const Rect& f = quadrant.frame;
        placed.addCentred({f.midX(), f.minY() + 18}, measure.semibold(quadrant.name, kNameSize));
        for (const auto& item : quadrant.items)
            placed.addCentred(item.center, measure(item.text, kTextSize));
    }
    if (result.center)
        for (const auto& item : result.center->items)
            placed.addCentred(item.center, measure(item.text, kCentreItemSize));
    for (const auto& transition : result.transitions) {
        if (transition.label) {
            const Size text = measure(*transition.label, kTextSize);
            placed.addCentred(transition.labelCenter,
                              {text.width + 2 * kPlatePadding, text.height + 2 * kPlatePadding});
        }
    }
    const SurfaceFit fit =
        fitSurface(result.size, placed, kMargin, titleWidth(result.title, measure, kTitleFontSize));
    result.size = fit.size;
    if (!fit.moves())
        return;
    const double dx = fit.dx;
    const double dy = fit.dy;
    const auto moveQuadrant = [&](CynefinLayout::Quadrant& quadrant) {
        quadrant.frame = quadrant.frame.offsetBy(dx, dy);
        for (auto& item : quadrant.items)
            item.center = offsetPoint(item.center, dx, dy);
    };
    for (auto& quadrant : result.quadrants)
        moveQuadrant(quadrant);
    if (result.center)
        moveQuadrant(*result.center);
    for (auto& transition : result.transitions) {
        transition.from = offsetPoint(transition.from, dx, dy);
        transition.to = offsetPoint(transition.to, dx, dy);
        transition.labelCenter = offsetPoint(transition.labelCenter, dx, dy);
    }
}

}  // namespace

CynefinLayout layout(const CynefinDiagram& diagram, const TextMeasurer& measure) {
    CynefinLayout result;
    result.title = diagram.title;
    result.centerRadius = kRadius;
    const double top = diagram.title ? kTitledTop : kLeft;
    std::size_t longest = 0;
    for (const auto& [domain, items] : diagram.items)
        longest = std::max(longest, items.size());
    const double qh =
        std::max(kMinQuadrantHeight, kItemBase + kItemPitch * static_cast<double>(longest));

    for (std::size_t order = 0; order < kGrid.size(); ++order) {
        const GridCell& cell = kGrid[order];
        CynefinLayout::Quadrant quadrant{
            std::string(rawValue(cell.domain)),
            capitalised(rawValue(cell.domain)),
            std::string(heuristic(cell.domain)),
            {kLeft + kColumnPitch * cell.column, top + (qh + kGap) * cell.row, kQuadrantWidth, qh},
            static_cast<int>(order),
            {}};
        if (const auto it = diagram.items.find(cell.domain); it != diagram.items.end())
            for (std::size_t k = 0; k < it->second.size(); ++k)
                quadrant.items.push_back(
                    {it->second[k],
                     {quadrant.frame.midX(),
                      quadrant.frame.minY() + kFirstItem + kItemPitch * static_cast<double>(k)}});
        result.quadrants.push_back(std::move(quadrant));
    }

    const Rect grid{kLeft, top, kQuadrantWidth + kColumnPitch, 2 * qh + kGap};
    const Point gridCenter = grid.center();
    if (const auto it = diagram.items.find(Domain::confusion); it != diagram.items.end()) {
        CynefinLayout::Quadrant centre{
            "confusion",
            "Confusion",
            std::string(heuristic(Domain::confusion)),
            {gridCenter.x - kRadius, gridCenter.y - kRadius, 2 * kRadius, 2 * kRadius},
            kConfusionColour,
            {}};
        const double offsets[] = {kConfusionFirst, kConfusionSecond};
        for (std::size_t k = 0; k < std::min<std::size_t>(it->second.size(), 2); ++k)
            centre.items.push_back({it->second[k], {gridCenter.x, gridCenter.y + offsets[k]}});
        result.center = std::move(centre);
    }

    const auto quadrantCenter = [&](Domain domain) {
        const std::string_view name = rawValue(domain);
        for (const auto& quadrant : result.quadrants)
            if (quadrant.domain == name)
                return quadrant.frame.center();
        return gridCenter;
    };
    const double push = kPush * std::min(qh, kQuadrantWidth);
    std::vector<Rect> texts;
    for (const auto& quadrant : result.quadrants)
        for (const Rect& frame : textFrames(quadrant, measure))
            texts.push_back(frame);
    for (const auto& transition : diagram.transitions) {
        const Point a = quadrantCenter(transition.from);
        const Point b = quadrantCenter(transition.to);
        Point start{a.x + kNear * (b.x - a.x), a.y + kNear * (b.y - a.y)};
        Point end{a.x + kFar * (b.x - a.x), a.y + kFar * (b.y - a.y)};
        if (transition.from != Domain::confusion && transition.to != Domain::confusion) {
            const Point d{(start.x + end.x) / 2 - gridCenter.x,
                          (start.y + end.y) / 2 - gridCenter.y};
            const double length = std::max(std::hypot(d.x, d.y), kMinLength);
            const Point step{push * d.x / length, push * d.y / length};
            start = {start.x + step.x, start.y + step.y};
            end = {end.x + step.x, end.y + step.y};
        }
        clearOfTexts(start, end, texts);
        result.transitions.push_back({start,
                                      end,
                                      transition.label,
                                      {(start.x + end.x) / 2, (start.y + end.y) / 2 - kLabelLift}});
    }
    result.size = {grid.maxX() + kMargin, grid.maxY() + kMargin};
    holdTexts(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
