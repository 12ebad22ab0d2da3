#include "coralith/layout/methods/zenuml_layout.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kMargin = 14;
constexpr double kTitledTop = 40;
constexpr double kBoxHeight = 38;
constexpr double kFirstRowGap = 26;
constexpr double kMinColumn = 66;
constexpr double kMaxColumn = 220;
constexpr double kNamePadding = 28;
constexpr double kStartGap = 42;
constexpr double kRowAdvance = 34;
constexpr double kSelfRowAdvance = 42;
constexpr double kSelfWidth = 26;
constexpr double kSelfHeight = 18;
constexpr double kSelfLabelRoom = kSelfWidth + 18;
constexpr double kLabelRoom = 20;
constexpr double kRunOut = 8;
constexpr double kMinWidth = 108;
constexpr double kMinHeight = 68;
constexpr double kMaxSide = 3999;
constexpr double kNameFontSize = 12;
constexpr double kTextFontSize = 10.5;

std::optional<std::string> stereotype(ZenUML::ParticipantKind kind) {
    if (kind == ZenUML::ParticipantKind::plain)
        return std::nullopt;
    std::string name(rawValue(kind));
    name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return "\u00AB" + name + "\u00BB";
}

// A title wider than the drawing widens the surface; the drawing moves to stay under it.
void holdTitle(ZenUMLLayout& result, const TextMeasurer& measure) {
    const SurfaceFit fit = fitSurface(result.size, {}, kMargin, titleWidth(result.title, measure));
    result.size = {std::min(fit.size.width, kMaxSide), fit.size.height};
    if (!fit.moves())
        return;
    const double dx = fit.dx;
    const double dy = fit.dy;
    for (auto& participant : result.participants) {
        participant.frame = participant.frame.offsetBy(dx, dy);
        participant.centerX += dx;
        participant.lifelineTop += dy;
        participant.lifelineBottom += dy;
    }
    for (auto& arrow : result.arrows) {
        arrow.fromX += dx;
        arrow.toX += dx;
        arrow.y += dy;
    }
}

}  // namespace

ZenUMLLayout layout(const ZenUML& diagram, const TextMeasurer& measure) {
    ZenUMLLayout result;
    result.title = diagram.title;
    const double top = diagram.title ? kTitledTop : kMargin;
    const std::size_t n = diagram.participants.size();

    std::unordered_map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < n; ++i)
        position[diagram.participants[i].id] = i;  // a repeated id: the later one wins
    const auto find = [&](const std::string& id) -> std::optional<std::size_t> {
        const auto it = position.find(id);
        return it == position.end() ? std::nullopt : std::optional(it->second);
    };

    std::vector<std::optional<std::string>> stereotypes(n);
    std::vector<double> widths(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& participant = diagram.participants[i];
        stereotypes[i] = stereotype(participant.kind);
        double width = measure(participant.name, kNameFontSize).width;
        if (stereotypes[i])
            width = std::max(width, measure(*stereotypes[i], kTextFontSize).width);
        widths[i] = std::min(std::max(width + kNamePadding, kMinColumn), kMaxColumn);
    }

    std::vector<double> gaps(n > 0 ? n - 1 : 0, kStartGap);
    double overhang = 0;
    for (const auto& message : diagram.messages) {
        if (message.isSelf) {
            const auto from = find(message.from);
            if (!from)
                continue;
            const double need = measure(message.text, kTextFontSize).width + kSelfLabelRoom;
            double& room = *from + 1 < n ? gaps[*from] : overhang;
            room = std::max(room, need);
            continue;
        }
        const auto a = find(message.from);
        const auto b = find(message.to);
        if (!a || !b || std::max(*a, *b) - std::min(*a, *b) != 1)
            continue;
        double& gap = gaps[std::min(*a, *b)];
        gap = std::max(gap, measure(message.text, kTextFontSize).width + kLabelRoom);
    }

    std::vector<double> centres(n);
    double x = kMargin;
    for (std::size_t i = 0; i < n; ++i) {
        centres[i] = x + widths[i] / 2;
        x += widths[i];
        if (i < gaps.size())
            x += gaps[i];
    }
    const double columnsRight = x;

    double y = top + kBoxHeight + kFirstRowGap;
    bool anyRow = false;
    for (const auto& message : diagram.messages) {
        const auto from = find(message.from);
        if (message.isSelf) {
            if (!from)
                continue;
            result.arrows.push_back(
                {centres[*from], centres[*from] + kSelfWidth, y, message.text, true, kSelfHeight});
            y += kSelfRowAdvance;
        } else {
            const auto to = find(message.to);
            if (!from || !to)
                continue;
            result.arrows.push_back({centres[*from], centres[*to], y, message.text, false, 0});
            y += kRowAdvance;
        }
        anyRow = true;
    }
    const double lifelineEnd = anyRow ? y + kRunOut : top + 72;

    for (std::size_t i = 0; i < n; ++i)
        result.participants.push_back({{centres[i] - widths[i] / 2, top, widths[i], kBoxHeight},
                                       diagram.participants[i].name,
                                       stereotypes[i],
                                       centres[i],
                                       top + kBoxHeight,
                                       lifelineEnd,
                                       static_cast<int>(i)});
    result.size = {std::min(std::max(columnsRight + overhang + kMargin, kMinWidth), kMaxSide),
                   std::min(std::max(lifelineEnd + kMargin, kMinHeight), kMaxSide)};
    holdTitle(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
