#include "export/markdown/file_placement.h"

#include "export/markdown/markdown_export_error.h"
#include "platform/resolved_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <cstdio>

namespace lumora::FilePlacement {
namespace {

QString shown(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

bool sameFile(const QString& a, const QString& b) {
    if (resolvedPath(a) == resolvedPath(b)) {
        return true;
    }
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool sameContents(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size()) {
        return false;
    }
    constexpr qint64 chunk = 1 << 16;
    while (!first.atEnd()) {
        if (first.read(chunk) != second.read(chunk)) {
            return false;
        }
    }
    return true;
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        throw MarkdownExportError(
            QStringLiteral("Não foi possível criar a pasta “%1”.").arg(shown(path)));
    }
}

void writeBytes(const QString& destination, const QByteArray& bytes) {
    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw MarkdownExportError(QStringLiteral("Não foi possível gravar “%1”: %2")
                                      .arg(shown(destination), file.errorString()));
    }
}

void copyFile(const QString& source, const QString& destination) {
    if (QFileInfo::exists(destination) && sameFile(source, destination)) {
        return;
    }
    const auto failed = [&] {
        return MarkdownExportError(QStringLiteral("Não foi possível copiar “%1” para “%2”.")
                                       .arg(shown(source), shown(destination)));
    };
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        throw failed();
    }
    // QSaveFile writes a temporary sibling and renames it over the destination on commit.
    QSaveFile output(destination);
    if (!output.open(QIODevice::WriteOnly)) {
        throw failed();
    }
    constexpr qint64 chunk = 1 << 20;
    while (!input.atEnd()) {
        const QByteArray bytes = input.read(chunk);
        if (bytes.isEmpty() && input.error() != QFileDevice::NoError) {
            output.cancelWriting();
            throw failed();
        }
        if (output.write(bytes) != bytes.size()) {
            output.cancelWriting();
            throw failed();
        }
    }
    if (!output.commit()) {
        throw failed();
    }
}

}  // namespace lumora::FilePlacement
