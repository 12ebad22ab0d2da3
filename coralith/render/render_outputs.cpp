// Byte outputs of a diagram picture: PNG, an RGBA raster and a one-page PDF.
#include <cmath>

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/mermaid_renderer.h"
#include "coralith/render/pdf_exact_page.h"
#include "coralith/render/png_writer.h"

namespace coralith::MermaidRenderer {
namespace {

constexpr int kLargestRasterSide = 4096;

}  // namespace

QImage outputBitmap(const DiagramImage& image) {
    const Size size = image.size();
    const double scale =
        std::min({2.0, kLargestRasterSide / size.width, kLargestRasterSide / size.height});
    return image.rasterize(scale);
}

std::optional<QByteArray> encodePNG(const QImage& bitmap) {
    return PNGWriter::encode(bitmap);
}

std::optional<QByteArray> pngData(std::string_view source, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing) {
    const auto drawn = image(source, theme, spacing);
    return drawn ? encodePNG(outputBitmap(*drawn)) : std::nullopt;
}

std::optional<QByteArray> pngData(const MermaidDiagram& diagram, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing) {
    const auto drawn = image(diagram, theme, spacing);
    return drawn ? encodePNG(outputBitmap(*drawn)) : std::nullopt;
}

std::optional<QByteArray> pngData(std::string_view source, DiagramSourceFormat format,
                                  const DiagramTheme& theme, const DiagramSpacing& spacing) {
    const auto drawn = image(source, format, theme, spacing);
    return drawn ? encodePNG(outputBitmap(*drawn)) : std::nullopt;
}

std::optional<RgbaRaster> raster(const QImage& bitmap, int targetWidth, Rgb background) {
    if (targetWidth < 1 || targetWidth > kLargestRasterSide || bitmap.isNull() ||
        bitmap.width() < 1 || bitmap.height() < 1) {
        return std::nullopt;
    }
    double height = std::round(static_cast<double>(targetWidth) * bitmap.height() / bitmap.width());
    if (!std::isfinite(height) || height > kLargestRasterSide) {
        return std::nullopt;
    }
    if (height < 2) {
        height = 2;
    } else if (static_cast<long long>(height) % 2 == 1) {
        height += 1;
    }
    const int h = static_cast<int>(height);
    QImage target(targetWidth, h, QImage::Format_RGBA8888_Premultiplied);
    if (target.isNull()) {
        return std::nullopt;
    }
    target.fill(QColor(background.r, background.g, background.b));
    {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(0, 0, targetWidth, h), bitmap);
    }
    RgbaRaster result;
    result.width = targetWidth;
    result.height = h;
    result.pixels.resize(static_cast<std::size_t>(targetWidth) * 4 * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = target.constScanLine(y);
        std::copy(row, row + targetWidth * 4,
                  result.pixels.begin() + static_cast<std::ptrdiff_t>(y) * targetWidth * 4);
    }
    return result;
}

std::optional<RgbaRaster> rgbaRaster(std::string_view source, const DiagramTheme& theme,
                                     const DiagramSpacing& spacing, int targetWidth,
                                     Rgb background) {
    if (targetWidth < 1 || targetWidth > kLargestRasterSide) {
        return std::nullopt;
    }
    const auto drawn = image(source, theme, spacing);
    return drawn ? raster(outputBitmap(*drawn), targetWidth, background) : std::nullopt;
}

std::optional<RgbaRaster> rgbaRaster(const MermaidDiagram& diagram, const DiagramTheme& theme,
                                     const DiagramSpacing& spacing, int targetWidth,
                                     Rgb background) {
    if (targetWidth < 1 || targetWidth > kLargestRasterSide) {
        return std::nullopt;
    }
    const auto drawn = image(diagram, theme, spacing);
    return drawn ? raster(outputBitmap(*drawn), targetWidth, background) : std::nullopt;
}

std::optional<QByteArray> pdfData(std::string_view source, const DiagramTheme& theme,
                                  const DiagramSpacing& spacing) {
    auto parsed = MermaidParser::parseWithMetadata(source);
    if (!parsed) {
        return std::nullopt;
    }
    const auto drawn = DiagramRenderer::imageFromPlan(
        DiagramRenderer::captionedPlan(DiagramRenderer::renderPlan(parsed->diagram, theme, spacing),
                                       parsed->metadata.title, parsed->diagram, theme),
        std::nullopt);
    if (!drawn) {
        return std::nullopt;
    }
    const Size canvas = drawn->size();
    QByteArray written;
    {
        QBuffer buffer(&written);
        if (!buffer.open(QIODevice::WriteOnly)) {
            return std::nullopt;
        }
        QPdfWriter writer(&buffer);
        writer.setResolution(72);  // a point is a unit
        // Whole points at least as large as the canvas; the exact box is written after.
        const QPageSize pageSize(QSizeF(std::ceil(canvas.width), std::ceil(canvas.height)),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch);
        writer.setPageSize(pageSize);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return std::nullopt;
        }
        // The PDF page grows upwards from its bottom edge: the drawing's top moves down to
        // where the exact box will end.
        painter.translate(0, pageSize.sizePoints().height() - canvas.height);
        painter.fillRect(QRectF(0, 0, canvas.width, canvas.height), theme.canvas().qcolor());
        drawn->paint(painter);
        painter.end();
    }
    return exactPdfPage(written, canvas.width, canvas.height);
}

}  // namespace coralith::MermaidRenderer
