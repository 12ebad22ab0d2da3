#include "ui/panes/appearance/store_thumbnails.h"

#include <QMetaObject>

namespace lumora::ui {

StoreThumbnails::StoreThumbnails(EffectPreviewStore::Options options)
    : options_(std::move(options)), worker_(std::make_unique<QObject>()) {
    thread_.setObjectName(QStringLiteral("EffectPreviewStore"));
    worker_->moveToThread(&thread_);
}

StoreThumbnails::~StoreThumbnails() {
    if (!thread_.isRunning()) {
        return;
    }
    closing_.store(true);
    // The renderer's context belongs to the store's thread: it is freed there, before the
    // thread is told to quit. A queued free could be left behind by a loop that quits after
    // the drawing in progress, and the store would then be freed on this thread.
    QMetaObject::invokeMethod(
        worker_.get(), [this] { store_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void StoreThumbnails::post(std::function<void(EffectPreviewStore&)> work) {
    if (!thread_.isRunning()) {
        thread_.start();
    }
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, work = std::move(work)] {
            if (closing_.load()) {
                return;
            }
            if (!store_) {
                store_ = std::make_unique<EffectPreviewStore>(options_);
            }
            work(*store_);
            if (store_) {
                generation_.store(static_cast<std::uint64_t>(store_->generation()));
            }
        },
        Qt::QueuedConnection);
}

void StoreThumbnails::answer(std::function<void()> answer) {
    QMetaObject::invokeMethod(&answers_, std::move(answer), Qt::QueuedConnection);
}

void StoreThumbnails::useExampleSlide() {
    post([](EffectPreviewStore& store) { store.setSource(EffectPreviewStore::Source::example()); });
}

void StoreThumbnails::previews(const QString& foreground, const QString& background,
                               std::function<void(std::map<CRTEffect, QImage>)> done) {
    post([this, foreground, background, done = std::move(done)](EffectPreviewStore& store) {
        answer([done, images = store.previews(foreground, background)]() mutable {
            done(std::move(images));
        });
    });
}

void StoreThumbnails::preview(const std::vector<ShaderPass>& passes, const QString& foreground,
                              const QString& background, const std::optional<ThumbnailBezel>& bezel,
                              std::function<void(std::optional<QImage>)> done) {
    std::optional<EffectPreviewStore::Bezel> monitor;
    if (bezel) {
        monitor = EffectPreviewStore::Bezel{bezel->depth, bezel->color, bezel->reflectionSoftness,
                                            bezel->glassReflection};
    }
    post([this, passes, foreground, background, monitor,
          done = std::move(done)](EffectPreviewStore& store) {
        answer([done, image = store.preview(passes, foreground, background, monitor)]() mutable {
            done(std::move(image));
        });
    });
}

}  // namespace lumora::ui
