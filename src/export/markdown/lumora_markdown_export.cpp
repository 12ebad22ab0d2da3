#include "export/markdown/lumora_markdown_export.h"

#include "export/markdown/file_placement.h"
#include "export/markdown/markdown_export_error.h"
#include "platform/resolved_path.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace lumora {
namespace {

QString description(LumoraMarkdownExportError::Case errorCase, const QString& path) {
    using Case = LumoraMarkdownExportError::Case;
    switch (errorCase) {
        case Case::missingSourceDirectory:
            return QStringLiteral("Salve a apresentação antes de exportar a mídia local “%1”.")
                .arg(path);
        case Case::invalidLocalPath:
            return QStringLiteral("A mídia local “%1” aponta para fora da pasta da apresentação.")
                .arg(path);
        case Case::missingAsset:
            return QStringLiteral("A mídia local “%1” não foi encontrada.").arg(path);
        case Case::destinationConflict:
            return QStringLiteral("Já existe um arquivo diferente no destino para “%1”.").arg(path);
        case Case::assetCollidesWithMarkdown:
            return QStringLiteral("A mídia “%1” ocuparia o lugar do Markdown exportado.").arg(path);
    }
    return {};
}

QString clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Inside once links are resolved in both: the root itself or below it.
bool isInside(const QString& path, const QString& root) {
    return resolvedPath(path) == resolvedPath(root) || isInsideFolder(path, root);
}

}  // namespace

LumoraMarkdownExportError::LumoraMarkdownExportError(Case errorCase, QString path)
    : std::runtime_error(description(errorCase, path).toStdString()),
      case_(errorCase),
      path_(std::move(path)) {}

std::vector<LumoraMarkdownExport::Asset> LumoraMarkdownExport::plannedAssets(
    const QString& destinationRoot, const QString& markdownPath) const {
    using Case = LumoraMarkdownExportError::Case;
    std::vector<Asset> planned;
    std::set<QString> seen;
    for (const QString& path : referencedPaths) {
        if (!seen.insert(path).second) {
            continue;
        }
        if (!directory) {
            throw LumoraMarkdownExportError(Case::missingSourceDirectory, path);
        }
        const QString source = clean(*directory + u'/' + path);
        const QString destination = clean(destinationRoot + u'/' + path);
        if (!isInside(source, *directory) || !isInside(destination, destinationRoot)) {
            throw LumoraMarkdownExportError(Case::invalidLocalPath, path);
        }
        if (destination == clean(markdownPath)) {
            throw LumoraMarkdownExportError(Case::assetCollidesWithMarkdown, path);
        }
        const QFileInfo info(source);
        if (!info.exists() || info.isDir()) {
            throw LumoraMarkdownExportError(Case::missingAsset, path);
        }
        planned.push_back({path, source});
    }
    return planned;
}

void LumoraMarkdownExport::write(const QString& markdownPath) const {
    using Case = LumoraMarkdownExportError::Case;
    if (referenceError) {
        throw MarkdownExportError(*referenceError);
    }
    const QString root = clean(QFileInfo(markdownPath).absolutePath());
    const std::vector<Asset> assets = plannedAssets(root, markdownPath);
    for (const Asset& asset : assets) {
        const QString destination = clean(root + u'/' + asset.relativePath);
        if (!QFileInfo::exists(asset.sourcePath)) {
            throw LumoraMarkdownExportError(Case::missingAsset, asset.relativePath);
        }
        if (QFileInfo::exists(destination) && asset.sourcePath != destination &&
            !FilePlacement::sameFile(asset.sourcePath, destination) &&
            !FilePlacement::sameContents(asset.sourcePath, destination)) {
            throw LumoraMarkdownExportError(Case::destinationConflict, asset.relativePath);
        }
    }
    for (const Asset& asset : assets) {
        const QString destination = clean(root + u'/' + asset.relativePath);
        if (asset.sourcePath == destination || QFileInfo::exists(destination)) {
            continue;
        }
        FilePlacement::makeFolder(QFileInfo(destination).absolutePath());
        FilePlacement::copyFile(asset.sourcePath, destination);
    }
    FilePlacement::makeFolder(root);
    FilePlacement::writeBytes(markdownPath, markdown.toUtf8());
}

}  // namespace lumora
