// A C4 diagram: an optional title, the elements (people, software systems, containers and
// components, each possibly external) and the relations between them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/hasher.h"

namespace coralith {

struct C4Diagram {
    enum class ElementKind { person, system, container, component };

    struct Element {
        std::string alias;                      // the name relations use; unique within a diagram
        std::string label;                      // the alias when none was given
        std::optional<std::string> technology;  // only containers and components carry one
        std::optional<std::string> descr;
        ElementKind kind = ElementKind::system;
        bool external = false;
        const std::string& identity() const { return alias; }
        bool operator==(const Element&) const = default;
        friend void hashAppend(base::Hasher& h, const Element& v) {
            h.combine(v.alias, v.label, v.technology, v.descr, v.kind, v.external);
        }
    };

    struct Relation {
        std::string from;
        std::string to;
        std::string label;
        std::optional<std::string> technology;
        bool bothWays = false;  // written "BiRel…": drawn with a head at either end

        bool operator==(const Relation&) const = default;
        friend void hashAppend(base::Hasher& h, const Relation& v) {
            h.combine(v.from, v.to, v.label, v.technology, v.bothWays);
        }
    };

    std::optional<std::string> title;
    std::vector<Element> elements;
    std::vector<Relation> relations;
    // Most cards in one row, as "UpdateLayoutConfig($c4ShapeInRow=…)" sets it; none: the
    // layout's own.
    std::optional<int> shapesInRow;

    bool operator==(const C4Diagram&) const = default;
    friend void hashAppend(base::Hasher& h, const C4Diagram& v) {
        h.combine(v.title, v.elements, v.relations, v.shapesInRow);
    }
};

}  // namespace coralith
