#include "coralith/render/painter_tools.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace coralith::DiagramRenderer {
namespace {

constexpr double kFarOff = 100000;

double held(double value) {
    return std::clamp(value, -kFarOff, kFarOff);
}

}  // namespace

bool isFinite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool isFinite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

QPointF qt(Point p) {
    return {held(p.x), held(p.y)};
}

QRectF qt(const Rect& r) {
    if (!isFinite(r)) {
        return {};
    }
    const double left = held(r.minX());
    const double top = held(r.minY());
    return {left, top, held(r.maxX()) - left, held(r.maxY()) - top};
}

QPen solidPen(const QColor& color, double width) {
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

QPen dashedPen(const QColor& color, double width, double on, double off) {
    QPen pen = solidPen(color, width);
    pen.setDashPattern({on / width, off / width});
    pen.setDashOffset(0);
    return pen;
}

QPainterPath windingPath() {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath roundedRectPath(const Rect& r, double radius) {
    QPainterPath path = windingPath();
    const QRectF rect = qt(r);
    if (rect.isEmpty()) {
        return path;
    }
    const double rounded = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
    path.addRoundedRect(rect, rounded, rounded);
    return path;
}

QPainterPath ellipsePath(const Rect& r) {
    QPainterPath path = windingPath();
    const QRectF rect = qt(r);
    if (!rect.isEmpty()) {
        path.addEllipse(rect);
    }
    return path;
}

void addPolyline(QPainterPath& path, const std::vector<Point>& points, bool closed) {
    bool started = false;
    for (const Point& p : points) {
        if (!isFinite(p)) {
            continue;
        }
        if (started) {
            path.lineTo(qt(p));
        } else {
            path.moveTo(qt(p));
            started = true;
        }
    }
    if (started && closed) {
        path.closeSubpath();
    }
}

QPainterPath polygonPath(const std::vector<Point>& points) {
    QPainterPath path = windingPath();
    addPolyline(path, points, true);
    return path;
}

QPainterPath arrowheadPath(Point tip, double theta) {
    const Point left{tip.x - 8.5 * std::cos(theta - 0.4), tip.y - 8.5 * std::sin(theta - 0.4)};
    const Point right{tip.x - 8.5 * std::cos(theta + 0.4), tip.y - 8.5 * std::sin(theta + 0.4)};
    return polygonPath({tip, left, right});
}

void fillPath(QPainter& painter, const QPainterPath& path, const QColor& color) {
    painter.fillPath(path, color);
}

// drawPath with the pen set takes the engine's own line rasteriser, far faster than
// QPainter::strokePath, which turns the outline into a path to fill first.
void strokePath(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void fillAndStroke(QPainter& painter, const QPainterPath& path, const QColor& fill,
                   const QColor& stroke, double width) {
    painter.fillPath(path, fill);
    strokePath(painter, path, solidPen(stroke, width));
}

void fillRect(QPainter& painter, const Rect& r, const QColor& color) {
    const QRectF rect = qt(r);
    if (!rect.isEmpty()) {
        painter.fillRect(rect, color);
    }
}

void strokeLine(QPainter& painter, Point a, Point b, const QPen& pen) {
    QPainterPath path;
    addPolyline(path, {a, b}, false);
    strokePath(painter, path, pen);
}

void fillArrowhead(QPainter& painter, Point tip, double theta, const QColor& underlay,
                   const QColor& color) {
    if (!isFinite(tip) || !std::isfinite(theta)) {
        return;
    }
    const QPainterPath path = arrowheadPath(tip, theta);
    painter.fillPath(path, underlay);
    painter.fillPath(path, color);
}

}  // namespace coralith::DiagramRenderer
