// A sequence diagram: participants, messages, notes, combined fragments and boxes, with one
// ordered list of events that fixes the vertical order of everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct SequenceDiagram {
    struct Participant {
        // Raw values equal the case names.
        enum class Kind : std::uint8_t {
            participant,
            actor,
            database,
            queue,
            collections,
            boundary,
            control,
            entity,
        };

        std::string id;     // unique in the diagram
        std::string label;  // the id unless an alias was given
        bool isActor = false;
        Kind kind = Kind::participant;

        const std::string& identity() const { return id; }
        bool operator==(const Participant&) const = default;
        friend void hashAppend(base::Hasher& h, const Participant& v) {
            h.combine(v.id, v.label, v.isActor, v.kind);
        }
    };

    struct Note {
        enum class Position : std::uint8_t { leftOf, rightOf, over };

        Position position = Position::over;
        std::vector<std::string> ids;  // one or two participant ids
        std::string text;
        std::int64_t afterMessage = 0;  // messages read before the note

        bool operator==(const Note&) const = default;
        friend void hashAppend(base::Hasher& h, const Note& v) {
            h.combine(v.position, v.ids, v.text, v.afterMessage);
        }
    };

    struct Message {
        enum class ArrowHead : std::uint8_t { none, filled, cross, open, both };

        std::string from;
        std::string to;  // equal to `from` for a message to self
        std::string text;
        bool dashed = false;
        ArrowHead head = ArrowHead::filled;
        std::optional<std::int64_t> number;  // while automatic numbering is on
        bool activatesTarget = false;
        bool deactivatesSender = false;

        bool operator==(const Message&) const = default;
        friend void hashAppend(base::Hasher& h, const Message& v) {
            h.combine(v.from, v.to, v.text, v.dashed, v.head, v.number, v.activatesTarget,
                      v.deactivatesSender);
        }
    };

    struct Fragment {
        // Raw values equal the case names; rect is a background highlight region.
        enum class Kind : std::uint8_t { loop, alt, opt, par, critical, break_, rect };

        Kind kind = Kind::loop;
        std::optional<std::string> label;  // condition or title after the keyword

        bool operator==(const Fragment&) const = default;
        friend void hashAppend(base::Hasher& h, const Fragment& v) { h.combine(v.kind, v.label); }
    };

    // One step of the vertical order. Indices point into `messages`, `notes` or `fragments`;
    // activate, deactivate, create and destroy name a participant.
    struct Event {
        enum class Case : std::uint8_t {
            message,
            note,
            open,
            divider,
            close,
            activate,
            deactivate,
            create,
            destroy,
        };

        static Event message(std::size_t index) { return {Case::message, index, {}, {}}; }
        static Event note(std::size_t index) { return {Case::note, index, {}, {}}; }
        static Event open(std::size_t fragment) { return {Case::open, fragment, {}, {}}; }
        static Event divider(std::size_t fragment, std::optional<std::string> label) {
            return {Case::divider, fragment, std::move(label), {}};
        }
        static Event close(std::size_t fragment) { return {Case::close, fragment, {}, {}}; }
        static Event activate(std::string id) { return {Case::activate, 0, {}, std::move(id)}; }
        static Event deactivate(std::string id) { return {Case::deactivate, 0, {}, std::move(id)}; }
        static Event create(std::string id) { return {Case::create, 0, {}, std::move(id)}; }
        static Event destroy(std::string id) { return {Case::destroy, 0, {}, std::move(id)}; }

        Case kind = Case::message;
        std::size_t index = 0;             // message, note, open, divider, close
        std::optional<std::string> label;  // divider only
        std::string participant;           // activate, deactivate, create, destroy

        bool operator==(const Event&) const = default;
        friend void hashAppend(base::Hasher& h, const Event& v) {
            h.combine(v.kind);
            switch (v.kind) {
                case Case::message:
                case Case::note:
                case Case::open:
                case Case::close:
                    h.combine(v.index);
                    break;
                case Case::divider:
                    h.combine(v.index, v.label);
                    break;
                default:
                    h.combine(v.participant);
                    break;
            }
        }
    };

    struct Box {
        std::optional<std::string> label;
        std::vector<std::string> memberIDs;  // participants declared inside the box
        std::optional<std::string> color;    // the colour word as written ("gray", "#ffeedd")

        bool operator==(const Box&) const = default;
        friend void hashAppend(base::Hasher& h, const Box& v) {
            h.combine(v.label, v.memberIDs, v.color);
        }
    };

    std::vector<Participant> participants;  // in order of first declaration or mention
    std::vector<Box> boxes;
    std::vector<Note> notes;
    std::vector<Fragment> fragments;  // in order of opening
    std::vector<Event> events;        // the vertical order, top to bottom
    std::vector<Message> messages;

    bool operator==(const SequenceDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const SequenceDiagram& v) {
        h.combine(v.participants, v.boxes, v.notes, v.fragments, v.events, v.messages);
    }
};

std::string_view rawValue(SequenceDiagram::Participant::Kind kind);
std::string_view rawValue(SequenceDiagram::Note::Position position);
std::string_view rawValue(SequenceDiagram::Message::ArrowHead head);
// "break" is the raw value of Fragment::Kind::break_.
std::string_view rawValue(SequenceDiagram::Fragment::Kind kind);

template <>
std::optional<SequenceDiagram::Participant::Kind> fromRaw(std::string_view raw);
template <>
std::optional<SequenceDiagram::Note::Position> fromRaw(std::string_view raw);
template <>
std::optional<SequenceDiagram::Message::ArrowHead> fromRaw(std::string_view raw);
template <>
std::optional<SequenceDiagram::Fragment::Kind> fromRaw(std::string_view raw);

}  // namespace coralith
