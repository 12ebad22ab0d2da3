#include "document/editorial/ai_editorial_archive.h"

#include "base/sha256.h"
#include "platform/regular_file.h"
#include "platform/app_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace lumora {

namespace {

QString standardized(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Creates the folder and any missing parent, each with owner-only permissions.
void makeFolder(const QString& folder) {
    const QStringList parts = QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
            throw EditorialArchiveError(
                QStringLiteral("Não foi possível criar a pasta %1: %2.")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        }
    }
    if (!QFileInfo(folder).isDir()) {
        throw EditorialArchiveError(QStringLiteral("%1 não é uma pasta.").arg(folder));
    }
}

}  // namespace

AIEditorialArchive::AIEditorialArchive(std::optional<QString> directory)
    : directory_(directory ? *directory
                           : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/Lumora/Editorial")) {}

QString AIEditorialArchive::fileURL(const QString& documentPath) const {
    const std::string digest = base::sha256Hex(standardized(documentPath).toUtf8().toStdString());
    return directory_ + QLatin1Char('/') + QString::fromStdString(digest) + QStringLiteral(".json");
}

void AIEditorialArchive::write(const AIEditorialState& state, const QString& documentPath) const {
    // Encoded before anything is opened, so a state that cannot be written leaves the old
    // file as it was.
    const std::optional<QByteArray> bytes = state.encoded();
    if (!bytes) {
        throw EditorialArchiveError(
            QStringLiteral("O estado editorial contém um número inválido e não foi salvo."));
    }
    makeFolder(directory_);
    const QString path = fileURL(documentPath);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw EditorialArchiveError(file.errorString());
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(*bytes);
    if (!file.commit()) {
        throw EditorialArchiveError(file.errorString());
    }
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw EditorialArchiveError(
            QStringLiteral("Não foi possível proteger o arquivo %1.").arg(path));
    }
}

std::optional<AIEditorialState> AIEditorialArchive::read(const QString& documentPath) const {
    const QString path = fileURL(documentPath);
    if (RegularFile::status(path).type == RegularFile::Type::missing) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = RegularFile::read(path, 64 * 1024 * 1024);
    if (!bytes) {
        throw EditorialArchiveError(
            QStringLiteral("O arquivo de observações editoriais não pôde ser lido."));
    }
    std::optional<AIEditorialState> state = AIEditorialState::decode(*bytes);
    if (!state) {
        throw EditorialArchiveError(
            QStringLiteral("O arquivo de observações editoriais não é válido."));
    }
    return state;
}

}  // namespace lumora
