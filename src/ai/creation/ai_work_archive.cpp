#include "ai/creation/ai_work_archive.h"

#include "platform/owner_only_files.h"
#include "platform/file_system_error.h"
#include "platform/regular_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace lumora {

namespace {

// Far above anything the request limits allow a work to hold; a guard, not a rule.
constexpr qint64 kMostBytesOfAFile = 256LL * 1024 * 1024;
constexpr int kMostRecoveryNames = 1000;

QByteArray encoded(const AIJSON::Value& value) {
    const std::optional<QByteArray> bytes = AIJSON::encode(value);
    if (!bytes) {
        throw FileSystemError(
            QStringLiteral("O trabalho contém um número inválido e não foi gravado."));
    }
    return *bytes;
}

// Entry names in the order the file system lists them, hidden ones included.
QStringList entryNames(const QString& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(folder).constData()),
                                            &::closedir);
    if (!dir) {
        throw FileSystemError(QStringLiteral("Não foi possível listar a pasta %1: %2.")
                                  .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    }
    QStringList names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != u"." && name != u"..") {
            names.append(name);
        }
        errno = 0;
    }
    if (errno != 0) {
        throw FileSystemError(QStringLiteral("Não foi possível listar a pasta %1: %2.")
                                  .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    }
    return names;
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

}  // namespace

AIWorkArchive::AIWorkArchive() : AIWorkArchive(defaultLocation()) {}

AIWorkArchive::AIWorkArchive(QString workFilePath) : url_(std::move(workFilePath)) {}

QString AIWorkArchive::defaultLocation() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Lumora/Assistance/current-work.json");
}

bool AIWorkArchive::isDraftId(const QString& id) {
    if (id.size() != 36) {
        return false;
    }
    for (qsizetype i = 0; i < id.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? id[i] != u'-' : !isHexDigit(id[i])) {
            return false;
        }
    }
    return true;
}

QString AIWorkArchive::folder() const {
    return QFileInfo(url_).absolutePath();
}

QString AIWorkArchive::draftsFolder() const {
    return folder() + QStringLiteral("/drafts");
}

QString AIWorkArchive::draftPath(const QString& id) const {
    return draftsFolder() + u'/' + id + QStringLiteral(".json");
}

void AIWorkArchive::write(const AIWork& work) const {
    const QByteArray bytes = encoded(work.json());
    OwnerOnlyFiles::makeFolder(folder());
    keepUnreadableWork();
    OwnerOnlyFiles::replace(url_, bytes);
}

void AIWorkArchive::keepUnreadableWork() const {
    if (RegularFile::status(url_).type == RegularFile::Type::missing) {
        return;
    }
    const std::optional<QByteArray> bytes = RegularFile::read(url_, kMostBytesOfAFile);
    if (!bytes) {
        // Replacing what cannot even be copied would lose it for good.
        throw FileSystemError(
            QStringLiteral("O arquivo de trabalho %1 não pôde ser lido para ser guardado antes "
                           "de ser substituído.")
                .arg(url_));
    }
    try {
        AIWork::decode(*bytes);
        return;
    } catch (const AIRecordDecodingError&) {
    }
    const QString stem =
        folder() + u'/' + QFileInfo(url_).completeBaseName() + QStringLiteral(".unreadable-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int attempt = 1; attempt <= kMostRecoveryNames; ++attempt) {
        const QString suffix = attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt);
        if (OwnerOnlyFiles::createNew(stem + suffix + QStringLiteral(".json"), *bytes)) {
            return;
        }
    }
    throw FileSystemError(
        QStringLiteral("Não foi possível guardar o arquivo de trabalho ilegível %1.").arg(url_));
}

void AIWorkArchive::clear() const {
    OwnerOnlyFiles::remove(url_);
}

QString AIWorkArchive::saveDraft(const AIWork& work) const {
    AIWorkDraft draft;
    draft.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    draft.savedAt = static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    draft.work = work;
    const QByteArray bytes = encoded(draft.json());
    OwnerOnlyFiles::makeFolder(draftsFolder());
    OwnerOnlyFiles::replace(draftPath(draft.id), bytes);
    return draft.id;
}

std::vector<AIDraftSummary> AIWorkArchive::listDrafts() const {
    const QString drafts = draftsFolder();
    if (RegularFile::status(drafts).type == RegularFile::Type::missing) {
        return {};
    }
    std::vector<AIDraftSummary> summaries;
    for (const QString& name : entryNames(drafts)) {
        if (!name.endsWith(QStringLiteral(".json")) || name.size() <= 5) {
            continue;
        }
        const std::optional<QByteArray> bytes =
            RegularFile::read(drafts + u'/' + name, kMostBytesOfAFile);
        if (!bytes) {
            continue;
        }
        try {
            const AIWorkDraft draft = AIWorkDraft::decode(*bytes);
            // The id names the file that resuming and deleting address: a draft that does
            // not name its own file is never offered.
            if (isDraftId(draft.id) && draft.id + QStringLiteral(".json") == name) {
                summaries.push_back(AIDraftSummary::of(draft));
            }
        } catch (const AIRecordDecodingError&) {
        }
    }
    std::stable_sort(
        summaries.begin(), summaries.end(),
        [](const AIDraftSummary& a, const AIDraftSummary& b) { return a.savedAt > b.savedAt; });
    return summaries;
}

std::optional<AIWorkDraft> AIWorkArchive::draft(const QString& id) const {
    if (!isDraftId(id)) {
        return std::nullopt;
    }
    const QString path = draftPath(id);
    if (RegularFile::status(path).type == RegularFile::Type::missing) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = RegularFile::read(path, kMostBytesOfAFile);
    if (!bytes) {
        throw FileSystemError(QStringLiteral("O rascunho %1 não pôde ser lido.").arg(path));
    }
    AIWorkDraft draft = AIWorkDraft::decode(*bytes);
    if (draft.id != id) {
        throw AIRecordDecodingError("the draft's id does not name its file");
    }
    return draft;
}

void AIWorkArchive::deleteDraft(const QString& id) const {
    if (isDraftId(id)) {
        OwnerOnlyFiles::remove(draftPath(id));
    }
}

}  // namespace lumora
