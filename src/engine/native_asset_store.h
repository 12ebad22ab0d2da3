// The image cache of one owner (a slide engine, a frame source, an export): turns image
// sources into decoded assets and remembers the outcome, so redraws neither read, download
// nor decode a picture again. Local results are kept per file revision (modification time
// and size); remote failures are not kept, so the next load tries again. Work runs on the
// store's own worker thread, one load at a time, never on the caller's.
#pragma once

#include "engine/image_decoding.h"
#include "render/media/source.h"

#include <QThreadPool>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace lumora {

class NativeAssetStore {
  public:
    NativeAssetStore();
    // Stops a download under way and waits for the worker.
    ~NativeAssetStore();
    NativeAssetStore(const NativeAssetStore&) = delete;
    NativeAssetStore& operator=(const NativeAssetStore&) = delete;

    // Loads on the calling thread; the cache is shared safely with other threads.
    NativeImageLoad loadImage(const NativeMediaSource& source);
    // Runs `work` on the store's worker, after the work queued before it.
    void enqueue(std::function<void()> work);
    void removeAll();

    // Local file contents read so far (each read of a new revision counts once).
    qsizetype contentReads() const { return contentReads_; }

  private:
    struct CacheKey {
        int kind = 0;  // 0 local, 1 remote, 2 data
        QString location;
        QString directory;
        bool hasDirectory = false;
        qint64 modified = 0;
        qint64 size = 0;
        QByteArray bytes;
        bool operator<(const CacheKey& other) const;
    };

    NativeImageLoad loadLocal(const NativeMediaSource::Local& local);
    std::optional<NativeImageLoad> cached(const CacheKey& key);
    void store(const CacheKey& key, const NativeImageLoad& result);

    std::mutex mutex_;
    std::map<CacheKey, NativeImageLoad> images_;
    std::atomic<bool> closing_ = false;
    std::atomic<qsizetype> contentReads_ = 0;
    QThreadPool worker_;
};

}  // namespace lumora
