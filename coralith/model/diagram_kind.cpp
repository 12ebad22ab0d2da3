#include "coralith/model/diagram_kind.h"

#include <array>

namespace coralith {

std::string_view typeName(DiagramKind kind) {
    static constexpr std::array<std::string_view, diagramKindCount> names = {
        "flowchart",      "sequence",        "pie chart", "class",        "entity relationship",
        "state",          "gantt",           "timeline",  "mind map",     "user journey",
        "quadrant chart", "packet",          "xy chart",  "kanban",       "radar chart",
        "treemap",        "treeView",        "venn",      "cynefin",      "wardley",
        "ishikawa",       "eventmodeling",   "swimlane",  "git graph",    "sankey",
        "requirement",    "zenuml sequence", "C4",        "architecture", "block",
    };
    return names.at(position(kind));
}

}  // namespace coralith
