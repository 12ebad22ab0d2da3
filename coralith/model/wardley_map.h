// A Wardley map: components placed by visibility and evolution, the links between them,
// evolution arrows and free notes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct WardleyMap {
    enum class Decorator : std::uint8_t { build, buy, outsource, market };

    struct Component {
        std::string name;       // non-empty; may repeat
        double visibility = 0;  // 0 ... 1, 1 at the top of the map
        double evolution = 0;   // 0 (genesis, left) ... 1 (commodity, right)
        bool isAnchor = false;
        bool inertia = false;
        std::optional<Decorator> decorator;

        const std::string& identity() const { return name; }
        bool operator==(const Component&) const = default;
        friend void hashAppend(base::Hasher& h, const Component& v) {
            h.combine(v.name, v.visibility, v.evolution, v.isAnchor, v.inertia, v.decorator);
        }
    };

    // Names are not matched against the components; the layout drops unknown ones.
    struct Link {
        std::string from;
        std::string to;
        bool isFlow = false;

        bool operator==(const Link&) const = default;
        friend void hashAppend(base::Hasher& h, const Link& v) {
            h.combine(v.from, v.to, v.isFlow);
        }
    };

    struct Evolve {
        std::string name;
        double target = 0;  // 0 ... 1

        bool operator==(const Evolve&) const = default;
        friend void hashAppend(base::Hasher& h, const Evolve& v) { h.combine(v.name, v.target); }
    };

    struct Note {
        std::string text;  // non-empty
        double visibility = 0;
        double evolution = 0;

        bool operator==(const Note&) const = default;
        friend void hashAppend(base::Hasher& h, const Note& v) {
            h.combine(v.text, v.visibility, v.evolution);
        }
    };

    std::optional<std::string> title;
    // "evolution A -> B -> C -> D": the names of the evolution stages, left to right; empty
    // for the usual four.
    std::vector<std::string> stages;
    std::vector<Component> components;  // never empty in a parsed map
    std::vector<Link> links;
    std::vector<Evolve> evolves;
    std::vector<Note> notes;

    bool operator==(const WardleyMap&) const = default;
    friend void hashAppend(base::Hasher& h, const WardleyMap& v) {
        h.combine(v.title, v.stages, v.components, v.links, v.evolves, v.notes);
    }
};

// "build", "buy", "outsource", "market".
std::string_view rawValue(WardleyMap::Decorator decorator);
template <>
std::optional<WardleyMap::Decorator> fromRaw(std::string_view raw);

}  // namespace coralith
