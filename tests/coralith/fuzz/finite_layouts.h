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

}  // namespace coralith::testing
