// The result of laying out a flowchart: every node, edge and subgraph box in points
// (origin at the top left, y downwards), ready to be drawn, turned into a scene or into
// box-drawing text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "coralith/layout/geometry.h"
#include "coralith/model/flowchart.h"

namespace coralith {

struct FlowchartLayout {
    struct PlacedNode {
        std::string id;
        std::string label;  // unchanged, line-break tags included
        Flowchart::NodeShape shape = Flowchart::NodeShape::rectangle;
        Rect frame;

        bool operator==(const PlacedNode&) const = default;
    };

    struct PlacedEdge {
        Point start;   // at the source node
        Point end;     // at the target node
        Route points;  // the whole route, first point = start, last = end
        std::optional<std::string> label;
        bool dashed = false;
        bool hasArrow = false;            // arrowhead at `end`
        bool backArrow = false;           // arrowhead at `start`
        std::optional<Point> labelPoint;  // centre of the label box, when placed

        PlacedEdge() = default;
        // Without `points` the route is the two points [start, end].
        PlacedEdge(Point start, Point end, std::optional<Route> points,
                   std::optional<std::string> label, bool dashed, bool hasArrow, bool backArrow,
                   std::optional<Point> labelPoint = std::nullopt)
            : start(start),
              end(end),
              points(points ? std::move(*points) : Route{start, end}),
              label(std::move(label)),
              dashed(dashed),
              hasArrow(hasArrow),
              backArrow(backArrow),
              labelPoint(labelPoint) {}

        bool operator==(const PlacedEdge&) const = default;
    };

    struct Container {
        std::string id;
        std::string label;  // the subgraph's title, empty when it has none
        Rect frame;         // the box around the content, title band included
        int depth = 0;      // 0 at the top of the chart, one more per enclosing subgraph

        bool operator==(const Container&) const = default;
    };

    Size size;  // the whole drawing, margins included
    std::vector<PlacedNode> nodes;
    std::vector<PlacedEdge> edges;
    std::vector<Container> containers;  // always empty from the flat pipeline

    bool operator==(const FlowchartLayout&) const = default;
};

}  // namespace coralith
