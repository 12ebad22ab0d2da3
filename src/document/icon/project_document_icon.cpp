#include "document/icon/project_document_icon.h"

#include "engine/image_decoding.h"
#include "gpu/crt_renderer.h"
#include "gpu/still_image.h"
#include "platform/resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

#include <memory>

namespace lumora::ProjectDocumentIcon {

namespace {

constexpr int kSize = 1024;

// A rectangle given with its origin at the lower left, y growing upwards, in Qt's
// top-left coordinates.
QRectF fromBottomLeft(double x, double y, double width, double height) {
    return {x, kSize - y - height, width, height};
}

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Three box blurs of the alpha channel approximate a Gaussian of the given radius.
QImage blurredAlpha(const QImage& source, int radius) {
    QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width();
    const int height = alpha.height();
    const int box = std::max(1, radius / 3);
    std::vector<int> line(size_t(std::max(width, height)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            uchar* row = alpha.scanLine(y);
            for (int x = 0; x < width; ++x) {
                line[size_t(x)] = row[x];
            }
            int sum = 0;
            for (int x = -box; x <= box; ++x) {
                sum += line[size_t(std::clamp(x, 0, width - 1))];
            }
            for (int x = 0; x < width; ++x) {
                row[x] = uchar(sum / (2 * box + 1));
                sum += line[size_t(std::min(x + box + 1, width - 1))] -
                       line[size_t(std::max(x - box, 0))];
            }
        }
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                line[size_t(y)] = alpha.scanLine(y)[x];
            }
            int sum = 0;
            for (int y = -box; y <= box; ++y) {
                sum += line[size_t(std::clamp(y, 0, height - 1))];
            }
            for (int y = 0; y < height; ++y) {
                alpha.scanLine(y)[x] = uchar(sum / (2 * box + 1));
                sum += line[size_t(std::min(y + box + 1, height - 1))] -
                       line[size_t(std::max(y - box, 0))];
            }
        }
    }
    return alpha;
}

// Draws `layer` onto the painter with the icon's shadow under it: offset 12 points down,
// blur radius 32, black at 55 %.
void drawWithShadow(QPainter& painter, const QImage& layer) {
    const QImage alpha = blurredAlpha(layer, 32);
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter tint(&shadow);
        tint.drawImage(0, 0, alpha);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadow.rect(), QColor::fromRgbF(0, 0, 0, 0.55f));
    }
    painter.drawImage(QPointF(0, 12), shadow);
    painter.drawImage(QPointF(0, 0), layer);
}

// The renderer every package preview of the process is drawn with. Making one compiles the
// shader programs, so it is made once, by the first preview with a look to draw, and kept;
// a failed attempt leaves none and the next preview tries again. Its OpenGL context lives on
// the application's thread, where previews are prepared, and goes with the application
// object, before the platform that made it is torn down.
std::unique_ptr<CRTRenderer>& sharedRenderer() {
    static std::unique_ptr<CRTRenderer> renderer;
    return renderer;
}

void releaseSharedRenderer() {
    sharedRenderer().reset();
}

CRTRenderer* previewRenderer() {
    const QCoreApplication* const application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) {
        return nullptr;
    }
    std::unique_ptr<CRTRenderer>& renderer = sharedRenderer();
    if (!renderer) {
        try {
            renderer = std::make_unique<CRTRenderer>();
        } catch (const std::exception&) {
            return nullptr;
        }
        qAddPostRoutine(releaseSharedRenderer);
    }
    return renderer.get();
}

// The badge: the program's own badge picture when one ships, else the application's icon,
// the launcher's picture; none when neither is there or readable.
std::optional<QImage> badgeImage() {
    for (const QString& name :
         {QStringLiteral("Lumora.png"), QStringLiteral("icons/studio.vellmark.lumora.svg")}) {
        QFile file(Resources::path(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const NativeImageLoad loaded = NativeImageDecoding::decode(file.readAll());
        if (const auto* asset = std::get_if<NativeImageAsset>(&loaded);
            asset != nullptr && !asset->image.isNull()) {
            return asset->image;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QImage> applyEffects(const QImage& image, const std::vector<ShaderPass>& passes,
                                   const CRTParameters& parameters) {
    if (!parameters.showBezel && active(passes).empty()) {
        return std::nullopt;
    }
    CRTRenderer* const renderer = previewRenderer();
    if (renderer == nullptr) {
        return std::nullopt;
    }
    const std::optional<QImage> drawn = renderStillImage(*renderer, image, passes, parameters);
    if (!drawn) {
        return std::nullopt;
    }
    return drawn->convertToFormat(QImage::Format_RGB32);
}

std::optional<QImage> finderIcon(const QByteArray& previewPNG) {
    QImage preview;
    if (!preview.loadFromData(previewPNG) || preview.isNull()) {
        return std::nullopt;
    }
    QImage icon(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull()) {
        return std::nullopt;
    }
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    painter.fillPath(rounded(fromBottomLeft(42, 42, 940, 940), 164),
                     QColor::fromRgbF(0.055f, 0.055f, 0.055f, 1.0f));

    // Everything after the tile casts the shadow: the framed preview and the badge.
    QImage layer(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter top(&layer);
        top.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
        const QRectF previewRect = fromBottomLeft(70, 252, 884, 497);
        top.save();
        top.setClipPath(rounded(previewRect, 34));
        top.drawImage(previewRect, preview);
        top.restore();
        const QRectF badge = fromBottomLeft(785, 67, 166, 166);
        if (const auto image = badgeImage()) {
            top.drawImage(badge, *image);
        } else {
            top.fillPath(rounded(badge, 42), QColor::fromRgbF(0.17f, 0.56f, 0.98f, 1.0f));
            QFont font;
            font.setBold(true);
            font.setPixelSize(72);
            top.setFont(font);
            top.setPen(Qt::white);
            const QString initials = QStringLiteral("LU");
            const QFontMetricsF metrics(font);
            const double width = metrics.horizontalAdvance(initials);
            const double height = metrics.height();
            const QPointF origin(badge.center().x() - width / 2,
                                 badge.center().y() - height / 2 + metrics.ascent());
            top.drawText(origin, initials);
        }
    }
    drawWithShadow(painter, layer);
    painter.end();
    return icon;
}

std::uint64_t fnv1a(const QByteArray& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace lumora::ProjectDocumentIcon
