// A queue that hands out its least entry first, for the searches of the layered layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace coralith::DiagramLayoutEngine {

// The entries waiting their turn, the first by `Entry::before` on top. `before` must order
// any two distinct entries one way or the other, so the order they come out in is the same
// however they are kept. Kept as a heap of four children to a parent: shallower than a
// binary heap, with each level's least child picked by conditional moves rather than
// branches, since which way a comparison goes is hard for the processor to foresee. An entry
// that comes in before every other waiting one is held aside rather than put in the heap: a
// search mostly takes next the step it has just put in, on from where it stands, and such an
// entry then costs the heap nothing.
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

    bool empty() const { return !least_ && entries_.empty(); }
    void clear() {
        least_.reset();
        entries_.clear();
    }

    [[gnu::always_inline]] void push(const Entry& entry) {
        if (least_) {
            if (!entry.before(*least_)) {
                pushToHeap(entry);
                return;
            }
            pushToHeap(*least_);
        } else if (!entries_.empty() && !entry.before(entries_.front())) {
            pushToHeap(entry);
            return;
        }
        least_ = entry;
    }

    // The least entry, taken out. The queue must not be empty.
    [[gnu::always_inline]] Entry pop() {
        if (least_) {
            const Entry top = *least_;
            least_.reset();
            return top;
        }
        return popFromHeap();
    }

  private:
    // `push` and `pop` are put where they are called, and their work on the heap is kept out
    // of line: most entries are held aside and never reach it.
    [[gnu::noinline]] Entry popFromHeap() {
        const Entry top = entries_.front();
        const Entry last = entries_.back();
        entries_.pop_back();
        if (!entries_.empty())
            siftDown(0, last);
        return top;
    }

    [[gnu::noinline]] void pushToHeap(const Entry& entry) {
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
    // An entry before every one in the heap, when there is one.
    std::optional<Entry> least_;
};

}  // namespace coralith::DiagramLayoutEngine
