#include "platform/owner_only_files.h"

#include "platform/file_system_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumora::OwnerOnlyFiles {

namespace {

constexpr auto kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString reason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

[[noreturn]] void fail(const QString& what, const QString& path, const QString& why) {
    throw FileSystemError(QStringLiteral("Não foi possível %1 %2: %3.").arg(what, path, why));
}

}  // namespace

void makeFolder(const QString& folder) {
    const QStringList parts = QDir::cleanPath(folder).split(u'/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += u'/' + part;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
            fail(QStringLiteral("criar a pasta"), path, reason());
        }
    }
    if (!QFileInfo(folder).isDir()) {
        throw FileSystemError(QStringLiteral("%1 não é uma pasta.").arg(folder));
    }
}

void replace(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("gravar"), path, file.errorString());
    }
    // The temporary file is owner-only from the start, so the content is never exposed.
    file.setPermissions(kOwnerReadWrite);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        fail(QStringLiteral("gravar"), path, file.errorString());
    }
    if (::chmod(QFile::encodeName(path).constData(), 0600) != 0) {
        fail(QStringLiteral("proteger"), path, reason());
    }
}

bool createNew(const QString& path, const QByteArray& bytes) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) {
            return false;
        }
        fail(QStringLiteral("gravar"), path, reason());
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            const QString why = reason();
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            fail(QStringLiteral("gravar"), path, why);
        }
        written += count;
    }
    const bool synced = ::fsync(fd) == 0;
    const QString syncReason = synced ? QString() : reason();
    if (!synced || ::close(fd) != 0) {
        const QString why = synced ? reason() : syncReason;
        ::unlink(QFile::encodeName(path).constData());
        fail(QStringLiteral("gravar"), path, why);
    }
    // The creation mode is narrowed by the umask only, never widened; make it exact.
    ::chmod(QFile::encodeName(path).constData(), 0600);
    return true;
}

bool remove(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    fail(QStringLiteral("remover"), path, reason());
}

}  // namespace lumora::OwnerOnlyFiles
