// Builds ZIP packages in memory for the reader's tests, with every field the reader checks
// open to tampering.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora::testing {

struct ZipMember {
    QByteArray name;
    QByteArray data;
    int method = 8;
    // Central-directory sizes as written; by default the true ones.
    std::optional<std::uint32_t> uncompressedSize;
    std::optional<std::uint32_t> compressedSize;
    std::optional<std::uint32_t> localHeader;
    QByteArray localExtra;
    // Data stored as given, not compressed (for methods the builder cannot write).
    bool raw = false;
};

inline QByteArray rawDeflate(const QByteArray& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline void put(QByteArray& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.append(char((value >> (8 * i)) & 0xFF));
    }
}

struct ZipOptions {
    QByteArray comment;
    std::optional<std::uint16_t> entryCount;
};

inline QByteArray buildZip(const std::vector<ZipMember>& members, const ZipOptions& options = {}) {
    QByteArray out;
    QByteArray directory;
    for (const ZipMember& member : members) {
        const QByteArray stored =
            member.raw || member.method != 8 ? member.data : rawDeflate(member.data);
        const std::uint32_t offset = std::uint32_t(out.size());
        put(out, 0x04034b50, 4);
        put(out, 20, 2);
        put(out, 0, 2);
        put(out, std::uint32_t(member.method), 2);
        put(out, 0, 4);  // time, date
        put(out, 0, 4);  // CRC (never checked)
        put(out, 0, 4);  // sizes left to the central directory, as with data descriptors
        put(out, 0, 4);
        put(out, std::uint32_t(member.name.size()), 2);
        put(out, std::uint32_t(member.localExtra.size()), 2);
        out += member.name + member.localExtra + stored;

        put(directory, 0x02014b50, 4);
        put(directory, 20, 2);
        put(directory, 20, 2);
        put(directory, 0, 2);
        put(directory, std::uint32_t(member.method), 2);
        put(directory, 0, 4);
        put(directory, 0, 4);
        put(directory, member.compressedSize.value_or(std::uint32_t(stored.size())), 4);
        put(directory, member.uncompressedSize.value_or(std::uint32_t(member.data.size())), 4);
        put(directory, std::uint32_t(member.name.size()), 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 4);
        put(directory, member.localHeader.value_or(offset), 4);
        directory += member.name;
    }
    const std::uint32_t directoryOffset = std::uint32_t(out.size());
    out += directory;
    put(out, 0x06054b50, 4);
    put(out, 0, 4);
    const std::uint16_t count = options.entryCount.value_or(std::uint16_t(members.size()));
    put(out, count, 2);
    put(out, count, 2);
    put(out, std::uint32_t(directory.size()), 4);
    put(out, directoryOffset, 4);
    put(out, std::uint32_t(options.comment.size()), 2);
    out += options.comment;
    return out;
}

inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

}  // namespace lumora::testing
