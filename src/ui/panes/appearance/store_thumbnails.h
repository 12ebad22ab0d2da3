// The appearance pane's thumbnails from the GPU preview store. The store, its OpenGL
// context and its slide drawing live on a thread of their own, so compiling the effect
// programs, drawing the sample slide and rendering a set of 23 thumbnails never hold up
// the window; answers come back on the main thread, in the order they were asked. The
// program makes one and every window's pane shares it, with its memory and disk caches.
#pragma once

#include "gpu/effect_preview_store.h"
#include "ui/panes/appearance/effect_thumbnails.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace lumora::ui {

class StoreThumbnails final : public EffectThumbnails {
  public:
    explicit StoreThumbnails(EffectPreviewStore::Options options = {});
    // Waits for the request being drawn, skips those still waiting, then frees the store on
    // its own thread.
    ~StoreThumbnails() override;
    StoreThumbnails(const StoreThumbnails&) = delete;
    StoreThumbnails& operator=(const StoreThumbnails&) = delete;

    void useExampleSlide() override;
    void previews(const QString& foreground, const QString& background,
                  std::function<void(std::map<CRTEffect, QImage>)> done) override;
    void preview(const std::vector<ShaderPass>& passes, const QString& foreground,
                 const QString& background, const std::optional<ThumbnailBezel>& bezel,
                 std::function<void(std::optional<QImage>)> done) override;
    std::uint64_t generation() const override { return generation_.load(); }

  private:
    // Runs `work` with the store on the store's thread.
    void post(std::function<void(EffectPreviewStore&)> work);
    // Hands `answer` to the main thread; dropped when this object is gone by then.
    void answer(std::function<void()> answer);

    EffectPreviewStore::Options options_;
    QThread thread_;
    std::unique_ptr<QObject> worker_;            // lives on `thread_`
    QObject answers_;                            // lives on the main thread
    std::unique_ptr<EffectPreviewStore> store_;  // made, used and freed on `thread_`
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<bool> closing_{false};
};

}  // namespace lumora::ui
