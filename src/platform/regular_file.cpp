#include "platform/regular_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lumora::RegularFile {

namespace {

std::optional<QByteArray> readUpTo(const QString& path, qint64 limit, bool failWhenLarger) {
    const Descriptor fd(openForReading(path));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return std::nullopt;
    }
    if (limit >= 0 && info.st_size > limit && failWhenLarger) {
        return std::nullopt;
    }
    const qint64 wanted = limit >= 0 ? std::min<qint64>(info.st_size, limit) : info.st_size;
    QByteArray bytes;
    bytes.resize(wanted);
    qint64 done = 0;
    while (done < wanted) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, wanted - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            break;  // the file shrank meanwhile
        }
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

qint64 size(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? qint64(info.st_size) : -1;
}

bool readExactly(int fd, char* into, qint64 count) {
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, into + done, static_cast<size_t>(count - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += got;
    }
    return true;
}

Status status(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    Status result;
    result.size = info.st_size;
    if (S_ISREG(info.st_mode)) {
        result.type = Type::regular;
    } else if (S_ISDIR(info.st_mode)) {
        result.type = Type::directory;
    } else if (S_ISLNK(info.st_mode)) {
        result.type = Type::link;
    } else {
        result.type = Type::other;
    }
    return result;
}

int openForReading(const QString& path, FinalLink link) {
    // O_NONBLOCK keeps a FIFO from blocking the open; fstat then refuses it.
    const int noFollow = link == FinalLink::refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | noFollow | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

std::optional<QByteArray> read(const QString& path, qint64 limit) {
    return readUpTo(path, limit, true);
}

std::optional<QByteArray> head(const QString& path, qint64 count) {
    return readUpTo(path, count, false);
}

bool copy(int from, int to) {
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0) {
            return true;
        }
        if (copied > 0) {
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
            break;  // no kernel-side copy here: copy through a buffer
        }
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = ::write(to, buffer + done, got - done);
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += put;
        }
    }
}

}  // namespace lumora::RegularFile
