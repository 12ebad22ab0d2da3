#include "render/media/image_lookup.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <memory>
#include <mutex>

namespace lumora::NativeMediaImages {
namespace {

struct ResolverSlot {
    std::mutex mutex;
    std::shared_ptr<const SourceResolver> resolver;
};

ResolverSlot& resolverSlot() {
    static ResolverSlot slot;
    return slot;
}

std::shared_ptr<const SourceResolver> currentResolver() {
    ResolverSlot& slot = resolverSlot();
    const std::lock_guard lock(slot.mutex);
    return slot.resolver;
}

}  // namespace

void installSourceResolver(SourceResolver resolver) {
    ResolverSlot& slot = resolverSlot();
    const std::lock_guard lock(slot.mutex);
    slot.resolver =
        resolver ? std::make_shared<const SourceResolver>(std::move(resolver)) : nullptr;
}

Lookup lookUp(const QString& path, const QString& directory, const NativeSlideAssets* assets,
              QStringList& warnings) {
    const std::shared_ptr<const SourceResolver> resolver = currentResolver();
    const std::optional<QUrl> folder =
        directory.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(directory));
    if (assets) {
        if (const auto frame = assets->videoFrames.find(path);
            frame != assets->videoFrames.end() && !frame->second.isNull()) {
            return {MediaImage{frame->second, QSizeF(frame->second.size())}};
        }
        if (const auto asset = assets->images.find(path);
            asset != assets->images.end() && !asset->second.image.isNull()) {
            return {MediaImage{asset->second.image, asset->second.logicalSize}};
        }
        // The loader has already said why this one is missing: a picture it could not read
        // or fetch, or a reference that names none.
        if (assets->unloadedPaths.contains(path)) {
            if (!resolver) {
                return {};
            }
            const auto resolution = (*resolver)(path, folder);
            const auto* source = std::get_if<NativeMediaSource>(&resolution);
            if (source == nullptr || source->kind != NativeMediaSource::Kind::image) {
                return {};
            }
            return {std::nullopt, true};
        }
    }

    const QString unavailable = QStringLiteral("Imagem local indisponível: ") + path;
    if (!resolver) {
        warnings.append(unavailable);
        return {};
    }
    const auto resolution = (*resolver)(path, folder);
    if (const auto* reason = std::get_if<QString>(&resolution)) {
        warnings.append(*reason);
        return {};
    }
    const auto& source = std::get<NativeMediaSource>(resolution);
    if (source.kind != NativeMediaSource::Kind::image) {
        warnings.append(QStringLiteral("Mídia ainda não reproduzida no renderizador nativo: ") +
                        path);
        return {};
    }
    const auto* local = std::get_if<NativeMediaSource::Local>(&source.location);
    if (!local) {
        warnings.append(QStringLiteral("Imagem remota ou incorporada exige carregamento prévio: ") +
                        path);
        return {};
    }
    // Only regular files are read: a pipe or a device named by a deck could block the
    // render or feed it without end.
    const QString file = local->file.toLocalFile();
    if (!QFileInfo(file).isFile()) {
        warnings.append(unavailable);
        return {std::nullopt, true};
    }
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        warnings.append(unavailable);
        return {std::nullopt, true};
    }
    return {MediaImage{image, QSizeF(image.size())}};
}

std::optional<MediaImage> mediaImage(const QString& path, const QString& directory,
                                     const NativeSlideAssets* assets, QStringList& warnings) {
    return lookUp(path, directory, assets, warnings).image;
}

QSizeF drawableSize(const QSizeF& size) {
    const auto valid = [](double value) { return std::isfinite(value) && value >= 1 ? value : 1; };
    return {valid(size.width()), valid(size.height())};
}

}  // namespace lumora::NativeMediaImages
