#include "coralith/render/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QRgb>

#include <zlib.h>

#include "coralith/render/band_threads.h"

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

// One row of straight (not premultiplied) RGBA. Most pixels of a diagram are either
// fully covered or empty, which need no division.
void straightRow(const QRgb* pixels, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const QRgb premultiplied = pixels[x];
        const unsigned alpha = qAlpha(premultiplied);
        const QRgb pixel =
            alpha == 255 || alpha == 0 ? premultiplied : qUnpremultiply(premultiplied);
        out[4 * x] = static_cast<std::uint8_t>(qRed(pixel));
        out[4 * x + 1] = static_cast<std::uint8_t>(qGreen(pixel));
        out[4 * x + 2] = static_cast<std::uint8_t>(qBlue(pixel));
        out[4 * x + 3] = static_cast<std::uint8_t>(alpha);
    }
}

// The rows from `first` to `end` (exclusive) filtered and deflated as one piece of a
// stream cut into pieces: raw deflate data ending on a byte boundary (the last piece ends
// the stream), with the Adler-32 of the filtered bytes it holds.
struct DeflatedRows {
    std::vector<std::uint8_t> bytes;
    uLong adler = 1;
    std::size_t inputSize = 0;
    uLong crc = 0;  // of `bytes`, for the chunk's CRC
    bool ok = false;
};

DeflatedRows deflateRows(const QImage& source, int first, int end, bool last) {
    DeflatedRows piece;
    const int width = source.width();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    z_stream stream{};
    // Raw deflate (negative window bits): the zlib header and checksum are written once
    // around all pieces.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
        return piece;
    }
    piece.bytes.resize(deflateBound(&stream, (rowBytes + 1) * static_cast<uLong>(end - first) / 8) +
                       4096);
    std::size_t written = 0;
    const auto feed = [&](const std::uint8_t* data, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        while (true) {
            if (piece.bytes.size() - written < 65536) {
                piece.bytes.resize(piece.bytes.size() * 2 + 65536);
            }
            stream.next_out = piece.bytes.data() + written;
            stream.avail_out = static_cast<uInt>(piece.bytes.size() - written);
            const int status = deflate(&stream, flush);
            written = piece.bytes.size() - stream.avail_out;
            if (status == Z_STREAM_ERROR) {
                return false;
            }
            if (flush == Z_FINISH ? status == Z_STREAM_END
                                  : stream.avail_in == 0 && stream.avail_out != 0) {
                return true;
            }
        }
    };

    // A row equal to the one above (most of a diagram's empty space) is all zeros under
    // the Up filter: it is compared in its premultiplied form, not converted, and its
    // checksum is joined arithmetically.
    std::vector<std::uint8_t> current(rowBytes), filtered(rowBytes + 1);
    std::vector<std::uint8_t> upRow(rowBytes + 1, 0);
    upRow[0] = kFilterUp;
    const uLong upRowAdler = adler32(1, upRow.data(), static_cast<uInt>(upRow.size()));
    bool ok = true;
    for (int y = first; y < end && ok; ++y) {
        const uchar* const row = source.constScanLine(y);
        if (y > 0 && std::memcmp(source.constScanLine(y - 1), row, rowBytes) == 0) {
            piece.adler =
                adler32_combine(piece.adler, upRowAdler, static_cast<z_off_t>(upRow.size()));
            ok = feed(upRow.data(), upRow.size(), Z_NO_FLUSH);
        } else {
            straightRow(reinterpret_cast<const QRgb*>(row), width, current.data());
            filtered[0] = kFilterSub;
            for (std::size_t i = 0; i < rowBytes; ++i) {
                filtered[i + 1] =
                    static_cast<std::uint8_t>(current[i] - (i >= 4 ? current[i - 4] : 0));
            }
            piece.adler = adler32(piece.adler, filtered.data(), static_cast<uInt>(filtered.size()));
            ok = feed(filtered.data(), filtered.size(), Z_NO_FLUSH);
        }
        piece.inputSize += rowBytes + 1;
    }
    // A sync flush ends the piece on a byte boundary without ending the stream, so the
    // next piece's blocks follow it directly.
    ok = ok && feed(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&stream);
    piece.bytes.resize(written);
    piece.crc = crc32(0, piece.bytes.data(), static_cast<uInt>(written));
    piece.ok = ok;
    return piece;
}

// A piece holds at least this many rows and pixels: a smaller one costs more in its
// compressor's set-up than it saves.
constexpr int kLeastRowsPerPiece = 64;
constexpr qint64 kLeastPixelsPerPiece = 256 * 1024;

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

    // The rows are deflated in pieces at once; the pieces join into one zlib stream.
    const qint64 byArea = qint64(width) * height / kLeastPixelsPerPiece;
    const int pieces =
        std::clamp(static_cast<int>(std::min<qint64>(height / kLeastRowsPerPiece, byArea)), 1,
                   BandThreads::parallelism());
    const int rowsPerPiece = (height + pieces - 1) / pieces;
    std::vector<DeflatedRows> deflated(static_cast<std::size_t>(pieces));
    BandThreads::run(pieces, [&](int index) {
        const int first = index * rowsPerPiece;
        const int end = std::min(height, first + rowsPerPiece);
        deflated[static_cast<std::size_t>(index)] =
            deflateRows(source, std::min(first, end), end, index == pieces - 1);
    });
    std::size_t total = 0;
    for (const DeflatedRows& piece : deflated) {
        if (!piece.ok) {
            return std::nullopt;
        }
        total += piece.bytes.size();
    }
    // The zlib stream around the pieces: a header, the pieces, the Adler-32 of all the
    // filtered rows. The chunk's CRC joins the pieces' own, so each byte is copied once.
    const char zlibHeader[] = {0x78, 0x01};  // deflate, 32 KiB window, fastest level
    uLong adler = 1;
    uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4),
                      reinterpret_cast<const Bytef*>(zlibHeader), 2);
    for (const DeflatedRows& piece : deflated) {
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.inputSize));
        crc = crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.bytes.size()));
    }
    char adlerBytes[4];
    for (int i = 0; i < 4; ++i) {
        adlerBytes[i] = static_cast<char>(adler >> (24 - 8 * i));
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(adlerBytes), 4);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(total) + 128);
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
    appendUint32(out, static_cast<std::uint32_t>(total + 6));
    out.append("IDAT", 4);
    out.append(zlibHeader, 2);
    for (const DeflatedRows& piece : deflated) {
        out.append(reinterpret_cast<const char*>(piece.bytes.data()),
                   static_cast<qsizetype>(piece.bytes.size()));
    }
    out.append(adlerBytes, 4);
    appendUint32(out, static_cast<std::uint32_t>(crc));
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace coralith::PNGWriter
