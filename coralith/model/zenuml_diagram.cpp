#include "coralith/model/zenuml_diagram.h"

namespace coralith {

std::string_view rawValue(ZenUML::ParticipantKind kind) {
    using Kind = ZenUML::ParticipantKind;
    switch (kind) {
        case Kind::actor:
            return "actor";
        case Kind::boundary:
            return "boundary";
        case Kind::control:
            return "control";
        case Kind::entity:
            return "entity";
        case Kind::database:
            return "database";
        case Kind::plain:
            return "plain";
    }
    return "plain";
}

template <>
std::optional<ZenUML::ParticipantKind> fromRaw(std::string_view raw) {
    using Kind = ZenUML::ParticipantKind;
    for (const Kind kind :
         {Kind::actor, Kind::boundary, Kind::control, Kind::entity, Kind::database, Kind::plain}) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace coralith
