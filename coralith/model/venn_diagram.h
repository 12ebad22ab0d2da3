// A Venn diagram: up to eight sets with relative sizes, and captioned overlaps naming two or
// more sets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/hasher.h"

namespace coralith {

struct VennDiagram {
    struct SetItem {
        std::string id;  // never empty; may repeat
        std::optional<std::string> label;
        double size = 1;  // 0.1 to 1000

        const std::string& identity() const { return id; }
        bool operator==(const SetItem&) const = default;
        friend void hashAppend(base::Hasher& h, const SetItem& v) {
            h.combine(v.id, v.label, v.size);
        }
    };

    struct Overlap {
        std::vector<std::string> ids;  // at least two, as written
        std::string label;             // may be empty

        bool operator==(const Overlap&) const = default;
        friend void hashAppend(base::Hasher& h, const Overlap& v) { h.combine(v.ids, v.label); }
    };

    std::optional<std::string> title;  // "title …", set across the top
    std::vector<SetItem> sets;         // 1 to 8
    std::vector<Overlap> overlaps;

    bool operator==(const VennDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const VennDiagram& v) {
        h.combine(v.title, v.sets, v.overlaps);
    }
};

}  // namespace coralith
