// A Cynefin diagram: an optional title, the items listed under each domain and labelled
// transitions between domains.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hasher.h"
#include "coralith/model/raw_value.h"

namespace coralith {

struct CynefinDiagram {
    enum class Domain { complex, complicated, clear, chaotic, confusion };
    static constexpr std::array<Domain, 5> allDomains{
        Domain::complex, Domain::complicated, Domain::clear, Domain::chaotic, Domain::confusion};

    struct Transition {
        Domain from = Domain::complex;
        Domain to = Domain::complex;
        std::optional<std::string> label;  // absent when the line had no ":"

        bool operator==(const Transition&) const = default;
        friend void hashAppend(base::Hasher& h, const Transition& v) {
            h.combine(v.from, v.to, v.label);
        }
    };

    std::optional<std::string> title;
    // Only the domains named in the text have an entry; the map iterates in case order.
    std::map<Domain, std::vector<std::string>> items;
    std::vector<Transition> transitions;

    bool operator==(const CynefinDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const CynefinDiagram& v) {
        h.combine(v.title, v.items.size());
        for (const auto& [domain, entries] : v.items) {
            h.combine(domain, entries);
        }
        h.combine(v.transitions);
    }
};

// "complex", "complicated", "clear", "chaotic", "confusion".
std::string_view rawValue(CynefinDiagram::Domain domain);
template <>
std::optional<CynefinDiagram::Domain> fromRaw(std::string_view raw);
// The fixed caption of a domain, such as "probe · sense · respond".
std::string_view heuristic(CynefinDiagram::Domain domain);

}  // namespace coralith
