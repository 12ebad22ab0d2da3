#include "document/editorial/ai_editorial_archive.h"

#include "base/sha256.h"
#include "platform/app_support.h"
#include "platform/file_system_error.h"
#include "platform/owner_only_files.h"
#include "platform/regular_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumora {

namespace {

QString standardized(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Moves a damaged state file out of the way of the next write, beside itself, so the
// conversation it may still hold is never replaced. Returns the new name, or none when the
// file could not be moved (then no write into that folder can succeed either).
std::optional<QString> setAside(const QString& path) {
    const QFileInfo info(path);
    const QString stem =
        info.completeBaseName() + QStringLiteral(".damaged-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString name = stem +
                             (attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt)) +
                             QStringLiteral(".json");
        const QString target = info.dir().filePath(name);
        if (QFileInfo::exists(target)) {
            continue;
        }
        // QFile::rename never replaces an existing file.
        return QFile::rename(path, target) ? std::optional(name) : std::nullopt;
    }
    return std::nullopt;
}

EditorialArchiveError damaged(const QString& path, const QString& problem) {
    if (const std::optional<QString> kept = setAside(path)) {
        return EditorialArchiveError(problem + QStringLiteral(" Ele foi guardado como ") + *kept +
                                     QStringLiteral("."));
    }
    return EditorialArchiveError(problem);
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
    // The platform's error text is already the user's sentence; the archive's callers tell
    // its failures apart by type.
    try {
        OwnerOnlyFiles::makeFolder(directory_);
        OwnerOnlyFiles::replace(fileURL(documentPath), *bytes);
    } catch (const FileSystemError& error) {
        throw EditorialArchiveError(error.localizedDescription());
    }
}

std::optional<AIEditorialState> AIEditorialArchive::read(const QString& documentPath) const {
    const QString path = fileURL(documentPath);
    if (RegularFile::status(path).type == RegularFile::Type::missing) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = RegularFile::read(path, 64 * 1024 * 1024);
    if (!bytes) {
        throw damaged(path,
                      QStringLiteral("O arquivo de observações editoriais não pôde ser lido."));
    }
    std::optional<AIEditorialState> state = AIEditorialState::decode(*bytes);
    if (!state) {
        throw damaged(path, QStringLiteral("O arquivo de observações editoriais não é válido."));
    }
    return state;
}

}  // namespace lumora
