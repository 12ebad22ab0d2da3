#include "bitmap/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace lumora {

namespace {

constexpr int kOpaqueFrom = 128;  // alpha at or above this is drawn

int appendBytes(GifFileType* file, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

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
    IndexedFrame result;
    result.indexes.resize(std::size_t(width) * height);
    bool transparent = false;
    std::unordered_map<QRgb, int> colors;
    bool fits = true;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) < kOpaqueFrom) {
                transparent = true;
            } else if (fits && colors.emplace(row[x] | 0xFF000000u, int(colors.size())).second &&
                       colors.size() > 255) {
                fits = false;
            }
        }
    }
    const int reserved = transparent ? 1 : 0;
    std::vector<GifColorType> table;
    std::vector<GifByteType> opaqueIndexes(result.indexes.size());
    if (fits) {
        table.resize(colors.size());
        for (const auto& [rgb, index] : colors) {
            table[std::size_t(index)] = {GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)),
                                         GifByteType(qBlue(rgb))};
        }
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                opaqueIndexes[std::size_t(y) * width + x] =
                    qAlpha(row[x]) < kOpaqueFrom ? 0 : GifByteType(colors.at(row[x] | 0xFF000000u));
            }
        }
    } else {
        // More colours than a table holds: reduce them, leaving room for transparency.
        const std::size_t count = std::size_t(width) * height;
        std::vector<GifByteType> red(count), green(count), blue(count);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const std::size_t at = std::size_t(y) * width + x;
                red[at] = GifByteType(qRed(row[x]));
                green[at] = GifByteType(qGreen(row[x]));
                blue[at] = GifByteType(qBlue(row[x]));
            }
        }
        int size = 256 - reserved;
        table.resize(256);
        if (GifQuantizeBuffer(unsigned(width), unsigned(height), &size, red.data(), green.data(),
                              blue.data(), opaqueIndexes.data(), table.data()) == GIF_ERROR) {
            return {};
        }
        table.resize(std::size_t(size));
    }
    if (transparent) {
        result.transparentIndex = int(table.size());
        table.push_back({0, 0, 0});
    }
    const int size = tableSize(int(table.size()));
    table.resize(std::size_t(size), GifColorType{0, 0, 0});
    result.map.reset(GifMakeMapObject(size, table.data()));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(y) * width + x;
            result.indexes[at] = qAlpha(row[x]) < kOpaqueFrom ? GifByteType(result.transparentIndex)
                                                              : opaqueIndexes[at];
        }
    }
    return result;
}

}  // namespace

struct GIFEncoder::File {
    QByteArray bytes;
    GifFileType* gif = nullptr;
    bool failed = false;
};

GIFEncoder::GIFEncoder(int width, int height, std::optional<int> loopCount)
    : file_(std::make_unique<File>()), width_(width), height_(height) {
    int error = 0;
    file_->gif = EGifOpen(&file_->bytes, appendBytes, &error);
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

std::optional<QByteArray> GIFEncoder::finish(qsizetype byteLimit) {
    if (!file_->gif) {
        return std::nullopt;
    }
    int error = 0;
    const bool closed = EGifCloseFile(file_->gif, &error) != GIF_ERROR;
    file_->gif = nullptr;
    if (!closed || file_->failed || file_->bytes.size() > byteLimit) {
        return std::nullopt;
    }
    return std::move(file_->bytes);
}

}  // namespace lumora
