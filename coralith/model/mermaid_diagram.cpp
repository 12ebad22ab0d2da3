#include "coralith/model/mermaid_diagram.h"

namespace coralith {
namespace {

// The kind each record type stands for. A record added to the variant needs a line here.
struct KindOfRecord {
    DiagramKind operator()(const Flowchart&) const { return DiagramKind::flowchart; }
    DiagramKind operator()(const SequenceDiagram&) const { return DiagramKind::sequence; }
    DiagramKind operator()(const PieChart&) const { return DiagramKind::pie; }
    DiagramKind operator()(const ClassDiagram&) const { return DiagramKind::classDiagram; }
    DiagramKind operator()(const ERDiagram&) const { return DiagramKind::er; }
    DiagramKind operator()(const StateDiagram&) const { return DiagramKind::state; }
    DiagramKind operator()(const GanttChart&) const { return DiagramKind::gantt; }
    DiagramKind operator()(const Timeline&) const { return DiagramKind::timeline; }
    DiagramKind operator()(const Mindmap&) const { return DiagramKind::mindmap; }
    DiagramKind operator()(const UserJourney&) const { return DiagramKind::journey; }
    DiagramKind operator()(const QuadrantChart&) const { return DiagramKind::quadrant; }
    DiagramKind operator()(const PacketDiagram&) const { return DiagramKind::packet; }
    DiagramKind operator()(const XYChart&) const { return DiagramKind::xychart; }
    DiagramKind operator()(const KanbanBoard&) const { return DiagramKind::kanban; }
    DiagramKind operator()(const RadarChart&) const { return DiagramKind::radar; }
    DiagramKind operator()(const Treemap&) const { return DiagramKind::treemap; }
    DiagramKind operator()(const TreeViewDiagram&) const { return DiagramKind::treeView; }
    DiagramKind operator()(const VennDiagram&) const { return DiagramKind::venn; }
    DiagramKind operator()(const CynefinDiagram&) const { return DiagramKind::cynefin; }
    DiagramKind operator()(const WardleyMap&) const { return DiagramKind::wardley; }
    DiagramKind operator()(const IshikawaDiagram&) const { return DiagramKind::ishikawa; }
    DiagramKind operator()(const EventModelingDiagram&) const { return DiagramKind::eventModeling; }
    DiagramKind operator()(const SwimlaneDiagram&) const { return DiagramKind::swimlane; }
    DiagramKind operator()(const GitGraph&) const { return DiagramKind::gitGraph; }
    DiagramKind operator()(const SankeyDiagram&) const { return DiagramKind::sankey; }
    DiagramKind operator()(const RequirementDiagram&) const { return DiagramKind::requirement; }
    DiagramKind operator()(const ZenUML&) const { return DiagramKind::zenuml; }
    DiagramKind operator()(const C4Diagram&) const { return DiagramKind::c4; }
    DiagramKind operator()(const ArchitectureDiagram&) const { return DiagramKind::architecture; }
    DiagramKind operator()(const BlockDiagram&) const { return DiagramKind::block; }
};

// Records that carry a title the diagram reports; every other record reports none.
template <class Record>
concept TitledRecord = requires(const Record& record) {
    { record.title } -> std::convertible_to<std::optional<std::string>>;
};

template <class Record>
constexpr bool reportsTitle(DiagramKind kind) {
    switch (kind) {
        case DiagramKind::pie:
        case DiagramKind::gantt:
        case DiagramKind::timeline:
        case DiagramKind::journey:
        case DiagramKind::quadrant:
        case DiagramKind::packet:
        case DiagramKind::xychart:
        case DiagramKind::radar:
        case DiagramKind::cynefin:
        case DiagramKind::venn:
        case DiagramKind::wardley:
        case DiagramKind::zenuml:
        case DiagramKind::c4:
            return TitledRecord<Record>;
        default:
            return false;
    }
}

}  // namespace

DiagramKind MermaidDiagram::kind() const {
    return std::visit(KindOfRecord{}, value());
}

std::string_view MermaidDiagram::typeName() const {
    return coralith::typeName(kind());
}

std::optional<std::string> MermaidDiagram::titleText() const {
    return std::visit(
        [](const auto& record) -> std::optional<std::string> {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (TitledRecord<Record>) {
                if (reportsTitle<Record>(KindOfRecord{}(record))) {
                    return record.title;
                }
            }
            return std::nullopt;
        },
        value());
}

void hashAppend(base::Hasher& h, const MermaidDiagram& v) {
    h.combine(position(v.kind()));
    std::visit([&h](const auto& record) { h.combine(record); }, v.value());
}

}  // namespace coralith
