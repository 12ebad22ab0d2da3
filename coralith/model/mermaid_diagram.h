// The parsed form of one Mermaid text: one case per diagram kind, each holding that kind's
// plain value record. Everything downstream switches over it (std::visit works on it).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/hasher.h"
#include "coralith/model/architecture_diagram.h"
#include "coralith/model/block_diagram.h"
#include "coralith/model/c4_diagram.h"
#include "coralith/model/chart_records.h"
#include "coralith/model/class_diagram.h"
#include "coralith/model/cynefin_diagram.h"
#include "coralith/model/diagram_kind.h"
#include "coralith/model/er_diagram.h"
#include "coralith/model/event_modeling_diagram.h"
#include "coralith/model/flowchart.h"
#include "coralith/model/hierarchy_records.h"
#include "coralith/model/ishikawa_diagram.h"
#include "coralith/model/requirement_diagram.h"
#include "coralith/model/sankey_diagram.h"
#include "coralith/model/schedule_records.h"
#include "coralith/model/sequence_diagram.h"
#include "coralith/model/state_diagram.h"
#include "coralith/model/swimlane_diagram.h"
#include "coralith/model/tree_view_diagram.h"
#include "coralith/model/venn_diagram.h"
#include "coralith/model/wardley_map.h"
#include "coralith/model/zenuml_diagram.h"

namespace coralith {

// One alternative per kind whose record exists, in the order of DiagramKind. Each record
// type belongs to exactly one kind (see kind()).
using MermaidDiagramValue =
    std::variant<Flowchart, SequenceDiagram, PieChart, ClassDiagram, ERDiagram, StateDiagram,
                 GanttChart, Timeline, Mindmap, UserJourney, QuadrantChart, PacketDiagram, XYChart,
                 KanbanBoard, RadarChart, Treemap, TreeViewDiagram, VennDiagram, CynefinDiagram,
                 WardleyMap, IshikawaDiagram, EventModelingDiagram, SwimlaneDiagram, GitGraph,
                 SankeyDiagram, RequirementDiagram, ZenUML, C4Diagram, ArchitectureDiagram,
                 BlockDiagram>;

class MermaidDiagram : public MermaidDiagramValue {
  public:
    using MermaidDiagramValue::MermaidDiagramValue;

    const MermaidDiagramValue& value() const { return *this; }

    DiagramKind kind() const;
    // The readable name of the kind ("flowchart", "pie chart", ...).
    std::string_view typeName() const;
    // The record's own `title` for the twelve kinds that carry one (pie, gantt, timeline,
    // journey, quadrant, packet, xychart, radar, cynefin, wardley, zenuml, c4); absent for
    // every other kind. A front-matter title travels separately, in DiagramMetadata.
    std::optional<std::string> titleText() const;

    bool operator==(const MermaidDiagram& other) const { return value() == other.value(); }
    // Feeds the kind's position (0 to 29), then the record.
    friend void hashAppend(base::Hasher& h, const MermaidDiagram& v);
};

}  // namespace coralith

template <>
struct std::hash<coralith::MermaidDiagram> {
    std::size_t operator()(const coralith::MermaidDiagram& diagram) const {
        return base::hashValue(diagram);
    }
};
