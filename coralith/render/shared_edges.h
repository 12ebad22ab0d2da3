// Edge and label drawing shared by the box-and-arrow kinds: routed polylines with corners
// rounded to at most 5 points, all solid shafts in one stroke and all dashed ones in
// another, label placement that keeps labels on their edge and clear of boxes, edge ends
// and earlier labels, and the hexagon outline.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QPainterPath>

#include "coralith/layout/geometry.h"
#include "coralith/render/diagram_theme.h"

class QPainter;

namespace coralith::DiagramRenderer {

struct EdgeShaft {
    Route points;
    bool dashed = false;
};

// The corner radius at `p` between its neighbours: the smallest of half of each adjacent
// segment and 5 points.
double cornerRadius(Point previous, Point p, Point next);

// Adds one subpath: straight runs joined by circular corners tangent to both runs (a
// straight line where the runs are collinear or the radius is zero). Fewer than two finite
// points add nothing.
void appendRoundedPolyline(const Route& points, QPainterPath& path);

// Solid shafts in one stroke, then dashed shafts (4 on, 3 off) in another, 1 point wide;
// shafts of fewer than two points are skipped.
void strokeEdgeShafts(const std::vector<EdgeShaft>& edges, const QColor& color, QPainter& painter);

// The centre for an edge's label (measured at 10.5 points): on a horizontal run, beside a
// vertical one (right first), or halfway along; scored against the obstacles and the
// labels already placed, to which the chosen box is appended.
Point labelAnchor(const Route& points, std::string_view label, Size bounds,
                  const std::vector<Rect>& obstacles, std::vector<Rect>& placed);

// Inset i = min(0.22 × width, 0.5 × height) at the left and right points.
QPainterPath hexagonPath(const Rect& rect);

// The boxes a route's segments occupy, 4 points around each: obstacles for other labels.
std::vector<Rect> segmentBoxes(const Route& points);

// What one edge's label must avoid: the boxes, then the segments of every other edge.
class LabelObstacles {
  public:
    LabelObstacles(std::vector<Rect> boxes, const std::vector<Route>& routes);
    std::vector<Rect> forEdge(std::size_t index) const;

  private:
    std::vector<Rect> boxes_;
    std::vector<std::vector<Rect>> segments_;
};

// An edge label of the box kinds: at the layout's anchor (its box recorded in `placed`) or
// where labelAnchor puts it, on a canvas backing grown by 3 points, 10.5 pt regular in the
// secondary text colour. An empty label draws and records nothing.
void drawEdgeLabel(std::string_view label, const std::optional<Point>& anchor, const Route& points,
                   Size bounds, const std::vector<Rect>& obstacles, std::vector<Rect>& placed,
                   const DiagramTheme& theme, QPainter& painter);

inline std::string_view labelText(const std::optional<std::string>& label) {
    return label ? std::string_view(*label) : std::string_view();
}
inline std::string_view labelText(const std::string& label) {
    return label;
}

// The point an edge's end marker looks back to: the last point but one, else the start.
template <class Edge>
Point endReference(const Edge& edge) {
    return edge.points.size() >= 2 ? edge.points[edge.points.size() - 2] : edge.start;
}

// The box kinds' edges one by one: `marker(edge)` draws the edge's markers, then its label
// goes where it clears the boxes, the other edges' segments and the labels before it.
template <class Boxes, class Edges, class Marker>
void drawMarkersAndLabels(const Boxes& boxes, const Edges& edges, Size bounds,
                          const DiagramTheme& theme, QPainter& painter, Marker marker) {
    std::vector<Rect> frames;
    for (const auto& box : boxes) {
        frames.push_back(box.frame);
    }
    std::vector<Route> routes;
    for (const auto& edge : edges) {
        routes.push_back(edge.points);
    }
    const LabelObstacles obstacles(std::move(frames), routes);
    std::vector<Rect> placed;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        marker(edges[i]);
        const std::string_view label = labelText(edges[i].label);
        if (!label.empty()) {
            drawEdgeLabel(label, edges[i].labelAnchor, edges[i].points, bounds,
                          obstacles.forEdge(i), placed, theme, painter);
        }
    }
}

}  // namespace coralith::DiagramRenderer
