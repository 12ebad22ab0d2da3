#include "engine/image_decoding.h"

#include "engine/native_gif_animation.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>
#include <mutex>
#include <optional>

namespace lumora::NativeImageDecoding {
namespace {

using Case = NativeAssetError::Case;

NativeAssetError failure(Case errorCase) {
    return NativeAssetError{errorCase, {}, {}};
}

// Large images (16,384 × 6,103 is within the limits) need more than Qt's default
// allocation limit; the pixel limit is checked before reading anyway.
void raiseAllocationLimit() {
    static std::once_flag once;
    std::call_once(once, [] {
        const qint64 bytes = pixelLimit * 4;
        QImageReader::setAllocationLimit(int((bytes + (1 << 20) - 1) >> 20));
    });
}

// A length attribute of the root element in CSS pixels, which are the image's points.
std::optional<double> svgLength(QStringView text) {
    static const std::pair<const char*, double> units[] = {
        {"px", 1.0},  {"pt", 4.0 / 3.0},   {"pc", 16.0},
        {"in", 96.0}, {"cm", 96.0 / 2.54}, {"mm", 96.0 / 25.4}};
    text = text.trimmed();
    double factor = 1;
    for (const auto& [unit, scale] : units) {
        if (text.endsWith(QLatin1String(unit))) {
            text.chop(2);
            factor = scale;
            break;
        }
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value * factor;
}

// The document's size from the root element's width and height, else its view box; the
// renderer's own size is rounded to whole pixels.
QSizeF svgPointSize(const QByteArray& bytes, const QSvgRenderer& renderer) {
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto attributes = reader.attributes();
        const auto width = svgLength(attributes.value(QLatin1String("width")));
        const auto height = svgLength(attributes.value(QLatin1String("height")));
        const QRectF box = renderer.viewBoxF();
        if (width && height) {
            return {*width, *height};
        }
        if (width && box.width() > 0) {
            return {*width, *width * box.height() / box.width()};
        }
        if (height && box.height() > 0) {
            return {*height * box.width() / box.height(), *height};
        }
        return box.size();
    }
    return renderer.viewBoxF().size();
}

NativeImageLoad decodeSVG(const QByteArray& bytes) {
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) {
        return failure(Case::invalidImage);
    }
    const QSizeF size = svgPointSize(bytes, renderer);
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() <= 0 ||
        size.height() <= 0) {
        return failure(Case::invalidImage);
    }
    if (size.width() > sideLimit || size.height() > sideLimit ||
        size.width() * size.height() > double(pixelLimit)) {
        return failure(Case::imageTooLarge);
    }
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return failure(Case::invalidImage);
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return NativeImageAsset{image, size, nullptr};
}

QImage drawable(QImage image) {
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.format() == format ? image : image.convertToFormat(format);
}

}  // namespace

bool looksLikeSVG(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString prefix = decoder(bytes.left(4096));
    return !decoder.hasError() && prefix.contains(QLatin1String("<svg"));
}

bool hasGIFSignature(const QByteArray& bytes) {
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

qsizetype byteLimit(const QByteArray& prefix) {
    return hasGIFSignature(prefix) ? gifByteLimit : imageByteLimit;
}

bool permitsImageData(const QByteArray& bytes) {
    return bytes.size() <= byteLimit(bytes);
}

NativeImageLoad decode(const QByteArray& bytes) {
    if (!permitsImageData(bytes)) {
        return failure(Case::imageTooLarge);
    }
    if (looksLikeSVG(bytes)) {
        return decodeSVG(bytes);
    }
    raiseAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        return failure(Case::invalidImage);
    }
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1) {
        return failure(Case::invalidImage);
    }
    if (size.width() > sideLimit || size.height() > sideLimit ||
        size.width() > pixelLimit / size.height()) {
        return failure(Case::imageTooLarge);
    }
    const bool gif = hasGIFSignature(bytes);
    std::shared_ptr<NativeGIFAnimation> animation;
    if (gif) {
        animation = NativeGIFAnimation::make(bytes, animatedSideLimit);
        if (!animation && reader.imageCount() >= 2) {
            return failure(Case::invalidAnimatedGIF);
        }
    }
    if (animation) {
        const QImage first = animation->frame(0);
        if (first.isNull()) {
            return failure(Case::invalidImage);
        }
        return NativeImageAsset{first, QSizeF(first.size()), animation};
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return failure(Case::invalidImage);
    }
    return NativeImageAsset{drawable(image), QSizeF(image.size()), nullptr};
}

}  // namespace lumora::NativeImageDecoding
