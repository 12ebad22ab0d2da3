// An ishikawa (cause-and-effect, fishbone) diagram: one problem and its causes in two levels.
#pragma once

#include <string>
#include <vector>

#include "base/hasher.h"

namespace coralith {

struct IshikawaDiagram {
    struct Cause {
        std::string label;
        std::vector<std::string> subCauses;  // in text order, possibly none

        bool operator==(const Cause&) const = default;
        friend void hashAppend(base::Hasher& h, const Cause& v) { h.combine(v.label, v.subCauses); }
    };

    std::string problem;        // the effect at the head of the diagram
    std::vector<Cause> causes;  // at least one in a parsed diagram

    bool operator==(const IshikawaDiagram&) const = default;
    friend void hashAppend(base::Hasher& h, const IshikawaDiagram& v) {
        h.combine(v.problem, v.causes);
    }
};

}  // namespace coralith
