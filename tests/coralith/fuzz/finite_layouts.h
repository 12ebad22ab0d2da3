// Whether every number of a layout record is finite: the check the fuzz target applies to
// the layout of every diagram it parses.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "coralith/layout/diagram_layout_engine.h"

namespace coralith::testing {

inline bool finite(double v) {
    return std::isfinite(v);
}
inline bool finite(const Point& p) {
    return finite(p.x) && finite(p.y);
}
inline bool finite(const Size& s) {
    return finite(s.width) && finite(s.height);
}
inline bool finite(const Rect& r) {
    return finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height);
}
// Declared before the templates below, which find them by ordinary lookup.
inline bool finite(const SankeyLayout::Node& n);
inline bool finite(const SankeyLayout::Link& l);
inline bool finite(const SankeyLayout& l);
inline bool finite(const ClassLayout::Box& b);
inline bool finite(const ClassLayout::Edge& e);
inline bool finite(const ClassLayout& l);
inline bool finite(const ERLayout::Box& b);
inline bool finite(const ERLayout::Edge& e);
inline bool finite(const ERLayout& l);
inline bool finite(const StateLayout::Node& n);
inline bool finite(const StateLayout::Container& c);
inline bool finite(const StateLayout::Edge& e);
inline bool finite(const StateLayout& l);
inline bool finite(const RequirementLayout::Box& b);
inline bool finite(const RequirementLayout::Edge& e);
inline bool finite(const RequirementLayout& l);
inline bool finite(const C4Layout::Box& b);
inline bool finite(const C4Layout::Edge& e);
inline bool finite(const C4Layout& l);
inline bool finite(const ArchitectureLayout::GroupBox& g);
inline bool finite(const ArchitectureLayout::ServiceBox& s);
inline bool finite(const ArchitectureLayout::Edge& e);
inline bool finite(const ArchitectureLayout& l);
inline bool finite(const SwimlaneLayout::Lane& lane);
inline bool finite(const SwimlaneLayout::Node& n);
inline bool finite(const SwimlaneLayout::Edge& e);
inline bool finite(const SwimlaneLayout& l);
inline bool finite(const GanttLayout::Bar& b);
inline bool finite(const GanttLayout::SectionBand& s);
inline bool finite(const GanttLayout::Tick& t);
inline bool finite(const GanttLayout& l);
inline bool finite(const BlockLayout::Node& n);
inline bool finite(const BlockLayout::Edge& e);
inline bool finite(const BlockLayout& l);
inline bool finite(const MindmapLayout::Node& n);
inline bool finite(const MindmapLayout::Edge& e);
inline bool finite(const MindmapLayout& l);
inline bool finite(const TimelineLayout::Event& e);
inline bool finite(const TimelineLayout::Period& p);
inline bool finite(const TimelineLayout::SectionBand& s);
inline bool finite(const TimelineLayout& l);
inline bool finite(const XYChartLayout::Bar& b);
inline bool finite(const XYChartLayout::Line& line);
inline bool finite(const XYChartLayout::Label& label);
inline bool finite(const XYChartLayout& l);
inline bool finite(const QuadrantLayout::Point& p);
inline bool finite(const QuadrantLayout::Label& label);
inline bool finite(const QuadrantLayout& l);
inline bool finite(const RadarLayout::Ring& r);
inline bool finite(const RadarLayout::Spoke& s);
inline bool finite(const RadarLayout::Curve& c);
inline bool finite(const RadarLayout::LegendEntry& e);
inline bool finite(const RadarLayout& l);
inline bool finite(const GitGraphLayout::Commit& c);
inline bool finite(const GitGraphLayout::Edge& e);
inline bool finite(const GitGraphLayout::LaneLabel& label);
inline bool finite(const GitGraphLayout& l);
inline bool finite(const JourneyLayout::Task& t);
inline bool finite(const JourneyLayout& l);
inline bool finite(const KanbanLayout::Column& c);
inline bool finite(const KanbanLayout::Card& c);
inline bool finite(const KanbanLayout& l);
inline bool finite(const PacketLayout::Segment& s);
inline bool finite(const PacketLayout& l);
inline bool finite(const TreemapLayout::Cell& c);
inline bool finite(const TreemapLayout& l);
inline bool finite(const TreeViewLayout::Row& r);
inline bool finite(const TreeViewLayout& l);
inline bool finite(const VennLayout::Circle& c);
inline bool finite(const VennLayout::RegionLabel& r);
inline bool finite(const VennLayout& l);
inline bool finite(const ZenUMLLayout::Participant& p);
inline bool finite(const ZenUMLLayout::Arrow& a);
inline bool finite(const ZenUMLLayout& l);
inline bool finite(const WardleyLayout::Band& b);
inline bool finite(const WardleyLayout::Node& n);
inline bool finite(const WardleyLayout::Link& link);
inline bool finite(const WardleyLayout::Evolve& e);
inline bool finite(const WardleyLayout::Note& n);
inline bool finite(const WardleyLayout& l);
inline bool finite(const CynefinLayout::Item& i);
inline bool finite(const CynefinLayout::Quadrant& q);
inline bool finite(const CynefinLayout::Transition& t);
inline bool finite(const CynefinLayout& l);
inline bool finite(const IshikawaLayout::Twig& t);
inline bool finite(const IshikawaLayout::Rib& r);
inline bool finite(const IshikawaLayout& l);
inline bool finite(const EventModelingLayout::Lane& lane);
inline bool finite(const EventModelingLayout::Frame& f);
inline bool finite(const EventModelingLayout& l);

