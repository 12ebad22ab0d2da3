// Reading outside files without being led astray: only regular files are opened, links are
// never followed, devices, FIFOs and sockets are never opened (so a read cannot hang), and
// a size cap is checked before anything is read.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumora::RegularFile {

// What is at a path, seen without following a final link.
enum class Type { missing, regular, directory, link, other };

struct Status {
    Type type = Type::missing;
    qint64 size = 0;
    bool operator==(const Status&) const = default;
};

Status status(const QString& path);

// Opens a regular file for reading (O_NOFOLLOW, O_NONBLOCK checked by fstat); -1 for
// anything else. The caller closes the descriptor.
int openForReading(const QString& path);

// The whole file, when it is a regular file of at most `limit` bytes (no limit when
// negative); none otherwise or when reading fails.
std::optional<QByteArray> read(const QString& path, qint64 limit = -1);

// Up to `count` bytes from the start of a regular file; none when it is no regular file.
std::optional<QByteArray> head(const QString& path, qint64 count);

// Copies everything from one descriptor to another, kernel-side when the system can.
// Returns false on any failure.
bool copy(int from, int to);

}  // namespace lumora::RegularFile
