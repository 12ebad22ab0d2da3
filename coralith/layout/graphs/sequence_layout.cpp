#include "coralith/layout/graphs/sequence_layout.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "coralith/layout/label_lines.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"

namespace coralith::DiagramLayoutEngine {

namespace {

using Event = SequenceDiagram::Event;
using Position = SequenceDiagram::Note::Position;

constexpr double kHeadMinWidth = 110;
constexpr double kHeadPadding = 28;
constexpr double kHeadHeight = 30;
constexpr double kHeadLinePadding = 12;  // above and below the lines of a participant's name
constexpr double kHeadGap = 24;
constexpr double kFirstRow = 60;
constexpr double kMessageRow = 34;
constexpr double kExtraLine = 12;
constexpr double kSelfLoopWidth = 34;
constexpr double kLeftEdge = 2;     // the least x of a note or a frame
constexpr double kShortestBar = 6;  // bars are drawn at least this tall

struct Activation {
    double top;
    int depth;
};

}  // namespace

SequenceLayout layout(const SequenceDiagram& diagram, const TextMeasurer& measure) {
    const auto& participants = diagram.participants;
    const auto widest = [&](const std::vector<std::string>& lines) {
        double width = 0;
        for (const auto& line : lines)
            width = std::max(width, measure(line, labelFontSize).width);
        return width;
    };

    // 1.–3. Columns, widened by long messages between neighbours.
    // A participant's box holds every line of its name, so all of them are as tall as the
    // one with the most lines needs; the other kinds draw their name under a glyph.
    std::vector<double> columns;
    double boxHeight = kHeadHeight;
    for (const auto& p : participants) {
        double width = 0;
        double height = 0;
        for (const auto& line : brLines(p.label)) {
            const Size size = measure(line, nodeFontSize);
            width = std::max(width, size.width);
            height += size.height;
        }
        columns.push_back(std::max(kHeadMinWidth, width + kHeadPadding));
        if (!p.isActor && p.kind == SequenceDiagram::Participant::Kind::participant)
            boxHeight = std::max(boxHeight, height + kHeadLinePadding);
    }
    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t i = 0; i < participants.size(); ++i)
        indexOf.insert_or_assign(participants[i].id, i);
    const auto known = [&](const std::string& id) -> std::optional<std::size_t> {
        const auto it = indexOf.find(id);
        return it == indexOf.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    };
    // A message between neighbours also spreads their lifelines far enough apart for its
    // text, centred between them, to clear both lifelines and, when numbered, its number
    // badge at the sender's end (as wide as the number at the label size, plus 8).
    std::vector<double> gaps(participants.empty() ? 0 : participants.size() - 1, kHeadGap);
    std::vector<double> spans(gaps.size(), 0);
    for (const auto& message : diagram.messages) {
        const auto a = known(message.from);
        const auto b = known(message.to);
        // A message to oneself has its text right of its loop, clear of the next lifeline.
        if (a && b && *a == *b && *a < spans.size()) {
            spans[*a] = std::max(spans[*a], kSelfLoopWidth + SequenceLayout::Arrow::selfTextGap +
                                                measure(message.text, labelFontSize).width + 12);
            continue;
        }
        if (!a || !b || std::max(*a, *b) - std::min(*a, *b) != 1)
            continue;
        const double text = widest(brLines(message.text));
        const double need = 24 + text;
        double& column = columns[std::min(*a, *b)];
        column = std::max(column, need);
        double span = need;
        if (message.number && !message.text.empty())
            span += 2 * (measure(std::to_string(*message.number), labelFontSize).width + 8 + 4);
        spans[std::min(*a, *b)] = std::max(spans[std::min(*a, *b)], span);
    }
    for (std::size_t i = 0; i < gaps.size(); ++i)
        gaps[i] = std::max(kHeadGap, spans[i] - columns[i] / 2 - columns[i + 1] / 2);

