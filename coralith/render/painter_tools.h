// The graphics vocabulary of the drawing routines, on QPainter: butt caps and miter joins,
// dash lengths in points, paths filled by the non-zero winding rule, the closed arrowhead
// triangle, and geometry that skips points that are not finite and pulls far-off points in,
// so no record makes the painter stall or draw outside reason.
#pragma once

#include <vector>

#include <QColor>
#include <QPainterPath>
#include <QPen>

#include "coralith/layout/geometry.h"

class QPainter;

namespace coralith::DiagramRenderer {

// Coordinates are held within ±100,000 points; a finite point stays where it is up to that.
QPointF qt(Point p);
QRectF qt(const Rect& r);
bool isFinite(Point p);
bool isFinite(const Rect& r);

// A solid pen: butt caps, miter joins.
QPen solidPen(const QColor& color, double width);
// A dashed pen: `on` and `off` in points (QPen counts them in pen widths).
QPen dashedPen(const QColor& color, double width, double on, double off);

// An empty path that fills by the non-zero winding rule.
QPainterPath windingPath();
QPainterPath roundedRectPath(const Rect& r, double radius);
QPainterPath ellipsePath(const Rect& r);
// Moves to the first point and lines to the others; non-finite points are left out.
void addPolyline(QPainterPath& path, const std::vector<Point>& points, bool closed);
QPainterPath polygonPath(const std::vector<Point>& points);
// The rhombus through the midpoints of the rectangle's sides.
QPainterPath diamondPath(const Rect& r);

// A cylinder standing in the frame, its ends bulging by cylinderCap(): the body is filled
// and stroked, then the front rim of its top ellipse stroked.
void drawCylinder(const Rect& f, const QColor& fill, const QColor& stroke, QPainter& painter);

// The direction of travel from `from` to `to` (0 when they coincide).
double direction(Point from, Point to);

// The closed triangle with its tip at `tip`, 8.5 long, flanks 0.4 rad either side of the
// arriving direction θ.
QPainterPath arrowheadPath(Point tip, double theta);

void fillPath(QPainter& painter, const QPainterPath& path, const QColor& color);
void strokePath(QPainter& painter, const QPainterPath& path, const QPen& pen);
// Fill first, then stroke, in one saved state.
void fillAndStroke(QPainter& painter, const QPainterPath& path, const QColor& fill,
                   const QColor& stroke, double width);
void fillRect(QPainter& painter, const Rect& r, const QColor& color);
void strokeRect(QPainter& painter, const Rect& r, const QPen& pen);
// A straight line in one saved state.
void strokeLine(QPainter& painter, Point a, Point b, const QPen& pen);

// Fills the arrowhead triangle first with `underlay`, then with `color`.
void fillArrowhead(QPainter& painter, Point tip, double theta, const QColor& underlay,
                   const QColor& color);

}  // namespace coralith::DiagramRenderer
