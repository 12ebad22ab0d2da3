// A requirement diagram: requirement blocks of six kinds, element blocks and typed relations
// between named items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct RequirementDiagram {
    // The order matters: the layout colours requirements by the kind's position.
    enum class Kind : std::uint8_t {
        requirement,
        functional,
        performance,
        interface,
        physical,
        designConstraint,
    };
    enum class RelationKind : std::uint8_t {
        satisfies,
        traces,
        derives,
        refines,
        contains,
        copies,
        verifies,
    };

    struct Requirement {
        std::string name;
        Kind kind = Kind::requirement;
        std::optional<std::string> id;
        std::optional<std::string> text;
        std::optional<std::string> risk;          // free text
        std::optional<std::string> verifyMethod;  // free text

        bool operator==(const Requirement&) const = default;
        friend void hashAppend(base::Hasher& h, const Requirement& v) {
            h.combine(v.name, v.kind, v.id, v.text, v.risk, v.verifyMethod);
        }
    };

    struct Element {
        std::string name;
        std::optional<std::string> type;
        std::optional<std::string> docRef;

        bool operator==(const Element&) const = default;
        friend void hashAppend(base::Hasher& h, const Element& v) {
            h.combine(v.name, v.type, v.docRef);
        }
    };

    // Names are not checked against the blocks; the layout drops what it cannot find.
    struct Relation {
        std::string source;
        std::string dest;
        RelationKind kind = RelationKind::satisfies;

        bool operator==(const Relation&) const = default;
        friend void hashAppend(base::Hasher& h, const Relation& v) {
            h.combine(v.source, v.dest, v.kind);
        }
    };

    std::vector<Requirement> requirements;
    std::vector<Element> elements;
    std::vector<Relation> relations;

    bool operator==(const RequirementDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const RequirementDiagram& v) {
        h.combine(v.requirements, v.elements, v.relations);
    }
};

// The block keywords: "requirement", "functionalRequirement", "performanceRequirement",
// "interfaceRequirement", "physicalRequirement", "designConstraint".
std::string_view rawValue(RequirementDiagram::Kind kind);
template <>
std::optional<RequirementDiagram::Kind> fromRaw(std::string_view raw);
// "satisfies", "traces", "derives", "refines", "contains", "copies", "verifies".
std::string_view rawValue(RequirementDiagram::RelationKind kind);
template <>
std::optional<RequirementDiagram::RelationKind> fromRaw(std::string_view raw);

}  // namespace coralith
