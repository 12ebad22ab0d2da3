// An architecture diagram: groups, services (junctions included) and the edges between them,
// with the side of each box an edge leaves or enters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct ArchitectureDiagram {
    enum class Side { left, right, top, bottom };

    struct Group {
        std::string id;
        std::string icon;                   // empty when none was given
        std::string label;                  // the id when no label was given
        std::optional<std::string> parent;  // "group a in b": the group that holds this one

        const std::string& identity() const { return id; }
        bool operator==(const Group&) const = default;
        friend void hashAppend(base::Hasher& h, const Group& v) {
            h.combine(v.id, v.icon, v.label, v.parent);
        }
    };

    struct Service {
        std::string id;
        std::string icon;   // always empty for a junction
        std::string label;  // always empty for a junction
        std::optional<std::string> group;
        bool isJunction = false;

        const std::string& identity() const { return id; }
        bool operator==(const Service&) const = default;
        friend void hashAppend(base::Hasher& h, const Service& v) {
            h.combine(v.id, v.icon, v.label, v.group, v.isJunction);
        }
    };

    struct Edge {
        std::string from;
        std::optional<Side> fromSide;
        std::string to;
        std::optional<Side> toSide;
        bool arrow = false;        // the edge line holds a ">" or a "<"
        bool arrowAtFrom = false;  // "<" before the line: a head at the `from` end
        bool arrowAtTo = false;    // ">" after the line: a head at the `to` end
        std::string label;         // "-[text]-" written as the line; empty when none

        bool operator==(const Edge&) const = default;
        friend void hashAppend(base::Hasher& h, const Edge& v) {
            h.combine(v.from, v.fromSide, v.to, v.toSide, v.arrow, v.arrowAtFrom, v.arrowAtTo,
                      v.label);
        }
    };

    std::vector<Group> groups;
    std::vector<Service> services;
    std::vector<Edge> edges;

    bool operator==(const ArchitectureDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const ArchitectureDiagram& v) {
        h.combine(v.groups, v.services, v.edges);
    }
};

// "L", "R", "T", "B".
std::string_view rawValue(ArchitectureDiagram::Side side);
template <>
std::optional<ArchitectureDiagram::Side> fromRaw(std::string_view raw);

}  // namespace coralith
