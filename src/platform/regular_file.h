// Reading outside files without being led astray: only regular files are opened, a final
// link is followed only where the caller allows it, devices, FIFOs and sockets are never
// opened (so a read cannot hang), and a size cap is checked before anything is read.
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

// Whether a path whose last component is a symbolic link is opened through it. Files of a
// package never are; media a user points a deck at may be.
enum class FinalLink { refuse, follow };

// Opens a regular file for reading (O_NONBLOCK, checked by fstat); -1 for anything else.
// The caller closes the descriptor.
int openForReading(const QString& path, FinalLink link = FinalLink::refuse);

// Owns an open descriptor and closes it.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The size of an open file; -1 when it cannot be read.
qint64 size(int fd);

// Reads exactly `count` bytes; false on an error or when the file ends first.
bool readExactly(int fd, char* into, qint64 count);

// The whole file, when it is a regular file of at most `limit` bytes (no limit when
// negative); none otherwise or when reading fails.
std::optional<QByteArray> read(const QString& path, qint64 limit = -1);

// Up to `count` bytes from the start of a regular file; none when it is no regular file.
std::optional<QByteArray> head(const QString& path, qint64 count);

// Copies everything from one descriptor to another, kernel-side when the system can.
// Returns false on any failure.
bool copy(int from, int to);

}  // namespace lumora::RegularFile