    // 4.–5. Heads; members of a box sit lower to leave room for its band.
    std::unordered_set<std::string> boxed;
    for (const auto& box : diagram.boxes)
        boxed.insert(box.memberIDs.begin(), box.memberIDs.end());
    SequenceLayout result;
    double x = 12;
    for (std::size_t i = 0; i < participants.size(); ++i) {
        const auto& p = participants[i];
        const double top = boxed.contains(p.id) ? 24 : 12;
        const bool box = !p.isActor && p.kind == SequenceDiagram::Participant::Kind::participant;
        result.heads.emplace_back(p.label, Rect{x, top, columns[i], box ? boxHeight : kHeadHeight},
                                  p.isActor, std::string(rawValue(p.kind)));
        x += columns[i] + (i < gaps.size() ? gaps[i] : kHeadGap);
    }
    const double baseWidth = participants.empty() ? 0 : x - kHeadGap + 12;
    const auto lifeline = [&](std::size_t i) { return result.heads[i].lifelineX(); };

    // 6. Without an event list, notes follow the messages read before them.
    std::vector<Event> builtEvents;
    const std::vector<Event>* events = &diagram.events;
    if (diagram.events.empty()) {
        std::vector<std::size_t> order(diagram.notes.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return diagram.notes[a].afterMessage < diagram.notes[b].afterMessage;
        });
        std::size_t next = 0;
        for (std::size_t m = 0; m < diagram.messages.size(); ++m) {
            while (next < order.size() &&
                   diagram.notes[order[next]].afterMessage <= static_cast<std::int64_t>(m))
                builtEvents.push_back(Event::note(order[next++]));
            builtEvents.push_back(Event::message(m));
        }
        while (next < order.size())
            builtEvents.push_back(Event::note(order[next++]));
        events = &builtEvents;
    }

    // 7. The event walk.
    double y = kFirstRow + boxHeight - kHeadHeight;
    OpenFragments open;
    std::unordered_map<std::string, std::vector<Activation>> activations;
    const auto widen = [&](double lo, double hi) { open.widen(lo, hi); };
    const auto openBar = [&](const std::string& id, double top) {
        auto& stack = activations[id];
        stack.push_back({top, static_cast<int>(stack.size())});
    };
    const auto popBar = [&](const std::string& id) -> std::optional<Activation> {
        const auto it = activations.find(id);
        if (it == activations.end() || it->second.empty())
            return std::nullopt;
        const Activation a = it->second.back();
        it->second.pop_back();
        return a;
    };

    // The line of the message just drawn, while only activations follow it: "activate B" after
    // a message to B starts its bar on that line, as "A->>+B" does, and "deactivate B" after
    // B's reply ends it there, as "-" does. After anything else a bar begins or ends below it.
    std::optional<double> messageLine;
    for (const Event& event : *events) {
        if (event.kind != Event::Case::activate && event.kind != Event::Case::deactivate)
            messageLine.reset();
        switch (event.kind) {
            case Event::Case::message: {
                if (event.index >= diagram.messages.size())
                    break;
                const auto& message = diagram.messages[event.index];
                const auto a = known(message.from);
                const auto b = known(message.to);
                if (!a || !b)
                    break;
                const double fromX = lifeline(*a);
                const double toX = *a == *b ? fromX + kSelfLoopWidth : lifeline(*b);
                const double extra =
                    static_cast<double>(std::max<std::size_t>(brLines(message.text).size(), 1) - 1);
                const double arrowY = y + kExtraLine * extra + kMessageRow - 14;
                result.arrows.push_back({fromX, toX, arrowY, message.text, message.dashed, *a == *b,
                                         message.head, message.number});
                // A message to oneself has its text beside the loop: the frames around it
                // hold the text too.
                const double reach = *a == *b ? toX + SequenceLayout::Arrow::selfTextGap +
                                                    measure(message.text, labelFontSize).width
                                              : std::max(fromX, toX);
                widen(std::min(fromX, toX), reach);
                if (message.activatesTarget)
                    openBar(message.to, arrowY);
                if (message.deactivatesSender) {
                    if (const auto bar = popBar(message.from))
                        result.bars.push_back({fromX, bar->depth, bar->top, arrowY});
                }
                y += kMessageRow + kExtraLine * extra;
                messageLine = result.arrows.back().arrivalY();
                break;
            }
            case Event::Case::note: {
                if (event.index >= diagram.notes.size())
                    break;
                const auto& note = diagram.notes[event.index];
                std::vector<std::size_t> positions;
                for (const auto& id : note.ids)
                    if (const auto p = known(id))
                        positions.push_back(*p);
                if (positions.empty()) {
                    y += 34;
                    break;
                }
                const auto lines = brLines(note.text);
                const double textWidth = widest(lines);
                const double anchor = lifeline(positions.front());
                double width = textWidth + 16;
                double left = 0;
                switch (note.position) {
                    case Position::leftOf:
                        left = anchor - 12 - width;
                        break;
                    case Position::rightOf:
                        left = anchor + 12;
                        break;
                    case Position::over: {
                        const auto [lo, hi] =
                            std::minmax_element(positions.begin(), positions.end());
                        const double loX = lifeline(*lo);
                        const double hiX = lifeline(*hi);
                        width = std::max(textWidth + 16, hiX - loX + 48);
                        left = (loX + hiX) / 2 - width / 2;
                        break;
                    }
                }
                const double height = std::max(13.0 * static_cast<double>(lines.size()) + 9, 24.0);
                const Rect frame{left, y + 4, width, height};
                result.notes.push_back({note.text, frame});
                widen(frame.minX(), frame.maxX());
                y += height + 10;
                break;
            }
            case Event::Case::open:
                if (event.index >= diagram.fragments.size())
                    break;
                open.open(event.index, y);
                y += 24;
                break;
            case Event::Case::divider:
                if (auto* frame = open.innermost(event.index))
                    frame->dividers.push_back({y + 11, event.label});
                y += 22;
                break;
            case Event::Case::close: {
                std::optional<OpenFragments::Open> closed = open.close(event.index);
                if (!closed)
                    break;
                OpenFragments::Open& frame = *closed;
                if (frame.holdsNothing()) {
                    frame.minX = result.heads.empty() ? 12 : lifeline(0);
                    frame.maxX = result.heads.empty() ? 12 : lifeline(result.heads.size() - 1);
                }
                const auto& fragment = diagram.fragments[frame.fragment];
                const std::string kind(rawValue(fragment.kind));
                const double labelWidth = measure(fragment.label.value_or(""), labelFontSize).width;
                const double kindWidth = measure(kind, labelFontSize).width;
                const double depth = frame.depth;
                const Rect rect{frame.minX - 18 - 6 * depth, frame.top + 4,
                                std::max(labelWidth + kindWidth + 40,
                                         (frame.maxX - frame.minX) + 36 + 12 * depth),
                                (y - frame.top) + 12 - 8};
                result.frames.push_back({kind, fragment.label, rect, std::move(frame.dividers)});
                widen(rect.minX(), rect.maxX());
                y += 12;
                break;
            }
            case Event::Case::activate:
                openBar(event.participant, messageLine.value_or(y + 4));
                break;
            case Event::Case::deactivate: {
                const auto bar = popBar(event.participant);
                const auto p = known(event.participant);
                if (bar && p)
                    result.bars.push_back(
                        {lifeline(*p), bar->depth, bar->top, messageLine.value_or(y + 4)});
                break;
            }
            case Event::Case::create:
                if (const auto p = known(event.participant)) {
                    Rect& frame = result.heads[*p].frame;
                    frame.y = y + 4;
                    widen(frame.minX(), frame.maxX());
                }
                y += 34;
                break;
            case Event::Case::destroy:
                if (const auto p = known(event.participant)) {
                    auto& head = result.heads[*p];
                    head.lifelineEndY = y + 10;
                    head.showsDestroyCross = true;
                    if (const auto bar = popBar(event.participant))
                        result.bars.push_back({lifeline(*p), bar->depth, bar->top, y + 10});
                }
                y += 18;
                break;
        }
    }

    // 8. Larger frames first, so inner ones are drawn over outer ones.
    std::stable_sort(result.frames.begin(), result.frames.end(), [](const auto& a, const auto& b) {
        return a.rect.width * a.rect.height > b.rect.width * b.rect.height;
    });

    // 9. Activations still open end just below the last row.
    std::unordered_set<std::string> closed;
    for (const auto& p : participants) {
        if (!closed.insert(p.id).second)
            continue;
        const auto it = activations.find(p.id);
        if (it == activations.end())
            continue;
        const double barX = lifeline(indexOf.at(p.id));
        for (const auto& a : it->second)
            result.bars.push_back({barX, a.depth, a.top, y + 4});
    }

    // A note over a lifeline interrupts its activation bars: the bar stops above the note
    // and goes on below it, instead of running hidden beneath the note's middle.
    std::vector<SequenceLayout::Bar> bars;
    for (const auto& bar : result.bars) {
        std::vector<std::pair<double, double>> pieces{{bar.top, bar.bottom}};
        const double left = bar.x - 4 + 4.0 * bar.depth;
        for (const auto& note : result.notes) {
            if (note.frame.maxX() <= left || note.frame.minX() >= left + 8)
                continue;
            std::vector<std::pair<double, double>> next;
            for (const auto& [top, bottom] : pieces) {
                if (note.frame.maxY() <= top || note.frame.minY() >= bottom) {
                    next.emplace_back(top, bottom);
                    continue;
                }
                if (note.frame.minY() - 2 - top >= kShortestBar)
                    next.emplace_back(top, note.frame.minY() - 2);
                if (bottom - (note.frame.maxY() + 2) >= kShortestBar)
                    next.emplace_back(note.frame.maxY() + 2, bottom);
            }
            pieces = std::move(next);
        }
        for (const auto& [top, bottom] : pieces)
            bars.push_back({bar.x, bar.depth, top, bottom});
    }
    result.bars = std::move(bars);

    // 10.–13. Lifelines, canvas and box bands.
    result.lifelineBottom = std::max(94.0, y);
    double width = baseWidth;
    for (const auto& arrow : result.arrows)
        if (arrow.isSelfMessage && !arrow.text.empty())
            width = std::max(width, arrow.toX + SequenceLayout::Arrow::selfTextGap +
                                        measure(arrow.text, labelFontSize).width + 12);
    for (const auto& note : result.notes)
        width = std::max(width, note.frame.maxX() + 12);
    for (const auto& frame : result.frames)
        width = std::max(width, frame.rect.maxX() + 12);
    const auto headOf = [&](const std::string& id) -> std::optional<Rect> {
        if (const auto p = known(id))
            return result.heads[*p].frame;
        return std::nullopt;
    };
    for (std::size_t b = 0; b < diagram.boxes.size(); ++b) {
        const auto span = membersSpan(diagram.boxes[b].memberIDs, headOf);
        if (!span)
            continue;
        const auto [lo, hi] = *span;
        result.boxBands.push_back({diagram.boxes[b].label,
                                   Rect{lo - 8, 6, hi + 8 - (lo - 8), result.lifelineBottom},
                                   static_cast<int>(b), diagram.boxes[b].color});
    }
    result.size = {width, result.lifelineBottom + 12};
    // A note or frame reaching past the left edge, as a wide note left of the first
    // participant does, moves the whole diagram right rather than onto the lifeline.
    double leftmost = kLeftEdge;
    for (const auto& note : result.notes)
        leftmost = std::min(leftmost, note.frame.minX());
    for (const auto& frame : result.frames)
        leftmost = std::min(leftmost, frame.rect.minX());
    if (const double dx = kLeftEdge - leftmost; dx > 0) {
        for (auto& head : result.heads)
            head.frame = head.frame.offsetBy(dx, 0);
        for (auto& arrow : result.arrows) {
            arrow.fromX += dx;
            arrow.toX += dx;
        }
        for (auto& note : result.notes)
            note.frame = note.frame.offsetBy(dx, 0);
        for (auto& frame : result.frames)
            frame.rect = frame.rect.offsetBy(dx, 0);
        for (auto& bar : result.bars)
            bar.x += dx;
        for (auto& band : result.boxBands)
            band.rect = band.rect.offsetBy(dx, 0);
        result.size.width += dx;
    }
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
