#include "coralith/render/render_cache.h"

#include <cmath>
#include <functional>
#include <random>

#include "base/hasher.h"

namespace coralith {
namespace {

std::uint64_t processSeed() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

}  // namespace

RenderKey::RenderKey(std::string source, std::string theme, std::string spacing)
    : source_(std::move(source)), theme_(std::move(theme)), spacing_(std::move(spacing)) {
    base::Hasher hasher;
    hasher.mix(processSeed());
    hasher.combine(theme_, spacing_, source_);
    hash_ = hasher.finalize();
}

bool RenderKey::operator==(const RenderKey& other) const {
    return hash_ == other.hash_ && theme_ == other.theme_ && spacing_ == other.spacing_ &&
           source_ == other.source_;
}

RenderCache::RenderCache(std::size_t costLimit) : costLimit_(costLimit) {}

RenderCache& RenderCache::shared() {
    static RenderCache cache;
    return cache;
}

std::size_t RenderCache::costOf(Size canvas) {
    const double product = 2 * canvas.width * canvas.height * 2;
    if (!(product > 0) || !std::isfinite(product)) {
        return 0;
    }
    return 4 * static_cast<std::size_t>(product);
}

std::shared_ptr<const DiagramImage> RenderCache::lookup(const RenderKey& key) {
    const std::lock_guard lock(mutex_);
    const auto found = slots_.find(key);
    if (found == slots_.end()) {
        return nullptr;
    }
    recency_.splice(recency_.begin(), recency_, found->second.recent);
    return found->second.image;
}

void RenderCache::store(const RenderKey& key, std::shared_ptr<const DiagramImage> image) {
    const std::size_t cost = costOf(image->size());
    const std::lock_guard lock(mutex_);
    if (const auto found = slots_.find(key); found != slots_.end()) {
        totalCost_ -= found->second.cost;
        recency_.erase(found->second.recent);
        slots_.erase(found);
    }
    if (cost > costLimit_) {
        return;
    }
    while (totalCost_ + cost > costLimit_ && !recency_.empty()) {
        const auto oldest = slots_.find(recency_.back());
        totalCost_ -= oldest->second.cost;
        slots_.erase(oldest);
        recency_.pop_back();
    }
    recency_.push_front(key);
    slots_.emplace(key, Slot{std::move(image), cost, recency_.begin()});
    totalCost_ += cost;
}

std::size_t RenderCache::totalCost() const {
    const std::lock_guard lock(mutex_);
    return totalCost_;
}

std::size_t RenderCache::count() const {
    const std::lock_guard lock(mutex_);
    return slots_.size();
}

}  // namespace coralith
