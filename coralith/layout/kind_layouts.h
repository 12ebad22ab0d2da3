// The per-kind layouts of DiagramLayoutEngine: one `layout` overload per diagram record,
// each a pure function of its arguments that returns the kind's record in points (origin
// at the top left, y downwards) and never fails. Text is measured only through `measure`,
// during the call. The class, ER, state and architecture layouts also take the caller's
// DiagramSpacing. Every record is declared in its kind's own header (<kind>_layout.h, or
// box_layouts.h, chart_layouts.h and hierarchy_layouts.h for the records the layered
// engine already carries); include that header, or diagram_layout_engine.h, to call one.
#pragma once

#include "coralith/layout/diagram_spacing.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/model/mermaid_diagram.h"

namespace coralith {

struct SankeyLayout;
struct ClassLayout;
struct ERLayout;
struct StateLayout;
struct RequirementLayout;
struct C4Layout;
struct ArchitectureLayout;
struct SwimlaneLayout;
struct GanttLayout;
struct BlockLayout;
struct MindmapLayout;
struct TimelineLayout;
struct XYChartLayout;
struct QuadrantLayout;
struct RadarLayout;
struct GitGraphLayout;
struct JourneyLayout;
struct KanbanLayout;
struct PacketLayout;
struct TreemapLayout;
struct TreeViewLayout;
struct VennLayout;
struct ZenUMLLayout;
struct WardleyLayout;
struct CynefinLayout;
struct IshikawaLayout;
struct EventModelingLayout;

namespace DiagramLayoutEngine {

SankeyLayout layout(const SankeyDiagram& diagram, const TextMeasurer& measure);
ClassLayout layout(const ClassDiagram& diagram, const TextMeasurer& measure,
                   const DiagramSpacing& spacing);
ERLayout layout(const ERDiagram& diagram, const TextMeasurer& measure,
                const DiagramSpacing& spacing);
StateLayout layout(const StateDiagram& diagram, const TextMeasurer& measure,
                   const DiagramSpacing& spacing);
RequirementLayout layout(const RequirementDiagram& diagram, const TextMeasurer& measure);
C4Layout layout(const C4Diagram& diagram, const TextMeasurer& measure);
ArchitectureLayout layout(const ArchitectureDiagram& diagram, const TextMeasurer& measure,
                          const DiagramSpacing& spacing);
SwimlaneLayout layout(const SwimlaneDiagram& diagram, const TextMeasurer& measure);
GanttLayout layout(const GanttChart& chart, const TextMeasurer& measure);
BlockLayout layout(const BlockDiagram& diagram, const TextMeasurer& measure);

MindmapLayout layout(const Mindmap& mindmap, const TextMeasurer& measure);
TimelineLayout layout(const Timeline& timeline, const TextMeasurer& measure);
XYChartLayout layout(const XYChart& chart, const TextMeasurer& measure);
QuadrantLayout layout(const QuadrantChart& chart, const TextMeasurer& measure);
RadarLayout layout(const RadarChart& chart, const TextMeasurer& measure);
GitGraphLayout layout(const GitGraph& graph, const TextMeasurer& measure);
JourneyLayout layout(const UserJourney& journey, const TextMeasurer& measure);
KanbanLayout layout(const KanbanBoard& board, const TextMeasurer& measure);
PacketLayout layout(const PacketDiagram& diagram, const TextMeasurer& measure);
TreemapLayout layout(const Treemap& treemap, const TextMeasurer& measure);
TreeViewLayout layout(const TreeViewDiagram& diagram, const TextMeasurer& measure);
VennLayout layout(const VennDiagram& diagram, const TextMeasurer& measure);
ZenUMLLayout layout(const ZenUML& diagram, const TextMeasurer& measure);
WardleyLayout layout(const WardleyMap& map, const TextMeasurer& measure);
CynefinLayout layout(const CynefinDiagram& diagram, const TextMeasurer& measure);
IshikawaLayout layout(const IshikawaDiagram& diagram, const TextMeasurer& measure);
EventModelingLayout layout(const EventModelingDiagram& diagram, const TextMeasurer& measure);

}  // namespace DiagramLayoutEngine

}  // namespace coralith
