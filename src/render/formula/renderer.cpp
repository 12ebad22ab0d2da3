#include "render/formula/renderer.h"

#include "render/formula/typesetter.h"

#include <QPainter>
#include <QRegularExpression>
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

double number(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// The group that stands for one <svg> element inside another: its viewport moved to its
// place and its view box fitted into it as SVG fits one by default (centred, the whole box
// shown), or stretched when it asks for that.
QByteArray groupFor(const QByteArray& start) {
    static const QRegularExpression attributePattern(QStringLiteral(R"re(([\w:-]+)="([^"]*)")re"));
    const QString tag = QString::fromUtf8(start);
    std::unordered_map<QString, QString> attributes;
    for (auto it = attributePattern.globalMatch(tag); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        attributes.emplace(match.captured(1), match.captured(2));
    }
    const auto value = [&](const char* name) {
        const auto found = attributes.find(QString::fromLatin1(name));
        return found == attributes.end() ? QString() : found->second;
    };
    double dx = number(value("x"));
    double dy = number(value("y"));
    QString transform;
    const QStringList box = value("viewBox").simplified().split(u' ', Qt::SkipEmptyParts);
    const double width = number(value("width"));
    const double height = number(value("height"));
    if (box.size() == 4 && number(box[2]) > 0 && number(box[3]) > 0 && width > 0 && height > 0) {
        double sx = width / number(box[2]);
        double sy = height / number(box[3]);
        if (!value("preserveAspectRatio").startsWith(QLatin1String("none"))) {
            sx = sy = std::min(sx, sy);
            dx += (width - number(box[2]) * sx) / 2;
            dy += (height - number(box[3]) * sy) / 2;
        }
        dx -= number(box[0]) * sx;
        dy -= number(box[1]) * sy;
        transform = QStringLiteral("translate(%1,%2) scale(%3,%4)")
                        .arg(dx, 0, 'g', 10)
                        .arg(dy, 0, 'g', 10)
                        .arg(sx, 0, 'g', 10)
                        .arg(sy, 0, 'g', 10);
    } else {
        transform = QStringLiteral("translate(%1,%2)").arg(dx, 0, 'g', 10).arg(dy, 0, 'g', 10);
    }
    return QByteArrayLiteral("<g transform=\"") + transform.toUtf8() + QByteArrayLiteral("\">");
}

// The SVG renderer draws nothing of an <svg> element inside another, nor anything after
// one; the typesetter writes one for every stretched piece of a tall delimiter (the
// brackets of a matrix of three rows or more, a brace of cases). Each becomes a group
// in the same place. What the inner element would cut off at its edges is drawn: it is
// the straight middle of a delimiter, over the straight ends of the pieces beside it.
QByteArray withoutInnerSvg(const QByteArray& svg) {
    const qsizetype root = svg.indexOf("<svg");
    qsizetype inner = root < 0 ? -1 : svg.indexOf("<svg", root + 4);
    if (inner < 0) {
        return svg;
    }
    QByteArray out;
    out.reserve(svg.size());
    qsizetype copied = 0;
    for (; inner >= 0; inner = svg.indexOf("<svg", inner + 4)) {
        const qsizetype end = svg.indexOf('>', inner);
        if (end < 0) {
            break;
        }
        const QByteArray start = svg.mid(inner, end - inner + 1);
        out += svg.mid(copied, inner - copied);
        if (start.endsWith("/>")) {
            copied = end + 1;  // an empty viewport draws nothing
            continue;
        }
        out += groupFor(start);
        const qsizetype close = svg.indexOf("</svg>", end);
        if (close < 0) {
            copied = end + 1;
            break;
        }
        out += svg.mid(end + 1, close - end - 1);
        out += "</g>";
        copied = close + 6;
        inner = close;
    }
    out += svg.mid(copied);
    return out;
}

// Draws the SVG in black at the given pixel size, then tints it with the colour.
QImage rasterise(const QByteArray& svg, const QSizeF& pixels, const QColor& color) {
    QSvgRenderer renderer(withoutInnerSvg(svg));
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
