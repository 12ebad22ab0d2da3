#include "engine/native_gif_animation.h"

#include "bitmap/animated_gif_editing.h"
#include "bitmap/gif_compositor.h"

#include <algorithm>
#include <cmath>

namespace lumora {

NativeGIFAnimation::NativeGIFAnimation(Key) {}

NativeGIFAnimation::~NativeGIFAnimation() = default;

std::shared_ptr<NativeGIFAnimation> NativeGIFAnimation::make(const QByteArray& data,
                                                             int maximumDimension) {
    if (!data.startsWith("GIF87a") && !data.startsWith("GIF89a")) {
        return nullptr;
    }
    std::shared_ptr<const GIFSource> source;
    AnimatedGIFEditing::Info info;
    try {
        source = AnimatedGIFEditing::source(data);
        info = AnimatedGIFEditing::metadata(*source);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (info.frameCount < 2) {
        return nullptr;
    }
    auto animation = std::make_shared<NativeGIFAnimation>(Key());
    for (const double delay : info.delays) {
        animation->delays_.push_back(std::max(delay, 0.01));
        animation->duration_ += animation->delays_.back();
    }
    animation->loopCount_ = info.loopCount;
    animation->maximumDimension_ = std::clamp(maximumDimension, 1, 2048);
    animation->source_ = source;
    animation->compositor_ = std::make_unique<GIFCompositor>(source);

    // One composing pass saves the canvases that later random access starts from.
    const qsizetype canvasBytes = qsizetype(info.width) * info.height * 4;
    const qsizetype affordable = checkpointBudget / canvasBytes;
    if (affordable > 0) {
        const qsizetype frames = info.frameCount;
        animation->spacing_ = std::max<qsizetype>(1, (frames + affordable) / (affordable + 1));
        GIFCompositor& compositor = *animation->compositor_;
        for (qsizetype index = 0; index < frames; ++index) {
            if (index > 0 && index % animation->spacing_ == 0) {
                animation->checkpoints_.push_back(compositor.canvasBeforeNext());
            }
            if (compositor.compose().isNull()) {
                return nullptr;
            }
        }
    }
    return animation;
}

QImage NativeGIFAnimation::frame(qsizetype index) const {
    if (index < 0 || index >= frameCount()) {
        return QImage();
    }
    const std::lock_guard guard(lock_);
    for (const auto& [cached, image] : cache_) {
        if (cached == index) {
            return image;
        }
    }
    const QImage canvas = composeLocked(index);
    if (canvas.isNull()) {
        return QImage();
    }
    QImage image = scaled(canvas);
    ++decodes_;
    cache_.emplace_back(index, image);
    while (cache_.size() > 2) {
        cache_.erase(cache_.begin());
    }
    return image;
}

QImage NativeGIFAnimation::composeLocked(qsizetype index) const {
    GIFCompositor& compositor = *compositor_;
    // Start from the nearest saved canvas at or before the index, unless the compositor
    // already stands between it and the index.
    qsizetype start = 0;
    if (spacing_ > 0) {
        start = std::min<qsizetype>(index / spacing_, qsizetype(checkpoints_.size())) * spacing_;
    }
    const qsizetype next = compositor.nextIndex();
    if (next > index || next < start) {
        if (start == 0) {
            compositor.rewind();
        } else {
            compositor.resume(start, checkpoints_[std::size_t(start / spacing_ - 1)]);
        }
    }
    QImage canvas;
    while (compositor.nextIndex() <= index) {
        canvas = compositor.compose();
        if (canvas.isNull()) {
            return QImage();
        }
    }
    return canvas;
}

QImage NativeGIFAnimation::scaled(const QImage& canvas) const {
    if (std::max(canvas.width(), canvas.height()) <= maximumDimension_) {
        // A copy of its own, so the compositor's next frame does not touch it.
        return canvas.copy();
    }
    QSize size = canvas.size().scaled(maximumDimension_, maximumDimension_, Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    return canvas.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

NativeGIFAnimation::Position NativeGIFAnimation::position(double time, bool looping) const {
    if (!(duration_ > 0) || !std::isfinite(time)) {
        return {0, false};
    }
    const double played = std::max(time, 0.0);
    double total = INFINITY;
    if (!looping) {
        if (!loopCount_) {
            total = duration_;
        } else if (*loopCount_ != 0) {
            total = duration_ * (double(*loopCount_) + 1);
        }
    }
    if (total <= played) {
        return {frameCount() - 1, true};
    }
    const double within = std::fmod(played, duration_);
    double end = 0;
    for (qsizetype index = 0; index < frameCount(); ++index) {
        end += delays_[std::size_t(index)];
        if (within < end) {
            return {index, false};
        }
    }
    return {frameCount() - 1, false};
}

std::vector<qsizetype> NativeGIFAnimation::cachedIndexes() const {
    const std::lock_guard guard(lock_);
    std::vector<qsizetype> indexes;
    for (const auto& entry : cache_) {
        indexes.push_back(entry.first);
    }
    return indexes;
}

qsizetype NativeGIFAnimation::decodeCount() const {
    const std::lock_guard guard(lock_);
    return decodes_;
}

qsizetype NativeGIFAnimation::checkpointBytes() const {
    qsizetype bytes = 0;
    for (const QImage& image : checkpoints_) {
        bytes += image.sizeInBytes();
    }
    return bytes;
}

}  // namespace lumora
