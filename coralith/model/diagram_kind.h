// The thirty diagram kinds of the Mermaid language, in their fixed order. The position of
// a kind in this order is what hashing feeds for a diagram's case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace coralith {

enum class DiagramKind : std::uint8_t {
    flowchart,
    sequence,
    pie,
    classDiagram,
    er,
    state,
    gantt,
    timeline,
    mindmap,
    journey,
    quadrant,
    packet,
    xychart,
    kanban,
    radar,
    treemap,
    treeView,
    venn,
    cynefin,
    wardley,
    ishikawa,
    eventModeling,
    swimlane,
    gitGraph,
    sankey,
    requirement,
    zenuml,
    c4,
    architecture,
    block,
};

inline constexpr std::size_t diagramKindCount = 30;

// Position of the kind in the order above, 0 to 29.
constexpr std::size_t position(DiagramKind kind) {
    return static_cast<std::size_t>(kind);
}

// The readable name of a kind: "flowchart", "pie chart", "entity relationship", "C4"...
std::string_view typeName(DiagramKind kind);

}  // namespace coralith
