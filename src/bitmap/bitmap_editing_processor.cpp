#include "bitmap/bitmap_editing_processor.h"

#include "bitmap/bitmap_converter.h"
#include "platform/ai_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace lumora::BitmapEditingProcessor {
namespace {

const QString kCannotOpen = QStringLiteral("Não foi possível abrir esta imagem para edição.");
const QString kPreviewLimits = QStringLiteral(
    "A prévia original precisa de uma imagem completa com até 64 MB e 64 milhões de pixels.");
const QString kPreviewFailed = QStringLiteral("Não foi possível abrir a prévia original.");
const QString kCheckSettings =
    QStringLiteral("Confira o tamanho do pixel e as cores da paleta personalizada.");
const QString kPNGFailed = QStringLiteral("Não foi possível preparar a imagem em PNG.");

// Qt hands back what it could read of a cut JPEG or PNG as if it were whole; a file of
// these kinds is complete only when its end marker is there.
bool looksComplete(const QByteArray& data, const QByteArray& format) {
    if (format == "jpeg" || format == "jpg") {
        QByteArray trimmed = data;
        while (trimmed.endsWith('\0')) {
            trimmed.chop(1);
        }
        return trimmed.endsWith("\xFF\xD9");
    }
    if (format == "png") {
        return data.contains("IEND");
    }
    return true;
}

QSize scaledWithin(QSize size, int maxDimension) {
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxDimension) {
        return size;
    }
    const double factor = double(maxDimension) / longer;
    return QSize(std::max(1, int(std::lround(size.width() * factor))),
                 std::max(1, int(std::lround(size.height() * factor))));
}

}  // namespace

QImage decode(const QByteArray& data, int maxDimension) {
    if (maxDimension < 1 || maxDimension > 4096 || data.size() > maximumBytes) {
        throw AIError(kCannotOpen);
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Room for the largest picture accepted below, decoded whole by formats that cannot
    // scale while reading.
    reader.setAllocationLimit(int(maximumDecodePixels * 4 / 1'000'000) + 1);
    const QSize stored = reader.size();
    if (!reader.canRead() || !stored.isValid() || stored.isEmpty() ||
        qint64(stored.width()) * stored.height() > maximumDecodePixels) {
        throw AIError(kCannotOpen);
    }
    // Scaling is the same whichever way the picture is turned: it depends on the longer side.
    const QSize target = scaledWithin(stored, maxDimension);
    if (target != stored) {
        reader.setScaledSize(target);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        throw AIError(kCannotOpen);
    }
    return image;
}

QImage preview(const QByteArray& data, const CancellationToken& cancellation) {
    cancellation.check();
    if (data.size() > maximumBytes) {
        throw AIError(kPreviewLimits);
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !looksComplete(data, reader.format()) || size.width() < 1 ||
        size.height() < 1 || qint64(size.width()) * size.height() > maximumPreviewPixels) {
        throw AIError(kPreviewLimits);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw AIError(kPreviewFailed);
    }
    cancellation.check();
    return image;
}

QByteArray render(const QByteArray& data, const BitmapEditingSettings& settings,
                  const CancellationToken& cancellation) {
    const auto palette = settings.palette();
    if (!settings.isValid() || !palette) {
        throw AIError(kCheckSettings);
    }
    cancellation.check();
    const QImage image = decode(data, settings.maxDimension);
    const QImage grid = BitmapConverter::renderPixelGrid(
        image, *palette, settings.pixelSize, settings.dither, settings.adjustments, cancellation);
    const QImage result =
        BitmapConverter::upscale(grid, image.width(), image.height(), cancellation);
    cancellation.check();
    return png(result);
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly)) {
        throw AIError(kPNGFailed);
    }
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        throw AIError(kPNGFailed);
    }
    return bytes;
}

}  // namespace lumora::BitmapEditingProcessor
