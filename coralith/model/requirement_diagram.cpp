#include "coralith/model/requirement_diagram.h"

namespace coralith {

std::string_view rawValue(RequirementDiagram::Kind kind) {
    using Kind = RequirementDiagram::Kind;
    switch (kind) {
        case Kind::requirement:
            return "requirement";
        case Kind::functional:
            return "functionalRequirement";
        case Kind::performance:
            return "performanceRequirement";
        case Kind::interface:
            return "interfaceRequirement";
        case Kind::physical:
            return "physicalRequirement";
        case Kind::designConstraint:
            return "designConstraint";
    }
    return "requirement";
}

template <>
std::optional<RequirementDiagram::Kind> fromRaw(std::string_view raw) {
    using Kind = RequirementDiagram::Kind;
    for (const Kind kind : {Kind::requirement, Kind::functional, Kind::performance, Kind::interface,
                            Kind::physical, Kind::designConstraint}) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view rawValue(RequirementDiagram::RelationKind kind) {
    using Kind = RequirementDiagram::RelationKind;
    switch (kind) {
        case Kind::satisfies:
            return "satisfies";
        case Kind::traces:
            return "traces";
        case Kind::derives:
            return "derives";
        case Kind::refines:
            return "refines";
        case Kind::contains:
            return "contains";
        case Kind::copies:
            return "copies";
        case Kind::verifies:
            return "verifies";
    }
    return "satisfies";
}

template <>
std::optional<RequirementDiagram::RelationKind> fromRaw(std::string_view raw) {
    using Kind = RequirementDiagram::RelationKind;
    for (const Kind kind : {Kind::satisfies, Kind::traces, Kind::derives, Kind::refines,
                            Kind::contains, Kind::copies, Kind::verifies}) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace coralith
