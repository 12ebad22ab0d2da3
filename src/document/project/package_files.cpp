#include "document/project/package_files.h"

#include "platform/logging.h"
#include "platform/project_error.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace lumora::PackageFiles {

namespace {

const QString kUnsupported = QStringLiteral("há um item de tipo não suportado");

PackageEntry readMember(const QString& path) {
    const RegularFile::Status status = RegularFile::status(path);
    switch (status.type) {
        case RegularFile::Type::regular:
            return PackageEntry::file(path, status.size);
        case RegularFile::Type::directory: {
            PackageMembers members;
            const QDir dir(path);
            const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
            for (const QString& name : names) {
                members.emplace(name, readMember(path + QLatin1Char('/') + name));
            }
            return PackageEntry::directory(std::move(members));
        }
        case RegularFile::Type::missing:
            throw ProjectError::malformedPackage(QStringLiteral("o documento não é um pacote"));
        case RegularFile::Type::link:
        case RegularFile::Type::other:
            break;
    }
    throw ProjectError::malformedPackage(kUnsupported);
}

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
    }

  private:
    int fd_;
};

[[noreturn]] void fail(const QString& what, int error) {
    throw PackageWriteError(QStringLiteral("Não foi possível salvar o projeto: %1 (%2).")
                                .arg(what, QString::fromLocal8Bit(std::strerror(error))));
}

bool safeName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

void writeMembers(int dirFd, const PackageMembers& members, const QString& relative,
                  const StepHook& hook);

void writeFile(int dirFd, const QByteArray& name, const PackageEntry& entry,
               const QString& relative, const StepHook& hook) {
    if (hook) {
        hook("member");
    }
    const Fd out(::openat(dirFd, name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        fail(relative, errno);
    }
    if (const std::optional<QString> source = entry.filePath()) {
        const Fd in(RegularFile::openForReading(*source));
        if (in.get() < 0) {
            throw ProjectError::unreadableAsset(relative);
        }
        if (!RegularFile::copy(in.get(), out.get())) {
            fail(relative, errno);
        }
    } else {
        const std::optional<QByteArray> bytes = entry.bytes();
        const QByteArray data = bytes.value_or(QByteArray());
        qint64 done = 0;
        while (done < data.size()) {
            const ssize_t put = ::write(out.get(), data.constData() + done, data.size() - done);
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail(relative, errno);
            }
            done += put;
        }
    }
    if (::fsync(out.get()) != 0) {
        fail(relative, errno);
    }
}

void writeMembers(int dirFd, const PackageMembers& members, const QString& relative,
                  const StepHook& hook) {
    for (const auto& [name, entry] : members) {
        if (!safeName(name)) {
            throw ProjectError::unsafeAssetPath(relative + name);
        }
        const QByteArray encoded = QFile::encodeName(name);
        const QString memberPath = relative + name;
        if (entry.isDirectory()) {
            if (::mkdirat(dirFd, encoded.constData(), 0755) != 0) {
                fail(memberPath, errno);
            }
            const Fd sub(::openat(dirFd, encoded.constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.get() < 0) {
                fail(memberPath, errno);
            }
            writeMembers(sub.get(), entry.members(), memberPath + QLatin1Char('/'), hook);
            if (::fsync(sub.get()) != 0) {
                fail(memberPath, errno);
            }
        } else {
            writeFile(dirFd, encoded, entry, memberPath, hook);
        }
    }
}

// Removes a file or a whole tree without following any link.
void removeTree(int dirFd, const char* name) {
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(dirFd, name, 0);
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* item = ::readdir(dir)) {
        if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0) {
            continue;
        }
        removeTree(fd, item->d_name);
    }
    ::closedir(dir);
    ::unlinkat(dirFd, name, AT_REMOVEDIR);
}

QString randomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return QString::number(generator(), 36);
}

PackageEntry writtenTree(const PackageMembers& members, const QString& root) {
    PackageMembers written;
    for (const auto& [name, entry] : members) {
        const QString path = root + QLatin1Char('/') + name;
        if (entry.isDirectory()) {
            written.emplace(name, writtenTree(entry.members(), path));
        } else {
            written.emplace(name, PackageEntry::file(path, RegularFile::status(path).size));
        }
    }
    return PackageEntry::directory(std::move(written));
}

