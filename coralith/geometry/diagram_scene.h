// DiagramScene: the kind-independent geometry of a laid-out diagram, in the layout's own
// points (origin top left, y downwards): node boxes, edge routes and free-standing text
// boxes. Every diagram kind's layout converts into one (the `from` overloads, one per
// layout record, in the <family>_scene_builders.cpp files); the box-drawing renderer, the
// layout linter (layout_linter.h) and the scene comparison (scene_delta.h) read nothing
// else. A plain value: the converters, the lowering and the helpers are pure, never fail
// and may run on any thread; the measurer is called only during the call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "coralith/layout/geometry.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/model/mermaid_diagram.h"
#include "coralith/parse/diagram_metadata.h"

namespace coralith {

struct FlowchartLayout;
struct SequenceLayout;
struct StateLayout;
struct ClassLayout;
struct ERLayout;
struct RequirementLayout;
struct C4Layout;
struct ArchitectureLayout;
struct BlockLayout;
struct ZenUMLLayout;
struct GitGraphLayout;
struct MindmapLayout;
struct KanbanLayout;
struct PieLayout;
struct QuadrantLayout;
struct RadarLayout;
struct XYChartLayout;
struct SankeyLayout;
struct PacketLayout;
struct TreemapLayout;
struct GanttLayout;
struct TimelineLayout;
struct JourneyLayout;
struct IshikawaLayout;
struct EventModelingLayout;
struct SwimlaneLayout;
struct TreeViewLayout;
struct VennLayout;
struct CynefinLayout;
struct WardleyLayout;
struct SceneDelta;

struct DiagramScene {
    struct Node {
        std::string id;  // as the builder forms it; the comparison matches nodes by it
        Rect frame;
        bool isContainer = false;  // drawn around other nodes rather than a leaf
        bool operator==(const Node&) const = default;
    };

    // Identified everywhere by its index in `edges`. May hold no point or one.
    struct Edge {
        Route polyline;  // from the tail to the arrow tip
        std::optional<std::string> label;
        bool operator==(const Edge&) const = default;
    };

    struct Label {
        std::string text;
        Rect frame;
        // Index into `edges` of the edge the label belongs to; readers check the range and
        // ignore a value outside it.
        std::optional<std::int64_t> anchorEdge;
        bool backed = false;  // drawn on an opaque plate: a line beneath is hidden, not cut
        bool operator==(const Label&) const = default;
    };

    std::string name;  // the kind word ("flowchart", "state", "treeView", …)
    Size size;
    std::vector<Node> nodes;  // containers and leaves, in the builder's order
    std::vector<Edge> edges;
    std::vector<Label> labels;
    std::optional<std::string> title;
    std::optional<std::string> accessibilityTitle;
    std::optional<std::string> accessibilityDescription;

    bool operator==(const DiagramScene&) const = default;

    // The JSON form: keys are the field names; a point is [x, y], a size [width, height], a
    // rectangle [[x, y], [width, height]]; absent optional fields are left out. No value
    // when a number is not finite (JSON has no form for it); `error` then names the member.
    std::optional<base::json::Value> toJson(std::string* error = nullptr) const;
    // Missing or null optional fields read as absent, unknown keys are ignored, every other
    // key is required; the first missing key or wrong type fails the whole scene, described
    // in `error`.
    static std::optional<DiagramScene> fromJson(const base::json::Value& value,
                                                std::string* error = nullptr);

    // polylinePoint(points, 0.5) (polyline_measure.h).
    static Point polylineMidpoint(const Route& points);
    // 6 points per user-perceived character (at least one) by 14.
    static Size estimatedLabelSize(std::string_view text);
    // The estimated size with its horizontal centre at `center.x` and its top 7 above
    // `center.y`.
    static Rect estimatedLabelFrame(std::string_view text, Point center);

    // The converters, one per layout record. They measure at 10.5 points and use only the
    // width; titles are left absent (the lowering adds them).
    static DiagramScene from(const FlowchartLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const SequenceLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const StateLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const ClassLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const ERLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const RequirementLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const C4Layout& layout, const TextMeasurer& measure);
    static DiagramScene from(const ArchitectureLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const BlockLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const ZenUMLLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const GitGraphLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const MindmapLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const KanbanLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const PieLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const QuadrantLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const RadarLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const XYChartLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const SankeyLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const PacketLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const TreemapLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const GanttLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const TimelineLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const JourneyLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const IshikawaLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const EventModelingLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const SwimlaneLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const TreeViewLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const VennLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const CynefinLayout& layout, const TextMeasurer& measure);
    static DiagramScene from(const WardleyLayout& layout, const TextMeasurer& measure);

    // The diagram laid out by its kind's layout (regular spacing where a layout takes one),
    // converted, and its own title text appended as a canvas label measured at 12.5 points,
    // unless a label with exactly that text already starts above y 26. Every kind gives a
    // scene; its title texts stay absent.
    static DiagramScene lower(const MermaidDiagram& diagram, const TextMeasurer& measure);
    // The same, then the scene's three title texts taken from the metadata when it holds
    // any of them.
    static DiagramScene lower(const MermaidDiagram& diagram, const DiagramMetadata& metadata,
                              const TextMeasurer& measure);
    // The linter's report of the lowered diagram of `source` (its metadata dropped); absent
    // for a text over 50,000 user-perceived characters or one the parser refuses.
    static std::optional<std::string> lintReport(std::string_view source,
                                                 const TextMeasurer& measure);

    // What changed from this scene to `after`: nodes matched by id, edges by index, a move
    // or a reroute counting only beyond `moveEpsilon` points (scene_delta.h).
    SceneDelta delta(const DiagramScene& after, double moveEpsilon) const;
};

}  // namespace coralith
