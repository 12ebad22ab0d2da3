#include "coralith/render/diagram_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QPainter>

#include "coralith/describe/mermaid_alt_text.h"
#include "coralith/layout/surface_fit.h"
#include "coralith/render/band_threads.h"
#include "coralith/render/diagram_text.h"
#include "coralith/render/drawn_bounds.h"
#include "platform/huge_page_memory.h"

namespace coralith {

DiagramImage::DiagramImage(Size size, std::shared_ptr<const DrawFunction> draw,
                           std::optional<std::string> altText)
    : size_(size), draw_(std::move(draw)), altText_(std::move(altText)) {}

DiagramImage DiagramImage::withAltText(std::optional<std::string> altText) const {
    return DiagramImage(size_, draw_, std::move(altText));
}

void DiagramImage::paint(QPainter& painter) const {
    painter.save();
    painter.setClipRect(QRectF(0, 0, size_.width, size_.height), Qt::IntersectClip);
    paintUnclipped(painter);
    painter.restore();
}

void DiagramImage::paintUnclipped(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    (*draw_)(painter);
    painter.restore();
}

namespace {

// Bitmaps from this many pixels up are drawn in bands on several threads.
constexpr qint64 kBandedPixels = 2'000'000;
constexpr int kMostBands = 8;

// Pixel memory for a bitmap: a large bitmap's memory is fresh from the system, so it is
// taken in huge pages where the system grants them.
void releasePixels(void* pixels) {
    lumora::HugePageMemory::release(pixels);
}

QImage freshBitmap(int width, int height) {
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    const std::size_t bytes = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
    if (bytes < lumora::HugePageMemory::kPageBytes) {
        return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    }
    void* const pixels = lumora::HugePageMemory::allocate(bytes);
    if (pixels == nullptr) {
        return {};
    }
    return QImage(static_cast<uchar*>(pixels), width, height, rowBytes,
                  QImage::Format_ARGB32_Premultiplied, releasePixels, pixels);
}

}  // namespace

QImage DiagramImage::rasterize(double deviceScale) const {
    constexpr double kLargestSide = 16384;
    if (!std::isfinite(deviceScale) || deviceScale <= 0) {
        return {};
    }
    const double width = std::ceil(size_.width * deviceScale - 1e-9);
    const double height = std::ceil(size_.height * deviceScale - 1e-9);
    if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) {
        return {};
    }
    QImage image = freshBitmap(static_cast<int>(width), static_cast<int>(height));
    if (image.isNull()) {
        return {};
    }
    image.setDotsPerMeterX(2835);  // 72 per inch: a point is a pixel before the scale
    image.setDotsPerMeterY(2835);
    image.setDevicePixelRatio(1.0);
    // A large bitmap is drawn in horizontal bands at once, each band a view onto the same
    // pixels, so no band is copied. Coverage is worked out per scan line, so the bands join
    // without a seam. Each band clears its own rows: touching fresh memory for the first
    // time is a large part of the cost, and it is shared out with the drawing.
    const int bands = image.height() * qint64(image.width()) < kBandedPixels
                          ? 1
                          : std::clamp(BandThreads::parallelism(), 1, kMostBands);
    const int bandHeight = (image.height() + bands - 1) / bands;
    uchar* const pixels = image.bits();
    BandThreads::run(bands, [&](int index) {
        const int top = index * bandHeight;
        const int rows = std::min(bandHeight, image.height() - top);
        if (rows <= 0) {
            return;
        }
        uchar* const first = pixels + static_cast<qsizetype>(top) * image.bytesPerLine();
        std::memset(first, 0, static_cast<std::size_t>(rows) * image.bytesPerLine());
        QImage band(first, image.width(), rows, image.bytesPerLine(), image.format());
        QPainter painter(&band);
        painter.translate(0, -top);
        painter.scale(deviceScale, deviceScale);
        // The bitmap's own edges clip; a clip path on a scaled painter would double the cost.
        paintUnclipped(painter);
    });
    return image;
}

