#include "bitmap/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace lumora {

namespace {

constexpr int kOpaqueFrom = 128;  // alpha at or above this is drawn

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, ColorMapDeleter>;

int tableSize(int colors) {
    int size = 2;
    while (size < colors) {
        size *= 2;
    }
    return size;
}

// One frame as colour indexes into its own table.
struct IndexedFrame {
    ColorMap map;
    std::vector<GifByteType> indexes;
    int transparentIndex = -1;
};

IndexedFrame indexed(const QImage& frame) {
    const QImage pixels = frame.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const std::size_t count = std::size_t(width) * height;
    IndexedFrame result;
    result.indexes.resize(count);
    // One pass gives every opaque pixel the index of its exact colour while the colours fit
    // a table; neighbours mostly share a colour, so the last one is remembered.
    bool transparent = false;
    bool fits = true;
    std::unordered_map<QRgb, int> colors;
    std::vector<GifColorType> table;
    QRgb lastColor = 0;
    int lastIndex = -1;
    for (int y = 0; y < height && fits; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        GifByteType* out = result.indexes.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) < kOpaqueFrom) {
                transparent = true;
                continue;
            }
            const QRgb rgb = row[x] | 0xFF000000u;
            if (rgb != lastColor || lastIndex < 0) {
                const auto [found, added] = colors.emplace(rgb, int(colors.size()));
                if (added) {
                    if (colors.size() > 255) {
                        fits = false;
                        break;
                    }
                    table.push_back({GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)),
                                     GifByteType(qBlue(rgb))});
                }
                lastColor = rgb;
                lastIndex = found->second;
            }
            out[x] = GifByteType(lastIndex);
        }
    }
    if (!fits) {
        // More colours than a table holds: reduce them, leaving room for transparency.
        std::vector<GifByteType> red(count), green(count), blue(count);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const std::size_t at = std::size_t(y) * width + x;
                red[at] = GifByteType(qRed(row[x]));
                green[at] = GifByteType(qGreen(row[x]));
                blue[at] = GifByteType(qBlue(row[x]));
                transparent = transparent || qAlpha(row[x]) < kOpaqueFrom;
            }
        }
        int size = transparent ? 255 : 256;
        table.assign(256, GifColorType{0, 0, 0});
        if (GifQuantizeBuffer(unsigned(width), unsigned(height), &size, red.data(), green.data(),
                              blue.data(), result.indexes.data(), table.data()) == GIF_ERROR) {
            return {};
        }
        table.resize(std::size_t(size));
    }
    if (transparent) {
        result.transparentIndex = int(table.size());
        table.push_back({0, 0, 0});
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            GifByteType* out = result.indexes.data() + std::size_t(y) * width;
            for (int x = 0; x < width; ++x) {
                if (qAlpha(row[x]) < kOpaqueFrom) {
                    out[x] = GifByteType(result.transparentIndex);
                }
            }
        }
    }
    const int size = tableSize(int(table.size()));
    table.resize(std::size_t(size), GifColorType{0, 0, 0});
    result.map.reset(GifMakeMapObject(size, table.data()));
    return result;
}

}  // namespace

struct GIFEncoder::File {
    QByteArray bytes;
    qsizetype byteLimit = 0;
    GifFileType* gif = nullptr;
    bool failed = false;

    // Writing stops at the limit: a file that would pass it is never held whole.
    static int append(GifFileType* gif, const GifByteType* bytes, int length) {
        File& file = *static_cast<File*>(gif->UserData);
        if (file.bytes.size() + length > file.byteLimit) {
            file.failed = true;
            return 0;
        }
        file.bytes.append(reinterpret_cast<const char*>(bytes), length);
        return length;
    }
};

GIFEncoder::GIFEncoder(int width, int height, std::optional<int> loopCount, qsizetype byteLimit)
    : file_(std::make_unique<File>()), width_(width), height_(height) {
    file_->byteLimit = byteLimit;
    int error = 0;
    file_->gif = EGifOpen(file_.get(), File::append, &error);
    if (!file_->gif) {
        file_->failed = true;
        return;
    }
    EGifSetGifVersion(file_->gif, true);
    if (EGifPutScreenDesc(file_->gif, width, height, 8, 0, nullptr) == GIF_ERROR) {
        file_->failed = true;
        return;
    }
    if (loopCount) {
        // The block counts the plays after the first, as the reader takes it.
        const int stored = std::clamp(*loopCount, 0, 65'535);
        const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType repetition[] = {1, GifByteType(stored & 0xFF),
                                          GifByteType((stored >> 8) & 0xFF)};
        file_->failed =
            EGifPutExtensionLeader(file_->gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(file_->gif, sizeof application, application) == GIF_ERROR ||
            EGifPutExtensionBlock(file_->gif, sizeof repetition, repetition) == GIF_ERROR ||
            EGifPutExtensionTrailer(file_->gif) == GIF_ERROR;
    }
}

GIFEncoder::~GIFEncoder() {
    if (file_->gif) {
        int error = 0;
        EGifCloseFile(file_->gif, &error);
    }
}

bool GIFEncoder::isOpen() const {
    return file_->gif && !file_->failed;
}

bool GIFEncoder::add(const QImage& frame, double delay) {
    if (!isOpen() || frame.width() != width_ || frame.height() != height_) {
        file_->failed = true;
        return false;
    }
    IndexedFrame pixels = indexed(frame);
    if (!pixels.map) {
        file_->failed = true;
        return false;
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = int(std::lround(std::clamp(delay, 0.0, 655.35) * 100));
    control.TransparentColor = pixels.transparentIndex;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(file_->gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR ||
        EGifPutImageDesc(file_->gif, 0, 0, width_, height_, false, pixels.map.get()) == GIF_ERROR) {
        file_->failed = true;
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        if (EGifPutLine(file_->gif, pixels.indexes.data() + std::size_t(y) * width_, width_) ==
            GIF_ERROR) {
            file_->failed = true;
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> GIFEncoder::finish() {
    if (!file_->gif) {
        return std::nullopt;
    }
    int error = 0;
    const bool closed = EGifCloseFile(file_->gif, &error) != GIF_ERROR;
    file_->gif = nullptr;
    if (!closed || file_->failed) {
        return std::nullopt;
    }
    return std::move(file_->bytes);
}

}  // namespace lumora
