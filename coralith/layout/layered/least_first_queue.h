// A queue that hands out its least entry first, for the searches of the layered layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace coralith::DiagramLayoutEngine {

// The entries waiting their turn, the first by `Entry::before` on top. `before` must order
// any two distinct entries one way or the other, so the order they come out in is the same
// however they are kept. Kept as a heap of four children to a parent: shallower than a
// binary heap, with each level's least child picked by conditional moves rather than
// branches, since which way a comparison goes is hard for the processor to foresee.
template <typename Entry>
class LeastFirstQueue {
  public:
    LeastFirstQueue() = default;
    // All of `entries` at once, put in order in linear time.
    explicit LeastFirstQueue(std::vector<Entry> entries) : entries_(std::move(entries)) {
        // From the last entry with children back to the top.
        for (std::size_t at = entries_.size() >= 2 ? (entries_.size() - 2) / 4 + 1 : 0; at-- > 0;)
            siftDown(at, entries_[at]);
    }

    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    void push(const Entry& entry) {
        std::size_t at = entries_.size();
        entries_.push_back(entry);
        while (at > 0) {
            const std::size_t parent = (at - 1) / 4;
            if (!entry.before(entries_[parent]))
                break;
            entries_[at] = entries_[parent];
            at = parent;
        }
        entries_[at] = entry;
    }

    // The least entry, taken out. The queue must not be empty.
    Entry pop() {
        const Entry top = entries_.front();
        const Entry last = entries_.back();
        entries_.pop_back();
        if (!entries_.empty())
            siftDown(0, last);
        return top;
    }

  private:
    // Puts `entry` at `at` or below it, moving lesser children up.
    void siftDown(std::size_t at, const Entry entry) {
        const std::size_t count = entries_.size();
        while (true) {
            const std::size_t first = 4 * at + 1;
            if (first >= count)
                break;
            std::size_t least = first;
            const std::size_t end = std::min(first + 4, count);
            for (std::size_t child = first + 1; child < end; ++child)
                least = entries_[child].before(entries_[least]) ? child : least;
            if (!entries_[least].before(entry))
                break;
            entries_[at] = entries_[least];
            at = least;
        }
        entries_[at] = entry;
    }

    std::vector<Entry> entries_;
};

}  // namespace coralith::DiagramLayoutEngine
