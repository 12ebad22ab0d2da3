// The process-wide cache of drawn diagrams: keyed by the untrimmed source, the theme's
// fingerprint and the spacing's fingerprint; bounded by a total cost (the bytes of each
// picture's bitmap at twice its point size), least recently used out first. Entries are
// shared and immutable; an entry costlier than the whole limit is not kept (the caller
// still has it). Thread-safe.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "coralith/render/diagram_image.h"

namespace coralith {

class RenderKey {
  public:
    RenderKey(std::string source, std::string theme, std::string spacing);

    std::size_t hash() const { return hash_; }
    // Hashes first, then theme, spacing and (the longest) source.
    bool operator==(const RenderKey& other) const;

  private:
    std::string source_;
    std::string theme_;
    std::string spacing_;
    std::size_t hash_ = 0;  // seeded per process, never written anywhere
};

class RenderCache {
  public:
    static constexpr std::size_t kDefaultCostLimit = 64 * 1024 * 1024;

    explicit RenderCache(std::size_t costLimit = kDefaultCostLimit);
    static RenderCache& shared();

    std::shared_ptr<const DiagramImage> lookup(const RenderKey& key);
    void store(const RenderKey& key, std::shared_ptr<const DiagramImage> image);

    // 4 × ⌊4 · width · height⌋: a four-byte bitmap at twice the point size.
    static std::size_t costOf(Size canvas);
    std::size_t totalCost() const;
    std::size_t count() const;

  private:
    struct KeyHash {
        std::size_t operator()(const RenderKey& key) const { return key.hash(); }
    };
    struct Slot {
        std::shared_ptr<const DiagramImage> image;
        std::size_t cost = 0;
        std::list<RenderKey>::iterator recent;
    };

    std::size_t costLimit_;
    mutable std::mutex mutex_;
    std::unordered_map<RenderKey, Slot, KeyHash> slots_;
    std::list<RenderKey> recency_;  // most recent first
    std::size_t totalCost_ = 0;
};

}  // namespace coralith
