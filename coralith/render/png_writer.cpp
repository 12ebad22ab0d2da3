#include "coralith/render/png_writer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QRgb>

#include <zlib.h>

namespace coralith::PNGWriter {
namespace {

constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kFilterUp = 2;

void appendUint32(QByteArray& out, std::uint32_t value) {
    const char bytes[] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                          static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const char* data, std::size_t size) {
    appendUint32(out, static_cast<std::uint32_t>(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, static_cast<qsizetype>(size));
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start),
                           static_cast<uInt>(size + 4));
    appendUint32(out, static_cast<std::uint32_t>(crc));
}

// One row of straight (not premultiplied) RGBA.
void straightRow(const QRgb* pixels, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = qUnpremultiply(pixels[x]);
        out[4 * x] = static_cast<std::uint8_t>(qRed(pixel));
        out[4 * x + 1] = static_cast<std::uint8_t>(qGreen(pixel));
        out[4 * x + 2] = static_cast<std::uint8_t>(qBlue(pixel));
        out[4 * x + 3] = static_cast<std::uint8_t>(qAlpha(pixel));
    }
}

}  // namespace

std::optional<QByteArray> encode(const QImage& image) {
    if (image.isNull()) {
        return std::nullopt;
    }
    const QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;

    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> compressed(deflateBound(&stream, 0) + 4096);
    std::size_t written = 0;
    const auto feed = [&](const std::uint8_t* data, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        do {
            if (compressed.size() - written < 65536) {
                compressed.resize(compressed.size() * 2 + 65536);
            }
            stream.next_out = compressed.data() + written;
            stream.avail_out = static_cast<uInt>(compressed.size() - written);
            const int status = deflate(&stream, flush);
            written = compressed.size() - stream.avail_out;
            if (status == Z_STREAM_ERROR) {
                return false;
            }
            if (flush == Z_FINISH && status == Z_STREAM_END) {
                return true;
            }
        } while (stream.avail_out == 0 || (flush == Z_FINISH));
        return true;
    };

    std::vector<std::uint8_t> previous(rowBytes), current(rowBytes), filtered(rowBytes + 1);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        straightRow(reinterpret_cast<const QRgb*>(source.constScanLine(y)), width, current.data());
        if (y > 0 && std::memcmp(previous.data(), current.data(), rowBytes) == 0) {
            // The same as the row above: all zeros under the Up filter.
            filtered[0] = kFilterUp;
            std::memset(filtered.data() + 1, 0, rowBytes);
        } else {
            filtered[0] = kFilterSub;
            for (std::size_t i = 0; i < rowBytes; ++i) {
                filtered[i + 1] =
                    static_cast<std::uint8_t>(current[i] - (i >= 4 ? current[i - 4] : 0));
            }
        }
        ok = feed(filtered.data(), filtered.size(), Z_NO_FLUSH);
        previous.swap(current);
    }
    ok = ok && feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    if (!ok) {
        return std::nullopt;
    }

    QByteArray out;
    out.reserve(static_cast<qsizetype>(written) + 64);
    out.append("\x89PNG\r\n\x1a\n", 8);
    std::array<char, 13> header{};
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        header[at] = static_cast<char>(value >> 24);
        header[at + 1] = static_cast<char>(value >> 16);
        header[at + 2] = static_cast<char>(value >> 8);
        header[at + 3] = static_cast<char>(value);
    };
    put32(0, static_cast<std::uint32_t>(width));
    put32(4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    appendChunk(out, "IHDR", header.data(), header.size());
    appendChunk(out, "IDAT", reinterpret_cast<const char*>(compressed.data()), written);
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace coralith::PNGWriter
