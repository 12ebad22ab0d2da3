#include "document/file/document_content_type.h"
#include "platform/package_member_names.h"
#include "platform/package_path.h"

#include "document/project/lumora_project.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace lumora::DocumentContentTypes {

QString identifier(DocumentContentType type) {
    switch (type) {
        case DocumentContentType::lumoraProject:
            return lumoraProjectIdentifier;
        case DocumentContentType::deckMarkdown:
            return QStringLiteral("text/markdown");
        case DocumentContentType::plainText:
            return QStringLiteral("text/plain");
        case DocumentContentType::presentationDeck:
            return QStringLiteral(
                "application/vnd.openxmlformats-officedocument.presentationml.presentation");
        case DocumentContentType::openDocumentPresentation:
            return QStringLiteral("application/vnd.oasis.opendocument.presentation");
    }
    return {};
}

bool isReadable(DocumentContentType type) {
    return type == DocumentContentType::lumoraProject ||
           type == DocumentContentType::deckMarkdown || type == DocumentContentType::plainText;
}

bool isWritable(DocumentContentType type) {
    return type == DocumentContentType::lumoraProject;
}

std::optional<DocumentContentType> contentType(const QString& path) {
    const QMimeDatabase database;
    const QFileInfo info(path);
    if (info.isDir()) {
        const QString name = info.fileName();
        bool named = namesPackage(name);
        for (const QMimeType& type : database.mimeTypesForFileName(name)) {
            named = named || type.name() == lumoraProjectMimeName;
        }
        const QDir folder(path);
        const bool holdsPackage =
            QFileInfo(folder.filePath(PackageMemberNames::presentation)).isFile() &&
            QFileInfo(folder.filePath(PackageMemberNames::configuration)).isFile();
        return named || holdsPackage ? std::optional(DocumentContentType::lumoraProject)
                                     : std::nullopt;
    }
    if (!info.isFile()) {
        return std::nullopt;
    }
    const QMimeType type = database.mimeTypeForFile(path);
    if (type.inherits(identifier(DocumentContentType::deckMarkdown))) {
        return DocumentContentType::deckMarkdown;
    }
    if (type.inherits(identifier(DocumentContentType::plainText))) {
        return DocumentContentType::plainText;
    }
    return std::nullopt;
}

}  // namespace lumora::DocumentContentTypes
