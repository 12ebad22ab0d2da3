#include "engine/native_asset_store.h"

#include "engine/remote_image_download.h"
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <chrono>
#include <tuple>

namespace lumora {
namespace {

using Case = NativeAssetError::Case;

NativeAssetError localFailure(Case errorCase, const QUrl& url) {
    return NativeAssetError{errorCase, NativeMediaSource::Kind::image, url};
}

}  // namespace

bool NativeAssetStore::CacheKey::operator<(const CacheKey& other) const {
    return std::tie(kind, location, directory, hasDirectory, modified, size, bytes) <
           std::tie(other.kind, other.location, other.directory, other.hasDirectory, other.modified,
                    other.size, other.bytes);
}

// Loads at once: enough for the current slide, its neighbours and a redraw while another
// slide still waits on a slow server.
constexpr int workerThreads = 4;
// Distinct addresses fetched at once; a server that never answers holds one for its time-out.
constexpr int networkThreads = 6;

NativeAssetStore::NativeAssetStore() {
    worker_.setMaxThreadCount(workerThreads);
    network_.setMaxThreadCount(networkThreads);
}

NativeAssetStore::~NativeAssetStore() {
    closing_ = true;
    {
        const std::lock_guard guard(mutex_);
        downloadFinished_.notify_all();
    }
    worker_.waitForDone();
    network_.waitForDone();
}

void NativeAssetStore::enqueue(std::function<void()> work) {
    worker_.start(std::move(work));
}

void NativeAssetStore::removeAll() {
    const std::lock_guard guard(mutex_);
    images_.clear();
}

std::optional<NativeImageLoad> NativeAssetStore::cached(const CacheKey& key) {
    const std::lock_guard guard(mutex_);
    const auto found = images_.find(key);
    if (found == images_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void NativeAssetStore::store(const CacheKey& key, const NativeImageLoad& result) {
    const std::lock_guard guard(mutex_);
    if (key.kind == 0) {
        // A new revision of a file replaces every older one read from the same folder.
        std::erase_if(images_, [&key](const auto& entry) {
            const CacheKey& old = entry.first;
            return old.kind == 0 && old.location == key.location &&
                   old.hasDirectory == key.hasDirectory && old.directory == key.directory;
        });
    }
    images_[key] = result;
}

NativeImageLoad NativeAssetStore::loadImage(const NativeMediaSource& source,
                                            const CancellationToken& cancellation) {
    if (source.kind != NativeMediaSource::Kind::image) {
        return NativeAssetError{Case::unsupportedMedia, source.kind, {}};
    }
    if (const auto* local = std::get_if<NativeMediaSource::Local>(&source.location)) {
        return loadLocal(*local);
    }
    if (const auto* remote = std::get_if<NativeMediaSource::Remote>(&source.location)) {
        return loadRemote(remote->url, cancellation);
    }
    if (const auto* data = std::get_if<NativeMediaSource::Data>(&source.location)) {
        CacheKey key{2, data->mimeType};
        key.bytes = data->bytes;
        if (auto hit = cached(key)) {
            return *hit;
        }
        NativeImageLoad result = decode(data->bytes);
        store(key, result);
        return result;
    }
    return NativeAssetError{Case::unsupportedMedia, NativeMediaSource::Kind::youTube, {}};
}

NativeImageLoad NativeAssetStore::decode(const QByteArray& bytes) {
    const std::lock_guard guard(decoding_);
    return NativeImageDecoding::decode(bytes);
}

NativeImageLoad NativeAssetStore::loadRemote(const QUrl& url,
                                             const CancellationToken& cancellation) {
    const CacheKey key{1, url.toString(QUrl::FullyEncoded)};
    std::unique_lock lock(mutex_);
    if (const auto found = images_.find(key); found != images_.end()) {
        return found->second;
    }
    std::shared_ptr<Download>& slot = downloads_[key.location];
    if (!slot) {
        slot = std::make_shared<Download>();
        network_.start([this, url, key, download = slot] {
            auto body = RemoteImageDownload::fetch(url, [this] { return bool(closing_); });
            NativeImageLoad result = std::holds_alternative<NativeAssetError>(body)
                                         ? NativeImageLoad(std::get<NativeAssetError>(body))
                                         : decode(std::get<QByteArray>(body));
            {
                const std::lock_guard guard(mutex_);
                // Failures are not kept: the next load asks the server again.
                if (std::holds_alternative<NativeImageAsset>(result)) {
                    images_[key] = result;
                }
                download->result = std::move(result);
                download->done = true;
                downloads_.erase(key.location);
            }
            downloadFinished_.notify_all();
        });
    }
    const std::shared_ptr<Download> download = slot;
    using namespace std::chrono_literals;
    while (!download->done) {
        if (cancellation.isCancelled() || closing_) {
            return NativeAssetError{Case::remoteDownloadFailed, NativeMediaSource::Kind::image,
                                    url};
        }
        downloadFinished_.wait_for(lock, 100ms);
    }
    return download->result;
}

NativeImageLoad NativeAssetStore::loadLocal(const NativeMediaSource::Local& local) {
    const QString path = local.file.toLocalFile();
    const QByteArray encoded = path.toLocal8Bit();
    struct stat attributes {};
    if (path.isEmpty() || ::stat(encoded.constData(), &attributes) != 0) {
        return localFailure(Case::missingLocalAsset, local.file);
    }
    CacheKey key{0, path};
    key.hasDirectory = local.documentDirectory.has_value();
    key.directory = key.hasDirectory ? local.documentDirectory->toString() : QString();
    key.modified = qint64(attributes.st_mtim.tv_sec) * 1'000'000'000 + attributes.st_mtim.tv_nsec;
    key.size = attributes.st_size;
    if (auto hit = cached(key)) {
        return *hit;
    }
    NativeImageLoad result = [&]() -> NativeImageLoad {
        // A pipe or a device never reaches a read: it could block the store for good or
        // feed it without end. A link to an image the user keeps elsewhere is followed.
        const RegularFile::Descriptor file(
            RegularFile::openForReading(path, RegularFile::FinalLink::follow));
        const qint64 size = file.get() < 0 ? -1 : RegularFile::size(file.get());
        if (size < 0) {
            return localFailure(Case::unreadableLocalAsset, local.file);
        }
        // Sizes are checked before the content is read: a file over its limit stays unread.
        if (size > NativeImageDecoding::gifByteLimit) {
            return NativeAssetError{Case::imageTooLarge, {}, {}};
        }
        QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
        const qint64 head = std::min<qint64>(size, 6);
        if (!RegularFile::readExactly(file.get(), bytes.data(), head)) {
            return localFailure(Case::unreadableLocalAsset, local.file);
        }
        if (size > NativeImageDecoding::byteLimit(bytes.left(head))) {
            return NativeAssetError{Case::imageTooLarge, {}, {}};
        }
        if (!RegularFile::readExactly(file.get(), bytes.data() + head, size - head)) {
            return localFailure(Case::unreadableLocalAsset, local.file);
        }
        ++contentReads_;
        return decode(bytes);
    }();
    store(key, result);
    return result;
}

}  // namespace lumora
