// A small reader of ZIP packages (PPTX, ODP): the whole file in memory, the central
// directory indexed once, members returned by exact name, stored or DEFLATE-compressed.
// Nothing is ever extracted to disk: member names are lookup keys only. Every size and
// offset is checked against the file before it is used, and refusals are AIError
// sentences about the package the user chose.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace lumora {

class ZipArchive {
  public:
    static constexpr qint64 kMaxArchiveBytes = 20'000'000;
    static constexpr int kMaxEntries = 4'096;
    static constexpr qint64 kMaxMemberBytes = 12'000'000;
    // All members read from one package together, so a package cannot name one large
    // member many times over.
    static constexpr qint64 kMaxInflatedBytes = 200'000'000;

    // Reads the file and indexes its central directory. Throws AIError.
    static ZipArchive open(const QString& path);
    // The same over bytes already in memory.
    explicit ZipArchive(QByteArray bytes);

    // The member's bytes, or no result when no member has exactly that name. Throws
    // AIError for a member that is too large, out of bounds, compressed otherwise than
    // stored or DEFLATE, or that does not inflate to exactly its declared size.
    std::optional<QByteArray> part(const QString& name);
    // The member names, in no particular order.
    QStringList names() const { return entries_.keys(); }
    bool isEmpty() const { return entries_.isEmpty(); }

  private:
    struct Entry {
        std::int64_t localHeader = 0;
        std::int64_t compressedSize = 0;
        std::int64_t uncompressedSize = 0;
        std::int64_t method = 0;
    };

    // The unsigned little-endian integer of `size` bytes at `offset`, or -1 when the range
    // does not lie wholly inside the bytes.
    std::int64_t value(std::int64_t offset, int size) const;
    QByteArray inflate(const char* data, std::int64_t size, std::int64_t declared) const;

    QByteArray bytes_;
    QHash<QString, Entry> entries_;
    qint64 inflated_ = 0;
};

}  // namespace lumora
