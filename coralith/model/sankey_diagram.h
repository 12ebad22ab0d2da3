// A sankey diagram: node names in order of first appearance and the weighted links between
// them.
#pragma once

#include <string>
#include <vector>

#include "base/hasher.h"

namespace coralith {

struct SankeyDiagram {
    struct Link {
        std::string source;
        std::string target;
        double value = 0;  // above 0, at most 1e12

        bool operator==(const Link&) const = default;
        friend void hashAppend(base::Hasher& h, const Link& v) {
            h.combine(v.source, v.target, v.value);
        }
    };

    std::vector<std::string> nodes;  // each name once, source before target within a row
    std::vector<Link> links;         // one per accepted row; repeats, loops and cycles allowed

    bool operator==(const SankeyDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const SankeyDiagram& v) { h.combine(v.nodes, v.links); }
};

}  // namespace coralith
