#include "bitmap/gif_compositor.h"

#include "bitmap/gif_stream.h"

#include <algorithm>

namespace lumora {

struct GIFCompositor::Stream {
    explicit Stream(const QByteArray& bytes) : stream(bytes) {}
    GIFStream stream;
};

GIFCompositor::GIFCompositor(std::shared_ptr<const GIFSource> source)
    : source_(std::move(source)) {}

GIFCompositor::~GIFCompositor() = default;

void GIFCompositor::rewind() {
    canvas_ = QImage();
    beforeFrame_ = QImage();
    pending_ = nullptr;
    next_ = 0;
}

void GIFCompositor::resume(qsizetype index, const QImage& canvas) {
    canvas_ = canvas;
    beforeFrame_ = QImage();
    pending_ = nullptr;
    next_ = index;
}

bool GIFCompositor::ensureCanvas() {
    if (!canvas_.isNull()) {
        return true;
    }
    canvas_ = QImage(source_->canvasWidth(), source_->canvasHeight(),
                     QImage::Format_ARGB32_Premultiplied);
    if (canvas_.isNull()) {
        return false;
    }
    canvas_.fill(Qt::transparent);
    return true;
}

void GIFCompositor::applyPendingDisposal() {
    if (!pending_) {
        return;
    }
    const GIFFrameRecord& frame = *pending_;
    pending_ = nullptr;
    if (frame.disposal == GIFFrameRecord::Disposal::previous && !beforeFrame_.isNull()) {
        canvas_ = beforeFrame_;
        beforeFrame_ = QImage();
    } else if (frame.disposal == GIFFrameRecord::Disposal::background) {
        const int x0 = std::clamp(frame.left, 0, canvas_.width());
        const int x1 = std::clamp(frame.left + frame.width, 0, canvas_.width());
        const int y0 = std::clamp(frame.top, 0, canvas_.height());
        const int y1 = std::clamp(frame.top + frame.height, 0, canvas_.height());
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
            std::fill(row + x0, row + x1, QRgb(0));
        }
    }
}

const QImage& GIFCompositor::canvasBeforeNext() {
    if (ensureCanvas()) {
        applyPendingDisposal();
    }
    return canvas_;
}

QImage GIFCompositor::compose() {
    const auto& frames = source_->frames();
    if (next_ < 0 || next_ >= qsizetype(frames.size()) || !ensureCanvas()) {
        return QImage();
    }
    applyPendingDisposal();
    const GIFFrameRecord& frame = frames[static_cast<std::size_t>(next_)];
    if (frame.disposal == GIFFrameRecord::Disposal::previous) {
        beforeFrame_ = canvas_.copy();
    }
    if (!draw(frame)) {
        rewind();
        return QImage();
    }
    pending_ = &frame;
    ++next_;
    return canvas_;
}

bool GIFCompositor::draw(const GIFFrameRecord& frame) {
    if (!stream_) {
        stream_ = std::make_unique<Stream>(source_->bytes());
    }
    GIFStream& stream = stream_->stream;
    if (!stream.isOpen()) {
        return false;
    }
    GifFileType* file = stream.file();
    stream.seek(frame.offset);
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(file, &type) != GIF_OK || type != IMAGE_DESC_RECORD_TYPE ||
        DGifGetImageDesc(file) != GIF_OK) {
        return false;
    }
    const ColorMapObject* colors = file->Image.ColorMap ? file->Image.ColorMap : file->SColorMap;
    QRgb palette[256];
    int paletteSize = 0;
    if (colors) {
        paletteSize = std::clamp(colors->ColorCount, 0, 256);
        for (int i = 0; i < paletteSize; ++i) {
            const GifColorType& color = colors->Colors[i];
            palette[i] = qRgb(color.Red, color.Green, color.Blue);
        }
    }
    const int width = canvas_.width();
    const int height = canvas_.height();
    const int transparent = frame.transparentIndex;
    QImage& canvas = canvas_;
    return stream.readRows([&](int y, const GifPixelType* indexes, int count) {
        const int canvasY = frame.top + y;
        if (canvasY < 0 || canvasY >= height) {
            return;
        }
        auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(canvasY));
        const int first = std::max(0, -frame.left);
        const int last = std::min(count, width - frame.left);
        for (int x = first; x < last; ++x) {
            const int index = indexes[x];
            // Indexes past the colour table are drawn as nothing, like the transparent one.
            if (index != transparent && index < paletteSize) {
                row[frame.left + x] = palette[index];
            }
        }
    });
}

}  // namespace lumora