template <typename T>
bool finite(const std::optional<T>& value) {
    return !value || finite(*value);
}
template <typename T>
bool finite(const std::vector<T>& values) {
    for (const T& value : values)
        if (!finite(value))
            return false;
    return true;
}
template <typename... T>
bool allFinite(const T&... values) {
    return (finite(values) && ...);
}

inline bool finite(const SankeyLayout::Node& n) {
    return allFinite(n.rect, n.labelCenter);
}
inline bool finite(const SankeyLayout::Link& l) {
    return allFinite(l.sourceTop, l.sourceBottom, l.targetTop, l.targetBottom, l.route);
}
inline bool finite(const SankeyLayout& l) {
    return allFinite(l.size, l.nodes, l.links);
}

inline bool finite(const ClassLayout::Box& b) {
    return allFinite(b.frame, b.nameHeight, b.rowHeight);
}
inline bool finite(const ClassLayout::Edge& e) {
    return allFinite(e.start, e.end, e.points, e.labelAnchor);
}
inline bool finite(const ClassLayout& l) {
    return allFinite(l.size, l.boxes, l.edges);
}

inline bool finite(const ERLayout::Box& b) {
    return allFinite(b.frame, b.nameHeight, b.rowHeight);
}
inline bool finite(const ERLayout::Edge& e) {
    return allFinite(e.start, e.end, e.points, e.labelAnchor);
}
inline bool finite(const ERLayout& l) {
    return allFinite(l.size, l.boxes, l.edges);
}

inline bool finite(const StateLayout::Node& n) {
    return finite(n.frame);
}
inline bool finite(const StateLayout::Container& c) {
    return allFinite(c.frame, c.titleHeight);
}
inline bool finite(const StateLayout::Edge& e) {
    return allFinite(e.start, e.end, e.points, e.labelAnchor);
}
inline bool finite(const StateLayout& l) {
    return allFinite(l.size, l.nodes, l.containers, l.edges);
}

inline bool finite(const RequirementLayout::Box& b) {
    return finite(b.frame);
}
inline bool finite(const RequirementLayout::Edge& e) {
    return finite(e.points);
}
inline bool finite(const RequirementLayout& l) {
    return allFinite(l.size, l.boxes, l.edges);
}

inline bool finite(const C4Layout::Box& b) {
    return finite(b.frame);
}
inline bool finite(const C4Layout::Edge& e) {
    return allFinite(e.points, e.labelPoint);
}
inline bool finite(const C4Layout& l) {
    return allFinite(l.size, l.boxes, l.edges);
}