bool exists(int dirFd, const QByteArray& name) {
    struct stat info {};
    return ::fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Puts the new tree in place of whatever is at `name`: one exchange where the file system
// offers it, else a rename aside and back on failure. Afterwards `temporary` holds the old
// tree (or nothing).
void swapIn(int parentFd, const QByteArray& temporary, const QByteArray& name) {
    if (!exists(parentFd, name)) {
        if (::renameat2(parentFd, temporary.constData(), parentFd, name.constData(),
                        RENAME_NOREPLACE) == 0) {
            return;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EEXIST) {
            fail(QString::fromLocal8Bit(name), errno);
        }
        if (errno != EEXIST) {
            if (::renameat(parentFd, temporary.constData(), parentFd, name.constData()) != 0) {
                fail(QString::fromLocal8Bit(name), errno);
            }
            return;
        }
    }
    if (::renameat2(parentFd, temporary.constData(), parentFd, name.constData(), RENAME_EXCHANGE) ==
        0) {
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        fail(QString::fromLocal8Bit(name), errno);
    }
    const QByteArray aside = temporary + ".old";
    if (::renameat(parentFd, name.constData(), parentFd, aside.constData()) != 0) {
        fail(QString::fromLocal8Bit(name), errno);
    }
    if (::renameat(parentFd, temporary.constData(), parentFd, name.constData()) != 0) {
        const int error = errno;
        ::renameat(parentFd, aside.constData(), parentFd, name.constData());
        fail(QString::fromLocal8Bit(name), error);
    }
    ::renameat(parentFd, aside.constData(), parentFd, temporary.constData());
}

// A save in progress holds an exclusive lock on its hidden tree; a process killed mid-save
// drops it, which is how a leftover is told from a save still running.
bool heldByRunningSave(int dirFd, const char* entry) {
    const Fd fd(::openat(dirFd, entry, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return fd.get() >= 0 && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0;
}

// Removes the hidden trees that killed saves of the package `name` left beside it
// (".<name>.saving-*", with their ".old" asides), only while the package itself is in place.
void removeLeftovers(int parentFd, const QByteArray& name) {
    if (!exists(parentFd, name)) {
        return;
    }
    const QByteArray prefix = "." + name + ".saving-";
    std::vector<QByteArray> found;
    {
        const int fd = ::openat(parentFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (dir == nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            return;
        }
        while (const dirent* item = ::readdir(dir)) {
            const QByteArray entry(item->d_name);
            if (entry.size() > prefix.size() && entry.startsWith(prefix)) {
                found.push_back(entry);
            }
        }
        ::closedir(dir);
    }
    for (const QByteArray& entry : found) {
        if (!heldByRunningSave(parentFd, entry.constData())) {
            removeTree(parentFd, entry.constData());
        }
    }
}

}  // namespace

void removeSaveLeftovers(const QString& path) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!safeName(info.fileName())) {
        return;
    }
    const Fd parentFd(
        ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.get() >= 0) {
        removeLeftovers(parentFd.get(), QFile::encodeName(info.fileName()));
    }
}

PackageEntry read(const QString& path) {
    return readMember(path);
}

PackageEntry write(const PackageMembers& members, const QString& path, const StepHook& hook) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString parent = info.path();
    const QByteArray name = QFile::encodeName(info.fileName());
    if (!safeName(info.fileName())) {
        throw PackageWriteError(QStringLiteral("Não foi possível salvar o projeto: %1.").arg(path));
    }
    const Fd parentFd(
        ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.get() < 0) {
        fail(parent, errno);
    }
    removeLeftovers(parentFd.get(), name);
    QByteArray temporary;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = "." + name + ".saving-" + QFile::encodeName(randomSuffix());
        if (::mkdirat(parentFd.get(), temporary.constData(), 0755) == 0) {
            break;
        }
        if (errno != EEXIST || attempt == 15) {
            fail(parent, errno);
        }
    }
    // Held until the save ends, so another process's clean-up leaves this tree alone.
    const Fd lock(
        ::openat(parentFd.get(), temporary.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lock.get() >= 0) {
        ::flock(lock.get(), LOCK_EX);
    }
    try {
        {
            const Fd tree(::openat(parentFd.get(), temporary.constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (tree.get() < 0) {
                fail(parent, errno);
            }
            writeMembers(tree.get(), members, QString(), hook);
            if (hook) {
                hook("flush");
            }
            if (::fsync(tree.get()) != 0) {
                fail(path, errno);
            }
        }
        if (hook) {
            hook("swap");
        }
        swapIn(parentFd.get(), temporary, name);
    } catch (...) {
        removeTree(parentFd.get(), temporary.constData());
        throw;
    }
    ::fsync(parentFd.get());
    // The old tree now sits under the temporary name; losing it is no failure of the save.
    removeTree(parentFd.get(), temporary.constData());
    if (exists(parentFd.get(), temporary)) {
        LUMORA_LOG(Warning, "PackageFiles") << "old package tree left behind";
    }
    return writtenTree(members, info.absoluteFilePath());
}

}  // namespace lumora::PackageFiles
