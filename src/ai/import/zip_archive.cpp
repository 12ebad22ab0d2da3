#include "ai/import/zip_archive.h"

#include "platform/ai_error.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace lumora {

namespace {

constexpr std::int64_t kEndSignature = 0x06054b50;
constexpr std::int64_t kCentralSignature = 0x02014b50;
constexpr std::int64_t kLocalSignature = 0x04034b50;
constexpr std::int64_t kZip64Marker = 0xFFFFFFFF;

[[noreturn]] void invalid() {
    throw AIError(QStringLiteral("Este arquivo não é um pacote válido."));
}

[[noreturn]] void unreadable() {
    throw AIError(
        QStringLiteral("Não foi possível ler o arquivo. Confira se ele não está "
                       "corrompido."));
}

[[noreturn]] void tooLarge() {
    throw AIError(QStringLiteral("Uma parte do arquivo é grande demais para o piloto."));
}

}  // namespace

ZipArchive ZipArchive::open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable();
    }
    return ZipArchive(file.read(kMaxArchiveBytes + 1));
}

ZipArchive::ZipArchive(QByteArray bytes) : bytes_(std::move(bytes)) {
    const std::int64_t size = bytes_.size();
    if (size < 23 || size > kMaxArchiveBytes) {
        unreadable();
    }
    // The end record nearest the end wins; an archive comment can hide another before it.
    std::int64_t end = -1;
    const std::int64_t lowest = std::max<std::int64_t>(0, size - 22 - 65'535);
    for (std::int64_t offset = size - 22; offset >= lowest; --offset) {
        if (value(offset, 4) == kEndSignature) {
            end = offset;
            break;
        }
    }
    if (end < 0) {
        invalid();
    }
    const std::int64_t count = value(end + 10, 2);
    const std::int64_t directorySize = value(end + 12, 4);
    const std::int64_t directoryOffset = value(end + 16, 4);
    if (count > kMaxEntries || directoryOffset + directorySize > size) {
        invalid();
    }
    std::int64_t record = directoryOffset;
    for (std::int64_t index = 0; index < count; ++index) {
        if (record + 46 > size || value(record, 4) != kCentralSignature) {
            invalid();
        }
        Entry entry;
        entry.method = value(record + 10, 2);
        entry.compressedSize = value(record + 20, 4);
        entry.uncompressedSize = value(record + 24, 4);
        const std::int64_t nameLength = value(record + 28, 2);
        const std::int64_t extraLength = value(record + 30, 2);
        const std::int64_t commentLength = value(record + 32, 2);
        entry.localHeader = value(record + 42, 4);
        if (record + 46 + nameLength > size) {
            invalid();
        }
        if (entry.compressedSize == kZip64Marker || entry.uncompressedSize == kZip64Marker ||
            entry.localHeader == kZip64Marker) {
            throw AIError(
                QStringLiteral("O piloto ainda não lê pacotes no formato Zip64. Salve "
                               "a apresentação novamente em um arquivo menor."));
        }
        // Invalid UTF-8 becomes U+FFFD, whatever the language-encoding flag says.
        const QString name =
            QString::fromUtf8(bytes_.constData() + record + 46, qsizetype(nameLength));
        entries_.insert(name, entry);
        record += 46 + nameLength + extraLength + commentLength;
    }
}

std::int64_t ZipArchive::value(std::int64_t offset, int size) const {
    if (offset < 0 || offset > bytes_.size() - size) {
        return -1;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.constData()) + offset;
    std::int64_t result = 0;
    for (int i = size - 1; i >= 0; --i) {
        result = (result << 8) | data[i];
    }
    return result;
}

std::optional<QByteArray> ZipArchive::part(const QString& name) {
    const auto found = entries_.constFind(name);
    if (found == entries_.constEnd()) {
        return std::nullopt;
    }
    const Entry& entry = *found;
    if (entry.uncompressedSize > kMaxMemberBytes ||
        inflated_ + entry.uncompressedSize > kMaxInflatedBytes) {
        tooLarge();
    }
    if (entry.localHeader + 30 > bytes_.size() || value(entry.localHeader, 4) != kLocalSignature) {
        invalid();
    }
    const std::int64_t start = entry.localHeader + 30 + value(entry.localHeader + 26, 2) +
                               value(entry.localHeader + 28, 2);
    const std::int64_t end = start + entry.compressedSize;
    if (end > bytes_.size()) {
        invalid();
    }
    if (entry.uncompressedSize == 0) {
        return QByteArray();
    }
    if (entry.compressedSize == 0) {
        invalid();
    }
    const char* data = bytes_.constData() + start;
    if (entry.method == 8) {
        QByteArray result = inflate(data, entry.compressedSize, entry.uncompressedSize);
        inflated_ += result.size();
        return result;
    }
    if (entry.method == 0) {
        if (entry.compressedSize != entry.uncompressedSize) {
            invalid();
        }
        inflated_ += entry.uncompressedSize;
        return QByteArray(data, qsizetype(entry.compressedSize));
    }
    throw AIError(
        QStringLiteral("O piloto lê apenas pacotes comprimidos com deflate. Salve a "
                       "apresentação novamente."));
}

QByteArray ZipArchive::inflate(const char* data, std::int64_t size, std::int64_t declared) const {
    const auto corrupt = [] {
        return AIError(
            QStringLiteral("Não foi possível descompactar o arquivo. Confira se ele "
                           "não está corrompido."));
    };
    QByteArray output(qsizetype(declared), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) {
        throw corrupt();
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = uInt(size);
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = uInt(declared);
    const int status = ::inflate(&stream, Z_FINISH);
    const std::int64_t produced = std::int64_t(stream.total_out);
    inflateEnd(&stream);
    // The stream must end exactly at the declared size: a stream that would go on (it
    // fills the buffer without reaching its end) or that stops short is corrupt.
    if (status != Z_STREAM_END || produced != declared) {
        throw corrupt();
    }
    return output;
}

}  // namespace lumora
