#include "engine/native_media_coordinator.h"

#include "deck/slide.h"
#include "engine/native_gif_animation.h"
#include "engine/native_media_source_resolver.h"
#include "render/media/image_placement.h"
#include "render/media/slide_plan.h"

namespace lumora {

struct NativeMediaCoordinator::Preparation {
    std::vector<PlannedVideo> videos;
    std::size_t next = 0;
    std::optional<QUrl> directory;
    CancellationToken cancellation;
    QStringList warnings;
    std::function<void()> done;
};

namespace {

QString reason(const NativeMediaPlayback::Error& error) {
    using Case = NativeMediaPlayback::Error::Case;
    switch (error.errorCase) {
        case Case::unsupportedMedia:
            return QStringLiteral("formato não suportado pelo desenho nativo.");
        case Case::loadingFailed:
            return error.message;
        case Case::unsupportedLocation:
            return QStringLiteral("este endereço de mídia ainda não é reproduzido.");
        case Case::notPlayable:
            return QStringLiteral("o arquivo não pôde ser reproduzido.");
        case Case::cancelled:
            return QStringLiteral("a preparação foi cancelada.");
    }
    return {};
}

std::optional<NativeMediaSource> resolved(const QString& path,
                                          const std::optional<QUrl>& directory) {
    const NativeMediaResolution resolution = NativeMediaSourceResolver::resolve(path, directory);
    if (const auto* source = std::get_if<NativeMediaSource>(&resolution)) {
        return *source;
    }
    return std::nullopt;
}

}  // namespace

NativeMediaCoordinator::NativeMediaCoordinator(int readinessTimeout)
    : readinessTimeout_(readinessTimeout) {}

NativeMediaCoordinator::~NativeMediaCoordinator() {
    *alive_ = false;
    loading_.clear();
    players_.clear();
}

void NativeMediaCoordinator::prepare(const Slide& slide, const std::optional<QUrl>& directory,
                                     const NativeSlideAssets* assets,
                                     CancellationToken cancellation, std::function<void()> done) {
    // Animated GIFs: a clock stays while its path keeps the very same animation and
    // looping flag; new ones start at once, in the editor as in a presentation.
    std::map<QString, std::pair<std::shared_ptr<const NativeGIFAnimation>, bool>> gifs;
    if (assets) {
        for (const auto& [path, image] : assets->images) {
            if (image.animation) {
                gifs[path] = {image.animation, assets->loopingGIFPaths.contains(path)};
            }
        }
    }
    for (auto it = animations_.begin(); it != animations_.end();) {
        const auto found = gifs.find(it->first);
        if (found != gifs.end() && found->second.first == it->second->animation() &&
            found->second.second == it->second->looping()) {
            ++it;
        } else {
            it->second->stop();
            it = animations_.erase(it);
        }
    }
    for (const auto& [path, gif] : gifs) {
        if (!animations_.contains(path)) {
            auto playback = std::make_unique<NativeGIFPlayback>(gif.first, gif.second);
            playback->play();
            animations_.emplace(path, std::move(playback));
        }
    }

    // Videos: the first reference of a path decides its policy.
    auto preparation = std::make_shared<Preparation>();
    preparation->directory = directory;
    preparation->cancellation = cancellation;
    preparation->done = std::move(done);
    QStringList planned;
    for (const NativeSlideMediaItem& item : NativeSlideMediaPlan::items(slide)) {
        if (planned.contains(item.path)) {
            continue;
        }
        const auto source = resolved(item.path, directory);
        if (!source || source->kind != NativeMediaSource::Kind::video) {
            continue;
        }
        planned.append(item.path);
        const NativeImagePlacement::Parsed placement = NativeImagePlacement::parse(item.alt);
        preparation->videos.push_back(
            {item.path,
             {placement.muted, placement.loop, placement.autoplay, placement.autoadvance}});
    }
    for (auto it = players_.begin(); it != players_.end();) {
        if (planned.contains(it->first)) {
            ++it;
        } else {
            it->second->leaveSlide(true);
            retainedVideoFrames_.erase(it->first);
            it = players_.erase(it);
        }
    }
    prepareNext(std::move(preparation));
}

void NativeMediaCoordinator::prepareNext(std::shared_ptr<Preparation> preparation) {
    while (preparation->next < preparation->videos.size()) {
        const PlannedVideo video = preparation->videos[preparation->next++];
        if (players_.contains(video.path)) {
            continue;
        }
        const auto source = resolved(video.path, preparation->directory);
        if (!source) {
            continue;
        }
        auto playback = std::make_unique<NativeMediaPlayback>(readinessTimeout_);
        NativeMediaPlayback* player = playback.get();
        player->onAutoadvance = [alive = std::weak_ptr<bool>(alive_), this] {
            if (alive.lock() && onAutoadvance) {
                onAutoadvance();
            }
        };
        loading_[preparation.get()] = std::move(playback);
        player->prepare(
            *source, video.policy,
            [this, alive = std::weak_ptr<bool>(alive_), preparation,
             path = video.path](NativeMediaPlayback::Result result) {
                if (!alive.lock()) {
                    return;
                }
                auto owned = loading_.extract(preparation.get());
                if (owned.empty()) {
                    return;
                }
                std::unique_ptr<NativeMediaPlayback> playback = std::move(owned.mapped());
                if (!result) {
                    if (preparation->cancellation.isCancelled()) {
                        playback->leaveSlide(true);
                        return;
                    }
                    playback->enterSlide(presenting_);
                    players_[path] = std::move(playback);
                } else {
                    preparation->warnings.append(QStringLiteral("Mídia indisponível (") + path +
                                                 QStringLiteral("): ") + reason(*result));
                }
                prepareNext(preparation);
            });
        return;
    }
    warnings_ = preparation->warnings;
    if (preparation->done) {
        preparation->done();
    }
}

void NativeMediaCoordinator::enterSlide(bool presentation) {
    presenting_ = presentation;
    for (auto& [path, player] : players_) {
        player->enterSlide(presentation);
    }
    for (auto& [path, animation] : animations_) {
        animation->play();
    }
}

void NativeMediaCoordinator::leaveSlide() {
    presenting_ = false;
    for (auto& [path, player] : players_) {
        player->leaveSlide(true);
    }
    for (auto& [path, animation] : animations_) {
        animation->stop();
    }
    retainedVideoFrames_.clear();
}

void NativeMediaCoordinator::play() {
    for (auto& [path, player] : players_) {
        player->play();
    }
    for (auto& [path, animation] : animations_) {
        animation->play();
    }
}

void NativeMediaCoordinator::pause() {
    for (auto& [path, player] : players_) {
        player->pause();
    }
    for (auto& [path, animation] : animations_) {
        animation->pause();
    }
}

bool NativeMediaCoordinator::isPlaying() const {
    for (const auto& [path, player] : players_) {
        if (player->isPlaying()) {
            return true;
        }
    }
    for (const auto& [path, animation] : animations_) {
        if (animation->isPlaying()) {
            return true;
        }
    }
    return false;
}

std::map<QString, QImage> NativeMediaCoordinator::frames() {
    for (const auto& [path, player] : players_) {
        const QVideoFrame picture = player->currentPixelBuffer();
        if (!picture.isValid()) {
            continue;
        }
        // A picture already converted is kept, so an unchanged video keeps the same image.
        const auto retained = retainedVideoFrames_.find(path);
        if (retained != retainedVideoFrames_.end() &&
            retained->second.serial == player->pictureSerial()) {
            continue;
        }
        QImage image = picture.toImage();
        if (image.isNull()) {
            continue;
        }
        retainedVideoFrames_[path] = {player->pictureSerial(),
                                      image.convertToFormat(QImage::Format_ARGB32_Premultiplied)};
    }
    std::map<QString, QImage> result;
    for (const auto& [path, retained] : retainedVideoFrames_) {
        result[path] = retained.image;
    }
    for (const auto& [path, animation] : animations_) {
        const QImage frame = animation->animation()->frame(animation->position().index);
        if (!frame.isNull()) {
            result[path] = frame;
        }
    }
    return result;
}

}  // namespace lumora
