#include "export/markdown/lumora_markdown_export.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "engine/native_media_source_resolver.h"
#include "export/markdown/file_placement.h"
#include "export/markdown/markdown_export_error.h"
#include "export/markdown/plain_markdown_export.h"
#include "export/media/local_media_policy.h"
#include "export/media/media_occurrences.h"
#include "export/media/referenced_media_paths.h"
#include "platform/resolved_path.h"
#include "render/media/slide_plan.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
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

const QString outsideFolder = QStringLiteral("midia");

// The reference's "?" or "#" suffix, kept by its rewritten form.
QString referenceSuffix(const QString& reference) {
    const qsizetype mark = reference.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return mark < 0 ? QString() : reference.mid(mark);
}

// The file of a local reference the folder's rules leave out of the folder-relative list,
// when it is one the deck may read; throws the reason it may not.
QString outsideFile(const QString& reference, const std::optional<QString>& directory,
                    const ProjectError& refusal) {
    using Case = LumoraMarkdownExportError::Case;
    const NativeMediaResolution resolution =
        NativeMediaSourceResolver::resolve(reference, LocalMediaPolicy::folderURL(directory));
    const auto* source = std::get_if<NativeMediaSource>(&resolution);
    const auto* local =
        source != nullptr ? std::get_if<NativeMediaSource::Local>(&source->location) : nullptr;
    if (local == nullptr || !local->file.isLocalFile()) {
        throw refusal;
    }
    const QString file = QDir::cleanPath(local->file.toLocalFile());
    switch (LocalMediaPolicy::judge(file, reference, directory)) {
        case LocalMediaPolicy::Verdict::permitted:
            return file;
        case LocalMediaPolicy::Verdict::missing:
            throw LumoraMarkdownExportError(Case::missingAsset, reference);
        case LocalMediaPolicy::Verdict::notMedia:
            throw LumoraMarkdownExportError(Case::invalidLocalPath, reference);
        default:
            throw refusal;
    }
}

}  // namespace

LumoraMarkdownExport LumoraMarkdownExport::of(const QString& source,
                                              const std::optional<QString>& directory) {
    LumoraMarkdownExport value;
    value.markdown = source;
    if (directory && !directory->isEmpty()) {
        value.directory = clean(*directory);
    }
    const std::shared_ptr<const Deck> deck = DeckParser::parse(source);
    std::map<QString, QString> outside;  // reference → its file
    try {
        for (const QString& reference : NativeDeckMedia::references(*deck)) {
            try {
                if (const auto path = LumoraProject::portableAssetPath(reference);
                    path && !value.referencedPaths.contains(*path)) {
                    value.referencedPaths.append(*path);
                }
            } catch (const ProjectError& refusal) {
                outside.emplace(reference, outsideFile(reference, value.directory, refusal));
            }
        }
    } catch (const std::exception& error) {
        value.referenceError = QString::fromUtf8(error.what());
        return value;
    }
    if (outside.empty()) {
        return value;
    }
    // Each outside file once, under a name that no folder-relative path takes.
    std::set<QString> taken;
    for (const QString& path : value.referencedPaths) {
        taken.insert(path.toLower());
    }
    std::map<QString, QString> names;  // file → its path beside the text
    std::map<QString, QString> replacements;
    for (const auto& [reference, file] : outside) {
        auto name = names.find(file);
        if (name == names.end()) {
            const QString wanted = PlainMarkdownExport::sanitized(QFileInfo(file).fileName());
            const qsizetype dot = wanted.lastIndexOf(u'.');
            const QString stem = dot > 0 ? wanted.left(dot) : wanted;
            const QString extension = dot > 0 ? wanted.mid(dot) : QString();
            QString candidate = outsideFolder + u'/' + wanted;
            for (int n = 2; taken.contains(candidate.toLower()); ++n) {
                candidate = outsideFolder + u'/' + stem + u'-' + QString::number(n) + extension;
            }
            taken.insert(candidate.toLower());
            name = names.emplace(file, candidate).first;
            value.outsideAssets.push_back({candidate, file});
        }
        replacements.emplace(reference, name->second + referenceSuffix(reference));
    }
    const std::vector<MediaOccurrences::Occurrence> found =
        MediaOccurrences::find(*deck, MediaOccurrences::sourceLines(source));
    for (auto occurrence = found.rbegin(); occurrence != found.rend(); ++occurrence) {
        if (const auto replacement = replacements.find(occurrence->path);
            replacement != replacements.end()) {
            value.markdown.replace(occurrence->location, occurrence->length, replacement->second);
        }
    }
    return value;
}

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
    for (const Asset& asset : outsideAssets) {
        const QString destination = clean(destinationRoot + u'/' + asset.relativePath);
        if (destination == clean(markdownPath)) {
            throw LumoraMarkdownExportError(Case::assetCollidesWithMarkdown, asset.relativePath);
        }
        planned.push_back(asset);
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
