#include "render/formula/renderer.h"

#include "render/formula/typesetter.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace lumora {

namespace {

constexpr std::size_t cachedImages = 512;
constexpr double largestSide = 16384;       // pixels
constexpr double largestArea = 64'000'000;  // pixels

NativeFormulaError rendererError(int code, const char* message) {
    return NativeFormulaError(QString::fromLatin1(NativeFormulaError::rendererDomain), code,
                              QString::fromUtf8(message));
}

// Draws the SVG in black at the given pixel size, then tints it with the colour.
QImage rasterise(const QByteArray& svg, const QSizeF& pixels, const QColor& color) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(static_cast<int>(std::ceil(pixels.width())),
                 static_cast<int>(std::ceil(pixels.height())), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), pixels));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

struct ImageCache {
    std::mutex mutex;
    std::unordered_map<QString, NativeFormulaRenderer::RenderResult> results;
};

ImageCache& imageCache() {
    static ImageCache cache;
    return cache;
}

QString cacheKey(const QString& latex, double fontSize, const QColor& color, bool isInline,
                 double pixelRatio) {
    return QString::number(fontSize, 'g', 17) + QLatin1Char('|') +
           QString::number(pixelRatio, 'g', 17) + QLatin1Char('|') +
           QString::number(color.rgba64(), 16) + (isInline ? QLatin1Char('T') : QLatin1Char('D')) +
           latex;
}

}  // namespace

NativeFormulaRenderer::RenderResult NativeFormulaRenderer::render(const QString& latex,
                                                                  double fontSize,
                                                                  const QColor& color,
                                                                  bool isInline,
                                                                  double pixelRatio) const {
    if (latex.trimmed().isEmpty()) {
        throw rendererError(1, "A fórmula LaTeX está vazia.");
    }
    if (!std::isfinite(fontSize) || fontSize <= 0 || !std::isfinite(pixelRatio) ||
        pixelRatio <= 0) {
        throw rendererError(2, "O compositor LaTeX não produziu uma imagem.");
    }
    const QString key = cacheKey(latex, fontSize, color, isInline, pixelRatio);
    ImageCache& cache = imageCache();
    {
        std::lock_guard lock(cache.mutex);
        if (const auto hit = cache.results.find(key); hit != cache.results.end()) {
            return hit->second;
        }
    }

    const FormulaTypesetter::Outcome outcome =
        FormulaTypesetter::shared()->typeset(latex, !isInline);
    if (!outcome.svg) {
        if (outcome.failure == FormulaTypesetter::Outcome::Failure::rejected) {
            throw NativeFormulaError(QString::fromLatin1(NativeFormulaError::typesetterDomain), 0,
                                     outcome.message);
        }
        throw NativeFormulaError(
            QString::fromLatin1(NativeFormulaError::rendererDomain), 4,
            QStringLiteral("O compositor LaTeX não está disponível: ") + outcome.message);
    }
    const FormulaTypesetter::Svg& svg = *outcome.svg;
    const double ex = FormulaTypesetter::exPerEm * fontSize;
    const QSizeF size(svg.widthEx * ex, svg.heightEx * ex);
    if (size.width() <= 0 || size.height() <= 0 || svg.document.isEmpty()) {
        throw rendererError(2, "O compositor LaTeX não produziu uma imagem.");
    }
    const QSizeF pixels = size * pixelRatio;
    if (pixels.width() > largestSide || pixels.height() > largestSide ||
        pixels.width() * pixels.height() > largestArea) {
        throw rendererError(3, "A fórmula não produziu uma imagem Core Graphics.");
    }
    QImage image = rasterise(svg.document, pixels, color);
    if (image.isNull()) {
        throw rendererError(3, "A fórmula não produziu uma imagem Core Graphics.");
    }
    image.setDevicePixelRatio(pixelRatio);

    RenderResult result;
    result.image = std::move(image);
    result.size = size;
    result.descent = svg.depthEx * ex;
    result.ascent = size.height() - result.descent;
    {
        std::lock_guard lock(cache.mutex);
        if (cache.results.size() >= cachedImages) {
            cache.results.clear();
        }
        cache.results.emplace(key, result);
    }
    return result;
}

}  // namespace lumora