inline bool finite(const ArchitectureLayout::GroupBox& g) {
    return allFinite(g.frame, g.titleOrigin);
}
inline bool finite(const ArchitectureLayout::ServiceBox& s) {
    return finite(s.frame);
}
inline bool finite(const ArchitectureLayout::Edge& e) {
    return finite(e.points);
}
inline bool finite(const ArchitectureLayout& l) {
    return allFinite(l.size, l.groups, l.services, l.edges);
}

inline bool finite(const SwimlaneLayout::Lane& lane) {
    return finite(lane.band);
}
inline bool finite(const SwimlaneLayout::Node& n) {
    return finite(n.frame);
}
inline bool finite(const SwimlaneLayout::Edge& e) {
    return allFinite(e.points, e.labelCenter);
}
inline bool finite(const SwimlaneLayout& l) {
    return allFinite(l.size, l.lanes, l.nodes, l.edges);
}

inline bool finite(const GanttLayout::Bar& b) {
    return allFinite(b.frame, b.labelPoint);
}
inline bool finite(const GanttLayout::SectionBand& s) {
    return finite(s.frame);
}
inline bool finite(const GanttLayout::Tick& t) {
    return allFinite(t.x, t.top, t.bottom);
}
inline bool finite(const GanttLayout& l) {
    return allFinite(l.size, l.labelGutter, l.bars, l.sections, l.ticks);
}

inline bool finite(const BlockLayout::Node& n) {
    return finite(n.frame);
}
inline bool finite(const BlockLayout::Edge& e) {
    return finite(e.points);
}
inline bool finite(const BlockLayout& l) {
    return allFinite(l.size, l.nodes, l.edges);
}

inline bool finite(const MindmapLayout::Node& n) {
    return finite(n.frame);
}
inline bool finite(const MindmapLayout::Edge& e) {
    return allFinite(e.from, e.to);
}
inline bool finite(const MindmapLayout& l) {
    return allFinite(l.size, l.nodes, l.edges);
}

inline bool finite(const TimelineLayout::Event& e) {
    return finite(e.frame);
}
inline bool finite(const TimelineLayout::Period& p) {
    return allFinite(p.labelPoint, p.dot, p.events);
}
inline bool finite(const TimelineLayout::SectionBand& s) {
    return finite(s.frame);
}
inline bool finite(const TimelineLayout& l) {
    return allFinite(l.size, l.spineX, l.spineTop, l.spineBottom, l.periods, l.sections);
}

inline bool finite(const XYChartLayout::Bar& b) {
    return finite(b.frame);
}
inline bool finite(const XYChartLayout::Line& line) {
    return finite(line.points);
}
inline bool finite(const XYChartLayout::Label& label) {
    return finite(label.center);
}
inline bool finite(const XYChartLayout& l) {
    return allFinite(l.size, l.plotRect, l.bars, l.lines, l.xLabels, l.yLabels, l.yAxisTitle,
                     l.xAxisTitle);
}

inline bool finite(const QuadrantLayout::Point& p) {
    return allFinite(p.position, p.labelPoint);
}
inline bool finite(const QuadrantLayout::Label& label) {
    return finite(label.center);
}
inline bool finite(const QuadrantLayout& l) {
    return allFinite(l.size, l.plotRect, l.dotRadius, l.points, l.quadrantRects, l.quadrantLabels,
                     l.xAxisLabels, l.yAxisLabels);
}

inline bool finite(const RadarLayout::Ring& r) {
    return finite(r.points);
}
inline bool finite(const RadarLayout::Spoke& s) {
    return allFinite(s.end, s.labelPoint);
}
inline bool finite(const RadarLayout::Curve& c) {
    return finite(c.points);
}
inline bool finite(const RadarLayout::LegendEntry& e) {
    return allFinite(e.swatchCenter, e.labelPoint);
}
inline bool finite(const RadarLayout& l) {
    return allFinite(l.size, l.center, l.rings, l.spokes, l.curves, l.legend);
}

inline bool finite(const GitGraphLayout::Commit& c) {
    return allFinite(c.center, c.labelCenter);
}
inline bool finite(const GitGraphLayout::Edge& e) {
    return allFinite(e.from, e.to);
}
inline bool finite(const GitGraphLayout::LaneLabel& label) {
    return finite(label.point);
}
inline bool finite(const GitGraphLayout& l) {
    return allFinite(l.size, l.commits, l.edges, l.laneLabels);
}

