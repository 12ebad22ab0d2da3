// A ZenUML sequence diagram: an optional title, participants in order of first mention with
// their kinds, messages in source order (calls, replies, creations), and the fragments
// (if/else, loops, opt, par, try/catch …) that hold them, in one vertical order of events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct ZenUML {
    enum class ParticipantKind : std::uint8_t { actor, boundary, control, entity, database, plain };

    struct Participant {
        std::string id;    // as written; unique, no surrounding white space
        std::string name;  // the parser sets it equal to id
        ParticipantKind kind = ParticipantKind::plain;
        // Shown «…» over the name after the kind: an annotator with no kind of its own
        // ("@ECS", a cloud icon), then the stereotype written "<<Connector>>".
        std::vector<std::string> stereotypes;

        const std::string& identity() const { return id; }
        bool operator==(const Participant&) const = default;
        friend void hashAppend(base::Hasher& h, const Participant& v) {
            h.combine(v.id, v.name, v.kind, v.stereotypes);
        }
    };

    struct Message {
        std::string from;  // participant ids; an empty `from` comes in from outside the
        std::string to;    // diagram, a reply with an empty `to` goes back out
        std::string text;  // may be empty
        bool isSelf = false;
        bool isReply = false;  // "x = A.m()", "return x", "@return": drawn dashed
        std::string comment;   // the "//" lines written right before it, one line each

        bool operator==(const Message&) const = default;
        friend void hashAppend(base::Hasher& h, const Message& v) {
            h.combine(v.from, v.to, v.text, v.isSelf, v.isReply, v.comment);
        }
    };

    struct Fragment {
        std::string kind;     // "alt", "loop", "opt", "par", "critical", "try" or "section"
        std::string label;    // the condition in its parentheses; may be empty
        std::string comment;  // as a message's

        bool operator==(const Fragment&) const = default;
        friend void hashAppend(base::Hasher& h, const Fragment& v) {
            h.combine(v.kind, v.label, v.comment);
        }
    };

    // One step of the vertical order; `index` points into `messages` or `fragments`. A section
    // ("} else {", "} catch (e) {", "} finally {") divides the fragment it names; a divider
    // ("== Setup ==") the whole diagram.
    struct Event {
        enum class Case : std::uint8_t { message, open, section, close, divider };

        Case kind = Case::message;
        std::size_t index = 0;
        std::string label;  // a section's words as written, "else if(x)", "catch (e)"; a
                            // divider's note

        bool operator==(const Event&) const = default;
        friend void hashAppend(base::Hasher& h, const Event& v) {
            h.combine(v.kind, v.index, v.label);
        }
    };

    struct Group {                           // "group Name { A B }": participants framed together
        std::string label;                   // may be empty
        std::vector<std::string> memberIDs;  // in the order declared

        bool operator==(const Group&) const = default;
        friend void hashAppend(base::Hasher& h, const Group& v) { h.combine(v.label, v.memberIDs); }
    };

    std::optional<std::string> title;
    std::vector<Participant> participants;  // a group's members next to each other
    std::vector<Group> groups;
    std::vector<Message> messages;
    std::vector<Fragment> fragments;  // in order of opening
    std::vector<Event> events;        // empty: the messages alone, in order

    bool operator==(const ZenUML&) const = default;
    friend void hashAppend(base::Hasher& h, const ZenUML& v) {
        h.combine(v.title, v.participants, v.groups, v.messages, v.fragments, v.events);
    }
};

// "actor", "boundary", "control", "entity", "database", "plain".
std::string_view rawValue(ZenUML::ParticipantKind kind);
template <>
std::optional<ZenUML::ParticipantKind> fromRaw(std::string_view raw);

}  // namespace coralith