namespace DiagramRenderer {
namespace {

// The bound on a drawing's extent that keeps its bitmap's memory bounded; a larger drawing
// is scaled down uniformly to just under it.
constexpr double kLargestSide = largestDrawingSide;
constexpr double kFittedSide = 3999;
constexpr double kMargin = 6;
constexpr double kCaptionBand = 26;
// The shortest side a scaled-down picture may have and still be read.
constexpr double kShortestScaledSide = 40;
// Ink this far past the area (half a hairline on its edge) does not move the canvas's sides.
constexpr double kInkAllowance = 0.5;

bool acceptedSide(double value) {
    return value > 0 && std::isfinite(value);
}

}  // namespace

std::optional<PaddedCanvas> paddedCanvas(Size size, const std::vector<Route>& edgePolylines,
                                         const std::optional<Rect>& drawn) {
    if (!acceptedSide(size.width) || !acceptedSide(size.height)) {
        return std::nullopt;
    }
    Rect bounds = contentBounds(size, edgePolylines);
    if (drawn && std::isfinite(drawn->x) && std::isfinite(drawn->y) &&
        std::isfinite(drawn->width) && std::isfinite(drawn->height)) {
        // Ink is followed on every side: a drawing it takes past the bound is scaled whole.
        const double minX = std::min(bounds.minX(), drawn->minX() + kInkAllowance);
        const double minY = std::min(bounds.minY(), drawn->minY() + kInkAllowance);
        const double maxX = std::max(bounds.maxX(), drawn->maxX() - kInkAllowance);
        const double maxY = std::max(bounds.maxY(), drawn->maxY() - kInkAllowance);
        bounds = {minX, minY, maxX - minX, maxY - minY};
    }
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height)) {
        return std::nullopt;
    }
    const double longest = std::max(bounds.width, bounds.height);
    const double scale = longest < kLargestSide ? 1.0 : kFittedSide / longest;
    // A scaled side is held to the bound: the division may round a hair past it.
    const auto fitted = [scale](double side) {
        return scale < 1 ? std::min(side * scale, kFittedSide) : side;
    };
    const Size canvasSize{fitted(bounds.width) + 2 * kMargin, fitted(bounds.height) + 2 * kMargin};
    if (scale < 1 && std::min(canvasSize.width, canvasSize.height) < kShortestScaledSide) {
        return std::nullopt;
    }
    return PaddedCanvas{canvasSize, kMargin - bounds.x * scale, kMargin - bounds.y * scale, scale};
}

RenderPlan captionedPlan(RenderPlan plan, const std::optional<std::string>& caption,
                         const MermaidDiagram& diagram, const DiagramTheme& theme) {
    if (diagram.titleText() || !caption) {
        return plan;
    }
    const double width =
        std::max(measure(*caption, 12.5, FontWeight::semibold).width + 16, plan.size.width);
    const double dx = (width - plan.size.width) / 2;
    for (Route& route : plan.edgePolylines) {
        for (Point& p : route) {
            p = {p.x + dx, p.y + kCaptionBand};
        }
    }
    const QColor ink = theme.ink().qcolor();
    auto inner = plan.draw;
    plan.draw = std::make_shared<const DrawFunction>(
        [inner, text = *caption, width, dx, ink](QPainter& painter) {
            if (!text.empty()) {
                drawText(text, {width / 2, 14}, 12.5, FontWeight::semibold, ink, painter);
            }
            painter.save();
            painter.translate(dx, kCaptionBand);
            (*inner)(painter);
            painter.restore();
        });
    plan.size = {width, plan.size.height + kCaptionBand};
    return plan;
}

std::optional<DiagramImage> imageFromPlan(const RenderPlan& plan,
                                          std::optional<std::string> altText) {
    if (!acceptedSide(plan.size.width) || !acceptedSide(plan.size.height)) {
        return std::nullopt;
    }
    const auto canvas = paddedCanvas(plan.size, plan.edgePolylines, drawnBounds(*plan.draw));
    if (!canvas) {
        return std::nullopt;
    }
    auto draw = std::make_shared<const DrawFunction>(
        [inner = plan.draw, canvas = *canvas](QPainter& painter) {
            painter.save();
            painter.translate(canvas.originX, canvas.originY);
            if (canvas.scale != 1) {
                painter.scale(canvas.scale, canvas.scale);
            }
            (*inner)(painter);
            painter.restore();
        });
    return DiagramImage(canvas->canvasSize, std::move(draw), std::move(altText));
}

std::optional<DiagramImage> image(const MermaidDiagram& diagram,
                                  const std::optional<std::string>& title,
                                  const DiagramTheme& theme, const DiagramSpacing& spacing) {
    const RenderPlan plan =
        captionedPlan(renderPlan(diagram, theme, spacing), title, diagram, theme);
    return imageFromPlan(plan, MermaidAltText::describe(diagram));
}

}  // namespace DiagramRenderer
}  // namespace coralith
