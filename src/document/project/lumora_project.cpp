// Loading a package tree and building the tree of the next save.
#include "document/project/lumora_project.h"
#include "platform/package_member_names.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "document/project/package_files.h"
#include "document/project/project_external_media.h"
#include "export/media/local_media_policy.h"
#include "platform/regular_file.h"
#include "platform/resolved_path.h"
#include "render/media/slide_plan.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace lumora::LumoraProject {

namespace {

QStringList pathParts(const QString& path) {
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

void setParts(const PackageEntry& entry, const QStringList& parts, qsizetype at,
              PackageMembers& members) {
    const QString& name = parts[at];
    if (at + 1 == parts.size()) {
        members.insert_or_assign(name, entry);
        return;
    }
    auto found = members.find(name);
    if (found == members.end()) {
        found = members.emplace(name, PackageEntry::directory()).first;
    } else if (!found->second.isDirectory()) {
        throw ProjectError::malformedPackage(name + QStringLiteral(" deveria ser uma pasta"));
    }
    setParts(entry, parts, at + 1, found->second.members());
}

// Reads the package folder afresh for a re-save of the package itself.
PackageMembers capturedMembers(const QString& folder) {
    const RegularFile::Status status = RegularFile::status(folder);
    if (status.type == RegularFile::Type::regular) {
        throw ProjectError::malformedPackage(QStringLiteral("a raiz do projeto não é uma pasta"));
    }
    try {
        const PackageEntry tree = PackageFiles::read(folder);
        if (!tree.isDirectory()) {
            throw ProjectError::malformedPackage(
                QStringLiteral("a raiz do projeto não é uma pasta"));
        }
        return tree.members();
    } catch (const ProjectError&) {
        throw;
    } catch (...) {
        throw ProjectError::malformedPackage(
            QStringLiteral("não foi possível ler os arquivos existentes"));
    }
}

// One referenced path from the asset folder: the file itself (read when written), or the
// retained member when the folder no longer has it. A link out of a package is refused; one
// out of the author's folder is read as the stage reads it (LocalMediaPolicy).
PackageEntry assetFromFolder(const QString& path, const QString& reference, const QString& folder,
                             const PackageMembers& members) {
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString candidate = QDir::cleanPath(base + QLatin1Char('/') + path);
    switch (LocalMediaPolicy::judge(candidate, reference, base)) {
        case LocalMediaPolicy::Verdict::permitted:
        case LocalMediaPolicy::Verdict::missing:
            break;
        case LocalMediaPolicy::Verdict::outsidePackage:
            throw ProjectError::unsafeAssetPath(path);
        default:
            throw ProjectError::unreadableAsset(path);
    }
    const QString resolved = resolvedPath(candidate);
    const RegularFile::Status status = RegularFile::status(resolved);
    switch (status.type) {
        case RegularFile::Type::missing:
            if (const PackageEntry* kept = entry(path, members)) {
                return *kept;
            }
            throw ProjectError::missingAsset(path);
        case RegularFile::Type::regular:
            return PackageEntry::file(resolved, status.size);
        default:
            // Folders, devices, FIFOs and sockets are never taken in.
            throw ProjectError::unreadableAsset(path);
    }
}

void remember(std::vector<ProjectError>& skipped, const ProjectError& error) {
    for (const ProjectError& known : skipped) {
        if (known == error) {
            return;
        }
    }
    skipped.push_back(error);
}

}  // namespace

std::optional<QString> utf8Text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

void set(const PackageEntry& entry, const QString& path, PackageMembers& members) {
    const QStringList parts = pathParts(path);
    if (parts.isEmpty()) {
        throw ProjectError::unsafeAssetPath(path);
    }
    setParts(entry, parts, 0, members);
}

const PackageEntry* entry(const QString& path, const PackageMembers& members) {
    const QStringList parts = pathParts(path);
    if (parts.isEmpty()) {
        return nullptr;
    }
    const PackageMembers* level = &members;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto found = level->find(parts[i]);
        if (found == level->end()) {
            return nullptr;
        }
        if (i + 1 == parts.size()) {
            return &found->second;
        }
        if (!found->second.isDirectory()) {
            return nullptr;
        }
        level = &found->second.members();
    }
    return nullptr;
}

