#include "engine/native_slide_asset_loader.h"

#include "deck/slide.h"
#include "engine/native_media_source_resolver.h"
#include "render/media/image_placement.h"
#include "render/media/slide_plan.h"

#include <QMetaObject>

namespace lumora {

NativeSlideAssetLoader::NativeSlideAssetLoader() : store_(std::make_unique<NativeAssetStore>()) {}

// The store goes first (it is declared last) and waits for its worker while the receiver
// of the worker's results still exists; the pointer stays valid meanwhile.
NativeSlideAssetLoader::~NativeSlideAssetLoader() = default;

NativeSlideAssetLoader::Plan NativeSlideAssetLoader::plan(const Slide& slide,
                                                          const std::optional<QUrl>& directory,
                                                          const QString& background) {
    Plan plan;
    plan.directory = directory;
    const std::vector<NativeSlideMediaItem> items = NativeSlideMediaPlan::items(slide);
    // The first reference of a path decides whether it loops.
    QStringList seen;
    for (const NativeSlideMediaItem& item : items) {
        if (seen.contains(item.path)) {
            continue;
        }
        seen.append(item.path);
        if (NativeImagePlacement::parse(item.alt).loop) {
            plan.assets.loopingGIFPaths.insert(item.path);
        }
    }
    for (const NativeSlideMediaItem& item : items) {
        const NativeMediaResolution resolution =
            NativeMediaSourceResolver::resolve(item.path, directory);
        if (const auto* error = std::get_if<NativeMediaSourceError>(&resolution)) {
            plan.assets.warnings.append(error->errorDescription());
            plan.assets.unloadedPaths.insert(item.path);
            continue;
        }
        const auto& source = std::get<NativeMediaSource>(resolution);
        plan.assets.media[item.blockID] = source;
        if (source.kind == NativeMediaSource::Kind::image) {
            plan.imagePaths.append(item.path);
        }
    }
    if (const auto item = NativeSlideMediaPlan::backgroundItem(slide, background)) {
        plan.imagePaths.append(item->path);
    }
    // The pictures in the slide's text are loaded like the slide's own, so that whoever draws
    // the slide with these assets needs nothing else to find them. A clip named in text is no
    // picture: its description stands in the line.
    for (const QString& path : NativeSlideMediaPlan::textPictures(slide)) {
        const NativeMediaResolution resolution =
            NativeMediaSourceResolver::resolve(path, directory);
        const auto* source = std::get_if<NativeMediaSource>(&resolution);
        if (source != nullptr && source->kind == NativeMediaSource::Kind::image) {
            plan.imagePaths.append(path);
        }
    }
    plan.imagePaths.removeDuplicates();
    return plan;
}

NativeSlideAssets NativeSlideAssetLoader::load(Plan plan, const CancellationToken& cancellation) {
    return load(std::move(plan), *store_, cancellation);
}

NativeSlideAssets NativeSlideAssetLoader::load(Plan plan, NativeAssetStore& store,
                                               const CancellationToken& cancellation) {
    NativeSlideAssets& assets = plan.assets;
    for (const QString& path : plan.imagePaths) {
        cancellation.check();
        const NativeMediaResolution resolution =
            NativeMediaSourceResolver::resolve(path, plan.directory);
        if (const auto* error = std::get_if<NativeMediaSourceError>(&resolution)) {
            assets.warnings.append(error->errorDescription());
            assets.unloadedPaths.insert(path);
            continue;
        }
        const NativeImageLoad loaded =
            store.loadImage(std::get<NativeMediaSource>(resolution), cancellation);
        cancellation.check();
        if (const auto* image = std::get_if<NativeImageAsset>(&loaded)) {
            assets.images[path] = *image;
        } else {
            assets.warnings.append(std::get<NativeAssetError>(loaded).errorDescription());
            assets.unloadedPaths.insert(path);
        }
    }
    return std::move(assets);
}

void NativeSlideAssetLoader::prepare(const Slide& slide, const std::optional<QUrl>& directory,
                                     const QString& background, CancellationToken cancellation,
                                     Completion done) {
    Plan planned = plan(slide, directory, background);
    store_->enqueue(
        [this, planned = std::move(planned), cancellation, done = std::move(done)]() mutable {
            std::optional<NativeSlideAssets> assets;
            try {
                assets = load(std::move(planned), cancellation);
            } catch (const CancellationError&) {
            }
            QMetaObject::invokeMethod(
                &receiver_,
                [assets = std::move(assets), cancellation, done = std::move(done)]() mutable {
                    done(cancellation.isCancelled() ? std::nullopt : std::move(assets));
                },
                Qt::QueuedConnection);
        });
}

}  // namespace lumora
