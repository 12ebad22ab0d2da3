#include "coralith/layout/methods/zenuml_layout.h"
#include "coralith/layout/surface_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "coralith/layout/markdown_label.h"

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

// The line over a participant's name: its kind, then its stereotypes, each «…».
std::optional<std::string> stereotype(const ZenUML::Participant& participant) {
    std::string line;
    if (participant.kind != ZenUML::ParticipantKind::plain) {
        std::string name(rawValue(participant.kind));
        name.front() = static_cast<char>(name.front() - 'a' + 'A');
        line = "\u00AB" + name + "\u00BB";
    }
    for (const std::string& written : participant.stereotypes)
        line += (line.empty() ? "\u00AB" : " \u00AB") + written + "\u00BB";
    if (line.empty())
        return std::nullopt;
    return line;
}

constexpr double kOutsideRoom = 30;  // the strip left of the first column calls come in from
constexpr double kCommentFontSize = 10;
constexpr double kCommentLine = 13;
constexpr double kCommentGap = 4;    // between a comment and the line or text next to it
constexpr double kPlatePadding = 3;  // the canvas plate round a message's label
constexpr double kGroupHead = 18;    // from a group's top to its participants' heads
constexpr double kGroupSide = 8;     // from a group's side to the heads it holds
constexpr double kFrameFontSize = 9;
constexpr double kFramePadding = 12;  // from a frame's side to what it holds
constexpr double kTabHeight = 15;

// A comment's lines as shown: Markdown emphasis marks and the backquotes round code left out.
std::vector<std::string> commentLines(const std::string& comment) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= comment.size()) {
        const std::size_t end = std::min(comment.find('\n', start), comment.size());
        std::string line;
        for (const auto& run : emphasisRuns(std::string_view(comment).substr(start, end - start)))
            line += run.text;
        // Backquotes in pairs close code spans; one left over is text.
        const auto ticks = std::count(line.begin(), line.end(), '`');
        for (auto pairs = ticks - ticks % 2; pairs > 0; --pairs)
            line.erase(line.find('`'), 1);
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

double widest(const std::vector<std::string>& lines, double fontSize, const TextMeasurer& measure) {
    double width = 0;
    for (const auto& line : lines)
        width = std::max(width, measure(line, fontSize).width);
    return width;
}

// Everything placed moves by (dx, dy) when the surface grows left or up.
void moveBy(ZenUMLLayout& result, double dx, double dy) {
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
    for (auto& frame : result.frames) {
        frame.rect = frame.rect.offsetBy(dx, dy);
        for (auto& divider : frame.dividers)
            divider.y += dy;
    }
    for (auto& comment : result.comments)
        comment.frame = comment.frame.offsetBy(dx, dy);
    for (auto& group : result.groups)
        group.rect = group.rect.offsetBy(dx, dy);
    for (auto& divider : result.dividers) {
        divider.y += dy;
        divider.fromX += dx;
        divider.toX += dx;
    }
}

// A title wider than the drawing widens the surface, and frames or comments reaching past it
// grow it; the drawing moves to stay under the title and inside the margin.
void holdTitle(ZenUMLLayout& result, const TextMeasurer& measure) {
    PlacedExtent placed;
    for (const auto& frame : result.frames)
        placed.add(frame.rect);
    for (const auto& comment : result.comments)
        placed.add(comment.frame);
    for (const auto& group : result.groups)
        placed.add(group.rect);
    for (const auto& divider : result.dividers)
        placed.add(Rect{divider.fromX, divider.y - 7, divider.toX - divider.fromX, 14});
    const SurfaceFit fit =
        fitSurface(result.size, placed, kMargin, titleWidth(result.title, measure));
    result.size = {std::min(fit.size.width, kMaxSide), std::min(fit.size.height, kMaxSide)};
    if (fit.moves())
        moveBy(result, fit.dx, fit.dy);
}

}  // namespace