LoadedProject load(const PackageEntry& wrapper) {
    if (!wrapper.isDirectory()) {
        throw ProjectError::malformedPackage(QStringLiteral("o documento não é um pacote"));
    }
    const PackageMembers& members = wrapper.members();
    const auto presentation = members.find(PackageMemberNames::presentation);
    std::optional<QString> clean;
    if (presentation != members.end() && presentation->second.isRegular()) {
        if (const auto bytes = presentation->second.bytes()) {
            clean = utf8Text(*bytes);
        }
    }
    if (!clean) {
        throw ProjectError::malformedPackage(
            QStringLiteral("presentation.md está ausente ou não é UTF-8"));
    }
    const auto configuration = members.find(PackageMemberNames::configuration);
    std::optional<QByteArray> configurationBytes;
    if (configuration != members.end() && configuration->second.isRegular()) {
        configurationBytes = configuration->second.bytes();
    }
    if (!configurationBytes) {
        throw ProjectError::malformedPackage(QStringLiteral("configuration.json está ausente"));
    }
    LoadedProject loaded;
    loaded.effectiveMarkdown = effectiveMarkdown(*clean, *configurationBytes);
    loaded.cleanMarkdown = *clean;
    loaded.configurationData = *configurationBytes;
    if (const auto preview = members.find(PackageMemberNames::preview); preview != members.end()) {
        if (preview->second.isDirectory()) {
            throw ProjectError::malformedPackage(QStringLiteral("preview.png não é um arquivo"));
        }
        loaded.previewPNG = preview->second.bytes();
    }
    loaded.retainedChildren = members;
    return loaded;
}

Snapshot snapshot(const QString& markdown, const std::optional<QString>& assetDirectory,
                  const std::optional<QByteArray>& previewPNG,
                  const PackageMembers& retainedChildren,
                  const std::optional<QByteArray>& previousConfiguration,
                  bool capturePackageChildren) {
    const QByteArray configuration = configurationData(markdown, previousConfiguration);
    PackageMembers members = retainedChildren;
    if (capturePackageChildren && assetDirectory &&
        RegularFile::status(*assetDirectory).type != RegularFile::Type::missing) {
        members = capturedMembers(*assetDirectory);
    }
    // The deck is read once; again only when taking in outside media rewrote its text.
    std::shared_ptr<const Deck> deck = DeckParser::parse(markdown);
    ProjectExternalMedia::Prepared prepared =
        ProjectExternalMedia::prepare(*deck, markdown, members, configuration, assetDirectory);
    if (prepared.markdown != markdown) {
        deck = DeckParser::parse(prepared.markdown);
    }
    Snapshot result;
    result.skippedMedia = std::move(prepared.skipped);
    result.takenIn = prepared.replacements;
    result.cleanMarkdown = cleanMarkdown(prepared.markdown);
    for (const auto& [path, asset] : prepared.assets) {
        set(asset, path, members);
    }
    QStringList done;
    for (const QString& candidate : NativeDeckMedia::references(*deck)) {
        try {
            const std::optional<QString> path = portableAssetPath(candidate);
            if (!path || done.contains(*path)) {
                continue;
            }
            done.append(*path);
            if (prepared.assets.contains(*path)) {
                continue;  // stored above
            }
            PackageEntry asset = PackageEntry::directory();
            if (!assetDirectory) {
                const PackageEntry* kept = entry(*path, members);
                if (kept == nullptr) {
                    throw ProjectError::missingAsset(*path);
                }
                asset = *kept;
            } else {
                asset = assetFromFolder(*path, candidate, *assetDirectory, members);
            }
            set(asset, *path, members);
        } catch (const ProjectError& error) {
            // The reference stays as written and its medium out; the save goes on.
            if (!prepared.skippedReferences.contains(candidate)) {
                remember(result.skippedMedia, error);
            }
        }
    }
    members.insert_or_assign(PackageMemberNames::presentation,
                             PackageEntry::regular(result.cleanMarkdown.toUtf8()));
    members.insert_or_assign(PackageMemberNames::configuration,
                             PackageEntry::regular(prepared.configuration));
    if (previewPNG) {
        members.insert_or_assign(PackageMemberNames::preview, PackageEntry::regular(*previewPNG));
    }
    result.markdown = prepared.markdown;
    result.configurationData = prepared.configuration;
    result.previewPNG = previewPNG;
    result.children = std::move(members);
    return result;
}

}  // namespace lumora::LumoraProject
