// A ZenUML sequence diagram: an optional title, participants in order of first mention with
// their kinds, and messages in source order.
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

        const std::string& identity() const { return id; }
        bool operator==(const Participant&) const = default;
        friend void hashAppend(base::Hasher& h, const Participant& v) {
            h.combine(v.id, v.name, v.kind);
        }
    };

    struct Message {
        std::string from;  // participant ids
        std::string to;
        std::string text;  // may be empty
        bool isSelf = false;

        bool operator==(const Message&) const = default;
        friend void hashAppend(base::Hasher& h, const Message& v) {
            h.combine(v.from, v.to, v.text, v.isSelf);
        }
    };

    std::optional<std::string> title;
    std::vector<Participant> participants;
    std::vector<Message> messages;

    bool operator==(const ZenUML&) const = default;
    friend void hashAppend(base::Hasher& h, const ZenUML& v) {
        h.combine(v.title, v.participants, v.messages);
    }
};

// "actor", "boundary", "control", "entity", "database", "plain".
std::string_view rawValue(ZenUML::ParticipantKind kind);
template <>
std::optional<ZenUML::ParticipantKind> fromRaw(std::string_view raw);

}  // namespace coralith