inline bool finite(const JourneyLayout::Task& t) {
    return allFinite(t.labelPoint, t.scoreCenter, t.actorsPoint);
}
inline bool finite(const JourneyLayout& l) {
    return allFinite(l.size, l.scoreDiameter, l.tasks, l.sections);
}

inline bool finite(const KanbanLayout::Column& c) {
    return finite(c.headerFrame);
}
inline bool finite(const KanbanLayout::Card& c) {
    return finite(c.frame);
}
inline bool finite(const KanbanLayout& l) {
    return allFinite(l.size, l.columns, l.cards);
}

inline bool finite(const PacketLayout::Segment& s) {
    return finite(s.frame);
}
inline bool finite(const PacketLayout& l) {
    return allFinite(l.size, l.segments);
}

inline bool finite(const TreemapLayout::Cell& c) {
    return allFinite(c.value, c.frame);
}
inline bool finite(const TreemapLayout& l) {
    return allFinite(l.size, l.cells);
}

inline bool finite(const TreeViewLayout::Row& r) {
    return allFinite(r.glyphFrame, r.textOrigin, r.descriptionOrigin, r.frame);
}
inline bool finite(const TreeViewLayout& l) {
    return allFinite(l.size, l.rows, l.connectors);
}

inline bool finite(const VennLayout::Circle& c) {
    return allFinite(c.center, c.radius, c.labelCenter);
}
inline bool finite(const VennLayout::RegionLabel& r) {
    return finite(r.center);
}
inline bool finite(const VennLayout& l) {
    return allFinite(l.size, l.circles, l.regionLabels);
}

inline bool finite(const ZenUMLLayout::Participant& p) {
    return allFinite(p.frame, p.centerX, p.lifelineTop, p.lifelineBottom);
}
inline bool finite(const ZenUMLLayout::Arrow& a) {
    return allFinite(a.fromX, a.toX, a.y, a.selfHeight);
}
inline bool finite(const ZenUMLLayout& l) {
    return allFinite(l.size, l.participants, l.arrows);
}

inline bool finite(const WardleyLayout::Band& b) {
    return finite(b.x);
}
inline bool finite(const WardleyLayout::Node& n) {
    return allFinite(n.center, n.labelFrame);
}
inline bool finite(const WardleyLayout::Link& link) {
    return allFinite(link.from, link.to);
}
inline bool finite(const WardleyLayout::Evolve& e) {
    return allFinite(e.from, e.to);
}
inline bool finite(const WardleyLayout::Note& n) {
    return finite(n.center);
}
inline bool finite(const WardleyLayout& l) {
    return allFinite(l.size, l.plotFrame, l.bands, l.nodes, l.links, l.evolves, l.notes);
}

inline bool finite(const CynefinLayout::Item& i) {
    return finite(i.center);
}
inline bool finite(const CynefinLayout::Quadrant& q) {
    return allFinite(q.frame, q.items);
}
inline bool finite(const CynefinLayout::Transition& t) {
    return allFinite(t.from, t.to, t.labelCenter);
}
inline bool finite(const CynefinLayout& l) {
    return allFinite(l.size, l.quadrants, l.center, l.centerRadius, l.transitions);
}

inline bool finite(const IshikawaLayout::Twig& t) {
    return allFinite(t.from, t.to, t.labelCenter);
}
inline bool finite(const IshikawaLayout::Rib& r) {
    return allFinite(r.from, r.to, r.labelCenter, r.twigs);
}
inline bool finite(const IshikawaLayout& l) {
    return allFinite(l.size, l.spineStart, l.spineEnd, l.headFrame, l.ribs);
}

inline bool finite(const EventModelingLayout::Lane& lane) {
    return finite(lane.band);
}
inline bool finite(const EventModelingLayout::Frame& f) {
    return finite(f.frame);
}
inline bool finite(const EventModelingLayout& l) {
    return allFinite(l.size, l.lanes, l.frames, l.connectors);
}

}  // namespace coralith::testing
