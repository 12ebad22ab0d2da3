#include "coralith/render/drawn_bounds.h"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace coralith::DiagramRenderer {
namespace {

bool finite(const QRectF& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

bool visible(const QColor& color) {
    return color.alpha() > 0;
}

// Accepts every primitive untransformed (all features claimed), so nothing is flattened
// or rasterised on the way: each call only grows a box.
class BoundsEngine final : public QPaintEngine {
  public:
    BoundsEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::optional<QRectF> bounds() const { return bounds_; }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform) {
            transform_ = state.transform();
        }
        if (flags & DirtyPen) {
            pen_ = state.pen();
        }
        if (flags & DirtyBrush) {
            brush_ = state.brush();
        }
    }

    void drawPath(const QPainterPath& path) override { addShape(path.boundingRect()); }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            addShape(rects[i].normalized());
        }
    }
    void drawEllipse(const QRectF& rect) override { addShape(rect.normalized()); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0) {
            return;
        }
        QRectF box(points[0], QSizeF(0, 0));
        for (int i = 1; i < count; ++i) {
            box = box.united(QRectF(points[i], QSizeF(0, 0)));
        }
        if (mode == PolylineMode) {
            addStroke(box);
        } else {
            addShape(box);
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            addStroke(QRectF(lines[i].p1(), lines[i].p2()).normalized());
        }
    }
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i) {
            addStroke(QRectF(points[i], QSizeF(0, 0)));
        }
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override {
        addDevice(transform_.mapRect(rect.normalized()));
    }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        addDevice(transform_.mapRect(rect.normalized()));
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap&, const QPointF&) override {
        addDevice(transform_.mapRect(rect.normalized()));
    }
    void drawTextItem(const QPointF& origin, const QTextItem& item) override {
        if (pen_.style() == Qt::NoPen || !visible(pen_.color())) {
            return;
        }
        const QRectF run(origin.x(), origin.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        addDevice(transform_.mapRect(run));
    }

  private:
    bool strokes() const { return pen_.style() != Qt::NoPen && visible(pen_.color()); }
    bool fills() const {
        return brush_.style() != Qt::NoBrush &&
               (brush_.style() != Qt::SolidPattern || visible(brush_.color()));
    }

    // A closed shape: its fill, and its outline grown by half the pen.
    void addShape(const QRectF& box) {
        if (strokes()) {
            addStroke(box);
        } else if (fills()) {
            addDevice(transform_.mapRect(box));
        }
    }

    void addStroke(const QRectF& box) {
        if (!strokes()) {
            return;
        }
        if (pen_.isCosmetic()) {
            // A cosmetic pen is a width in device units, whatever the transform.
            const double half = std::max(pen_.widthF(), 1.0) / 2;
            addDevice(transform_.mapRect(box).adjusted(-half, -half, half, half));
            return;
        }
        double half = pen_.widthF() / 2;
        if (pen_.joinStyle() == Qt::MiterJoin || pen_.joinStyle() == Qt::SvgMiterJoin) {
            half *= std::max(1.0, pen_.miterLimit());
        }
        addDevice(transform_.mapRect(box.adjusted(-half, -half, half, half)));
    }

    // Edges are kept as numbers: QRectF::united would drop a hairline's zero-width box.
    void addDevice(const QRectF& box) {
        if (!finite(box)) {
            return;
        }
        double left = box.left(), top = box.top(), right = box.right(), bottom = box.bottom();
        if (QPainter* p = painter(); p != nullptr && p->hasClipping()) {
            const QRectF clip = p->combinedTransform().mapRect(p->clipBoundingRect());
            left = std::max(left, clip.left());
            top = std::max(top, clip.top());
            right = std::min(right, clip.right());
            bottom = std::min(bottom, clip.bottom());
            if (left > right || top > bottom) {
                return;
            }
        }
        if (!bounds_) {
            bounds_ = QRectF(QPointF(left, top), QPointF(right, bottom));
            return;
        }
        bounds_ =
            QRectF(QPointF(std::min(bounds_->left(), left), std::min(bounds_->top(), top)),
                   QPointF(std::max(bounds_->right(), right), std::max(bounds_->bottom(), bottom)));
    }

    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    std::optional<QRectF> bounds_;
};

// A device of no pixels, as large as a painter allows, at 72 dots per inch so a point is
// a unit exactly as on the bitmaps the drawing is rasterised onto.
class BoundsDevice final : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::optional<QRectF> bounds() const { return engine_.bounds(); }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return kSide;
            case PdmWidthMM:
            case PdmHeightMM:
                return static_cast<int>(kSide * 25.4 / 72);
            case PdmNumColors:
                return 0;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    static constexpr int kSide = 1 << 24;
    mutable BoundsEngine engine_;
};

}  // namespace

bool findsBounds(const QPainter& painter) {
    return dynamic_cast<const BoundsDevice*>(painter.device()) != nullptr;
}

std::optional<Rect> drawnBounds(const DrawFunction& draw) {
    BoundsDevice device;
    {
        QPainter painter(&device);
        draw(painter);
    }
    const std::optional<QRectF> box = device.bounds();
    if (!box) {
        return std::nullopt;
    }
    return Rect{box->x(), box->y(), box->width(), box->height()};
}

}  // namespace coralith::DiagramRenderer
