// The image cache of one owner (a slide engine, a frame source, an export): turns image
// sources into decoded assets and remembers the outcome, so redraws neither read, download
// nor decode a picture again. Local results are kept per file revision (modification time
// and size); remote failures are not kept, so the next load tries again. Queued work runs
// on the store's own workers, never on the caller's thread. Images are decoded one at a time,
// but a download in flight holds no other load: it runs on a network thread of its own, and
// a load waiting for it leaves as soon as its work is cancelled.
#pragma once

#include "engine/image_decoding.h"
#include "platform/cancellation.h"
#include "render/media/source.h"

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace lumora {

class NativeAssetStore {
  public:
    NativeAssetStore();
    // Stops a download under way and waits for the worker.
    ~NativeAssetStore();
    NativeAssetStore(const NativeAssetStore&) = delete;
    NativeAssetStore& operator=(const NativeAssetStore&) = delete;

    // Loads on the calling thread; the cache is shared safely with other threads. A remote
    // image is fetched on a network thread; a load of the same address meanwhile waits for
    // that fetch instead of starting another. Once `cancellation` is cancelled the wait ends
    // with remoteDownloadFailed, stored nowhere, while the fetch goes on for the next load.
    NativeImageLoad loadImage(const NativeMediaSource& source,
                              const CancellationToken& cancellation = {});
    // Runs `work` on one of the store's workers. Several may run at once, so work waiting
    // on the network never holds work queued after it.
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

    // One fetch in flight, shared by every load of its address.
    struct Download {
        bool done = false;
        NativeImageLoad result;
    };

    NativeImageLoad loadLocal(const NativeMediaSource::Local& local);
    NativeImageLoad loadRemote(const QUrl& url, const CancellationToken& cancellation);
    // Decodes under the store's decoding lock: one image at a time.
    NativeImageLoad decode(const QByteArray& bytes);
    std::optional<NativeImageLoad> cached(const CacheKey& key);
    void store(const CacheKey& key, const NativeImageLoad& result);

    std::mutex mutex_;  // guards images_ and downloads_
    std::map<CacheKey, NativeImageLoad> images_;
    std::map<QString, std::shared_ptr<Download>> downloads_;
    std::condition_variable downloadFinished_;
    std::mutex decoding_;
    std::atomic<bool> closing_ = false;
    std::atomic<qsizetype> contentReads_ = 0;
    QThreadPool worker_;
    QThreadPool network_;
};

}  // namespace lumora
