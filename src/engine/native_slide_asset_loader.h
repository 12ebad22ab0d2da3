// Prepares everything one slide needs before it is drawn: every image and media reference
// resolved, the images decoded through the owner's image cache, the looping GIFs noted and
// one warning per reference that failed, in the order met. Draws and plays nothing.
#pragma once

#include "engine/native_asset_store.h"
#include "platform/cancellation.h"
#include "render/slide/assets.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {

class Slide;

class NativeSlideAssetLoader {
  public:
    // What the slide asks for, read from the model on the main thread.
    struct Plan {
        NativeSlideAssets assets;  // media, looping paths and resolution warnings filled
        QStringList imagePaths;    // to load, in order, each once, the background included
        std::optional<QUrl> directory;
    };
    // The prepared record, or none when the work was cancelled.
    using Completion = std::function<void(std::optional<NativeSlideAssets>)>;

    // A loader over its own, new image cache.
    NativeSlideAssetLoader();
    ~NativeSlideAssetLoader();

    NativeAssetStore& store() { return *store_; }

    // Reads the slide's references; `background` is the slide's background-image directive
    // as resolved (empty for none): its path is read the way the slide draws it, without
    // the modifiers after it. The pictures its text names are loaded too. Main thread.
    static Plan plan(const Slide& slide, const std::optional<QUrl>& directory,
                     const QString& background);
    // Loads the plan's images one after another on the calling thread, checking
    // `cancellation` before and after each load (CancellationError).
    NativeSlideAssets load(Plan plan, const CancellationToken& cancellation);
    // The same through another owner's image cache.
    static NativeSlideAssets load(Plan plan, NativeAssetStore& store,
                                  const CancellationToken& cancellation);

    // Plans on the calling (main) thread, loads on the cache's worker and calls `done` on
    // the main thread, unless the loader is gone by then.
    void prepare(const Slide& slide, const std::optional<QUrl>& directory,
                 const QString& background, CancellationToken cancellation, Completion done);

  private:
    QObject receiver_;  // delivers results on the main thread; outlives the store's worker
    std::unique_ptr<NativeAssetStore> store_;
};

}  // namespace lumora
