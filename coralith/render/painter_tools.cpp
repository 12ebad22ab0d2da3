#include "coralith/render/painter_tools.h"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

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

QPainterPath diamondPath(const Rect& r) {
    return polygonPath(
        {{r.midX(), r.minY()}, {r.maxX(), r.midY()}, {r.midX(), r.maxY()}, {r.minX(), r.midY()}});
}

double direction(Point from, Point to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

QPainterPath arrowheadPath(Point tip, double theta) {
    const Point left{tip.x - 8.5 * std::cos(theta - 0.4), tip.y - 8.5 * std::sin(theta - 0.4)};
    const Point right{tip.x - 8.5 * std::cos(theta + 0.4), tip.y - 8.5 * std::sin(theta + 0.4)};
    return polygonPath({tip, left, right});
}

void fillPath(QPainter& painter, const QPainterPath& path, const QColor& color) {
    painter.fillPath(path, color);
}

namespace {

// drawPath with the pen set takes the engine's own line rasteriser, far faster than
// QPainter::strokePath, which turns the outline into a path to fill first.
void drawWithPen(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// The painter's device in user coordinates, grown by a margin so that joins and caps just
// outside stay whole; empty when there is no device to go by.
QRectF visibleArea(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr || device->width() <= 0 || device->height() <= 0) {
        return {};
    }
    bool invertible = false;
    const QTransform toUser = painter.combinedTransform().inverted(&invertible);
    if (!invertible) {
        return {};
    }
    return toUser.mapRect(QRectF(0, 0, device->width(), device->height()))
        .adjusted(-20, -20, 20, 20);
}

// The parameter range of a → b inside `area` (Liang–Barsky); false when none of it is.
bool clipSegment(QPointF a, QPointF b, const QRectF& area, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(),
                        area.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
    }
    return t0 <= t1;
}

// A dashed stroke cut to the visible area: each visible run keeps the dash phase it has
// in the whole path, so the pattern is not restarted, and no dash is laid out beyond the
// canvas (a long enough pattern would otherwise make the painter give up dashing).
void strokeDashedVisible(QPainter& painter, const QPainterPath& path, const QPen& pen,
                         const QRectF& area) {
    const double width = pen.widthF() > 0 ? pen.widthF() : 1.0;
    QPainterPath run;
    double runOffset = 0;
    const auto finishRun = [&] {
        if (!run.isEmpty()) {
            QPen runPen = pen;
            runPen.setDashOffset(pen.dashOffset() + runOffset / width);
            drawWithPen(painter, run, runPen);
            run = QPainterPath();
        }
    };
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        double walked = 0;
        bool open = false;
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const QPointF a = polygon[i - 1];
            const QPointF b = polygon[i];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            double t0 = 0;
            double t1 = 1;
            if (!clipSegment(a, b, area, t0, t1)) {
                finishRun();
                open = false;
                walked += length;
                continue;
            }
            const QPointF start = a + t0 * (b - a);
            const QPointF end = a + t1 * (b - a);
            if (!open || t0 > 0) {
                finishRun();
                run.moveTo(start);
                runOffset = walked + t0 * length;
            }
            run.lineTo(end);
            open = t1 >= 1;
            if (!open) {
                finishRun();
            }
            walked += length;
        }
        finishRun();
    }
}

}  // namespace

void strokePath(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    if (pen.style() != Qt::SolidLine && !path.isEmpty()) {
        const QRectF area = visibleArea(painter);
        if (!area.isEmpty() && !area.contains(path.controlPointRect())) {
            strokeDashedVisible(painter, path, pen, area);
            return;
        }
    }
    drawWithPen(painter, path, pen);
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

void strokeRect(QPainter& painter, const Rect& r, const QPen& pen) {
    const QRectF rect = qt(r);
    if (rect.isEmpty()) {
        return;
    }
    QPainterPath path;
    path.addRect(rect);
    strokePath(painter, path, pen);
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

void drawCylinder(const Rect& f, const QColor& fill, const QColor& stroke, QPainter& painter) {
    const double ry = cylinderCap(f);
    const double top = f.minY() + ry;
    const double bottom = f.maxY() - ry;
    QPainterPath body = windingPath();
    body.moveTo(qt(Point{f.minX(), top}));
    body.lineTo(qt(Point{f.minX(), bottom}));
    body.quadTo(qt(Point{f.midX(), bottom + 2 * ry}), qt(Point{f.maxX(), bottom}));
    body.lineTo(qt(Point{f.maxX(), top}));
    body.quadTo(qt(Point{f.midX(), top - 2 * ry}), qt(Point{f.minX(), top}));
    body.closeSubpath();
    fillAndStroke(painter, body, fill, stroke, 1.0);
    QPainterPath rim;
    rim.moveTo(qt(Point{f.minX(), top}));
    rim.quadTo(qt(Point{f.midX(), top + 2 * ry}), qt(Point{f.maxX(), top}));
    strokePath(painter, rim, solidPen(stroke, 1.0));
}

}  // namespace coralith::DiagramRenderer