ZenUMLLayout layout(const ZenUML& diagram, const TextMeasurer& measure) {
    ZenUMLLayout result;
    result.title = diagram.title;
    const std::size_t n = diagram.participants.size();

    std::unordered_map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < n; ++i)
        position[diagram.participants[i].id] = i;  // a repeated id: the later one wins
    const auto find = [&](const std::string& id) -> std::optional<std::size_t> {
        const auto it = position.find(id);
        return it == position.end() ? std::nullopt : std::optional(it->second);
    };

    // A group is framed round the heads of its participants, under its label.
    const bool anyGroup =
        std::any_of(diagram.groups.begin(), diagram.groups.end(), [&](const ZenUML::Group& group) {
            return std::any_of(group.memberIDs.begin(), group.memberIDs.end(),
                               [&](const auto& id) { return find(id).has_value(); });
        });
    const double groupTop = diagram.title ? kTitledTop : kMargin;
    const double top = groupTop + (anyGroup ? kGroupHead : 0);

    std::vector<std::optional<std::string>> stereotypes(n);
    std::vector<double> widths(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& participant = diagram.participants[i];
        stereotypes[i] = stereotype(participant);
        double width = measure(participant.name, kNameFontSize).width;
        if (stereotypes[i])
            width = std::max(width, measure(*stereotypes[i], kTextFontSize).width);
        widths[i] = std::min(std::max(width + kNamePadding, kMinColumn), kMaxColumn);
    }

    // Where each message's ends lie, found once: a column, the diagram's left edge (an empty
    // id: a call from outside or a reply going back out), or nowhere (an unknown name).
    constexpr std::ptrdiff_t kEdge = -1;
    constexpr std::ptrdiff_t kNowhere = -2;
    const auto columnOf = [&](const std::string& id) -> std::ptrdiff_t {
        if (id.empty())
            return kEdge;
        const auto p = find(id);
        return p ? static_cast<std::ptrdiff_t>(*p) : kNowhere;
    };
    struct Ends {
        std::ptrdiff_t from = kNowhere;
        std::ptrdiff_t to = kNowhere;
    };
    std::vector<Ends> ends(diagram.messages.size());
    std::vector<double> gaps(n > 0 ? n - 1 : 0, kStartGap);
    double overhang = 0;
    double outside = 0;  // the strip left of the first column, when a message uses it
    for (std::size_t i = 0; i < diagram.messages.size(); ++i) {
        const auto& message = diagram.messages[i];
        Ends& end = ends[i];
        end.from = columnOf(message.from);
        end.to = message.isSelf ? end.from : columnOf(message.to);
        if (end.from == kNowhere || end.to == kNowhere)
            continue;
        if (message.isSelf && end.from == kEdge) {  // a loop at the diagram's edge
            outside =
                std::max(outside, measure(message.text, kTextFontSize).width + kSelfLabelRoom);
        } else if (message.isSelf) {
            const auto from = static_cast<std::size_t>(end.from);
            const double need = measure(message.text, kTextFontSize).width + kSelfLabelRoom;
            double& room = from + 1 < n ? gaps[from] : overhang;
            room = std::max(room, need);
        } else if ((end.from == kEdge) != (end.to == kEdge)) {
            outside = std::max(outside, kOutsideRoom);
            if (end.from == 0 || end.to == 0)
                outside = std::max(outside, measure(message.text, kTextFontSize).width +
                                                kLabelRoom - widths[0] / 2);
        } else if (end.from != kEdge && std::abs(end.from - end.to) == 1) {
            double& gap = gaps[static_cast<std::size_t>(std::min(end.from, end.to))];
            gap = std::max(gap, measure(message.text, kTextFontSize).width + kLabelRoom);
        }
    }

    std::vector<double> centres(n);
    double x = kMargin + outside;
    for (std::size_t i = 0; i < n; ++i) {
        centres[i] = x + widths[i] / 2;
        x += widths[i];
        if (i < gaps.size())
            x += gaps[i];
    }
    const double columnsRight = x;
    const auto endX = [&](std::ptrdiff_t column) -> std::optional<double> {
        if (column == kNowhere)
            return std::nullopt;
        return column == kEdge ? kMargin : centres[static_cast<std::size_t>(column)];
    };

    // The rows, in the order of events. `y` is the next arrow's row, `inked` the lowest point
    // drawn so far; a comment, a frame's tab or a divider pushes the next row down below it.
    double y = top + kBoxHeight + kFirstRowGap;
    double inked = top + kBoxHeight;
    bool anyRow = false;
    OpenFragments open;
    const auto widen = [&](double lo, double hi) { open.widen(lo, hi); };
    std::vector<double> selfReach(n, 0);  // per column, the right end of its loops' labels
    // A comment above what comes next; the row it precedes starts `below` under its last line.
    const auto placeComment = [&](const std::string& comment, double left, bool centred,
                                  double below) {
        if (comment.empty())
            return;
        std::vector<std::string> lines = commentLines(comment);
        const double width = widest(lines, kCommentFontSize, measure);
        const double height = kCommentLine * static_cast<double>(lines.size());
        const double commentTop = std::max(inked + kCommentGap, y - below - height);
        y = commentTop + height + below;
        const Rect frame{centred ? left - width / 2 : left, commentTop, width, height};
        widen(frame.minX(), frame.maxX());
        inked = frame.maxY();
        result.comments.push_back({frame, std::move(lines)});
    };
    const auto onMessage = [&](std::size_t index) {
        const ZenUML::Message& message = diagram.messages[index];
        const auto fromX = endX(ends[index].from);
        if (message.isSelf) {
            if (!fromX)
                return;
            placeComment(message.comment, *fromX + 4, false, kCommentGap);
            result.arrows.push_back({*fromX, *fromX + kSelfWidth, y, message.text, true,
                                     kSelfHeight, message.isReply, false});
            const double reach = *fromX + kSelfWidth + 6 + measure(message.text, 10).width;
            if (ends[index].from != kEdge) {
                double& own = selfReach[static_cast<std::size_t>(ends[index].from)];
                own = std::max(own, reach);
            }
            if (!open.empty())  // the label beside the loop stays inside the frame
                widen(*fromX, reach);
            inked = y + kSelfHeight;
            y += kSelfRowAdvance;
        } else {
            const auto toX = endX(ends[index].to);
            if (!fromX || !toX)
                return;
            if (!message.comment.empty()) {
                // Clear of the plate of the message's label as of a line.
                const double label = message.text.empty()
                                         ? 0
                                         : ZenUMLLayout::labelRise +
                                               measure(message.text, kTextFontSize).height / 2 +
                                               kPlatePadding;
                placeComment(message.comment, (*fromX + *toX) / 2, true, label + kCommentGap);
            }
            result.arrows.push_back(
                {*fromX, *toX, y, message.text, false, 0, message.isReply, message.from.empty()});
            widen(std::min(*fromX, *toX), std::max(*fromX, *toX));
            inked = y;
            y += kRowAdvance;
        }
        anyRow = true;
    };

    result.arrows.reserve(diagram.messages.size());
    if (diagram.events.empty())  // the messages alone, in order
        for (std::size_t i = 0; i < diagram.messages.size(); ++i)
            onMessage(i);
    for (const auto& event : diagram.events) {
        switch (event.kind) {
            case ZenUML::Event::Case::message:
                if (event.index < diagram.messages.size())
                    onMessage(event.index);
                break;
            case ZenUML::Event::Case::open: {
                if (event.index >= diagram.fragments.size())
                    break;
                const double left = open.empty() || open.innermostOfAll().holdsNothing()
                                        ? (n > 0 ? centres[0] : kMargin)
                                        : open.innermostOfAll().minX;
                placeComment(diagram.fragments[event.index].comment, left, false, 0);
                open.open(event.index, inked + 8);
                inked = open.innermostOfAll().top + kTabHeight;
                y = std::max(y, inked + 20);
                break;
            }
            case ZenUML::Event::Case::section:
                if (auto* frame = open.innermost(event.index)) {
                    const double dividerY = inked + 10;
                    frame->dividers.push_back({dividerY, event.label});
                    inked = dividerY + 7;
                    y = std::max(y, inked + 20);
                }
                break;
            case ZenUML::Event::Case::divider: {
                const double dividerY = inked + 14;
                const double noteWidth = measure(event.label, kFrameFontSize).width;
                // Across the lifelines, and wide enough for its note.
                const double middle = (kMargin + columnsRight) / 2;
                const double half = std::max(columnsRight - middle, noteWidth / 2 + 12);
                result.dividers.push_back({dividerY, middle - half, middle + half, event.label});
                widen(middle - half, middle + half);
                inked = dividerY + 8;
                y = std::max(y, inked + 20);
                break;
            }
            case ZenUML::Event::Case::close: {
                std::optional<OpenFragments::Open> closed = open.close(event.index);
                if (!closed)
                    break;
                OpenFragments::Open& frame = *closed;
                if (frame.holdsNothing()) {
                    frame.minX = n > 0 ? centres.front() : kMargin;
                    frame.maxX = n > 0 ? centres.back() : kMargin;
                }
                const auto& fragment = diagram.fragments[frame.fragment];
                const std::optional<std::string> label =
                    fragment.label.empty() ? std::nullopt : std::optional(fragment.label);
                // The tab and the condition beside it, and each divider's text, fit inside.
                double textWidth =
                    measure(fragment.kind, kFrameFontSize).width + 14 +
                    (label ? measure("[" + *label + "]", kFrameFontSize).width + 12 : 0);
                for (const auto& divider : frame.dividers)
                    if (divider.label)
                        textWidth = std::max(
                            textWidth, measure("[" + *divider.label + "]", kFrameFontSize).width +
                                           2 * kFramePadding);
                const double bottom = inked + 8;
                const double width =
                    std::max(frame.maxX - frame.minX + 2 * kFramePadding, textWidth);
                const Rect rect{frame.minX - kFramePadding, frame.top, width, bottom - frame.top};
                result.frames.push_back({fragment.kind, label, rect, std::move(frame.dividers)});
                widen(rect.minX(), rect.maxX());
                inked = bottom;
                y = std::max(y, bottom + 26);
                break;
            }
        }
    }
    std::stable_sort(result.frames.begin(), result.frames.end(), [](const auto& a, const auto& b) {
        return a.rect.width * a.rect.height > b.rect.width * b.rect.height;
    });
    const double lifelineEnd = anyRow ? y + kRunOut : top + 72;

    for (std::size_t i = 0; i < n; ++i)
        result.participants.push_back({{centres[i] - widths[i] / 2, top, widths[i], kBoxHeight},
                                       diagram.participants[i].name,
                                       stereotypes[i],
                                       centres[i],
                                       top + kBoxHeight,
                                       lifelineEnd,
                                       static_cast<int>(i)});
    const auto headOf = [&](const std::string& id) -> std::optional<Rect> {
        if (const auto p = find(id))
            return result.participants[*p].frame;
        return std::nullopt;
    };
    for (std::size_t g = 0; g < diagram.groups.size(); ++g) {
        const auto span = membersSpan(diagram.groups[g].memberIDs, headOf);
        if (!span)
            continue;
        const auto [lo, spanHi] = *span;
        // The labels beside its members' loops inside it, clear of its side.
        double hi = spanHi;
        for (const std::string& id : diagram.groups[g].memberIDs)
            if (const auto p = find(id))
                hi = std::max(hi, selfReach[*p] + kPlatePadding);
        const std::string& label = diagram.groups[g].label;
        result.groups.push_back(
            {label.empty() ? std::nullopt : std::optional(label),
             Rect{lo - kGroupSide, groupTop, hi - lo + 2 * kGroupSide, lifelineEnd - groupTop},
             static_cast<int>(g), std::nullopt});
    }
    result.size = {std::min(std::max(columnsRight + overhang + kMargin, kMinWidth), kMaxSide),
                   std::min(std::max(lifelineEnd + kMargin, kMinHeight), kMaxSide)};
    holdTitle(result, measure);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
