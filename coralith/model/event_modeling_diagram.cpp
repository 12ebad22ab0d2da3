#include "coralith/model/event_modeling_diagram.h"

#include <utility>

#include "base/text.h"

namespace coralith {

std::string_view rawValue(EventModelingDiagram::Kind kind) {
    using Kind = EventModelingDiagram::Kind;
    switch (kind) {
        case Kind::ui:
            return "ui";
        case Kind::command:
            return "command";
        case Kind::readmodel:
            return "readmodel";
        case Kind::event:
            return "event";
        case Kind::processor:
            return "processor";
    }
    return "ui";
}

template <>
std::optional<EventModelingDiagram::Kind> fromRaw(std::string_view raw) {
    using Kind = EventModelingDiagram::Kind;
    for (const Kind kind :
         {Kind::ui, Kind::command, Kind::readmodel, Kind::event, Kind::processor}) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<EventModelingDiagram::Kind> EventModelingDiagram::kindFromToken(
    std::string_view token) {
    const std::string lower = base::text::lowercased(token);
    static constexpr std::pair<std::string_view, Kind> shortForms[] = {{"cmd", Kind::command},
                                                                       {"rmo", Kind::readmodel},
                                                                       {"evt", Kind::event},
                                                                       {"pcr", Kind::processor}};
    for (const auto& [word, kind] : shortForms) {
        if (lower == word) {
            return kind;
        }
    }
    return fromRaw<Kind>(lower);
}

}  // namespace coralith
