#include "platform/freed_memory.h"

#include <malloc.h>

#include <mutex>

namespace lumora::FreedMemory {

namespace {

// Lowering the trim threshold, even for a moment, ends the allocator's adaptation of its
// limits to the blocks the program frees, so the limits are then fixed at the most it adapts
// them to: blocks under 32 MB come from the arenas (a drawing thread reuses its large blocks
// page after page instead of mapping them anew) and an arena keeps up to twice that free at
// its top while a job runs.
constexpr int largestArenaBlock = 32 * 1024 * 1024;
constexpr int keptAtTop = 2 * largestArenaBlock;

}  // namespace

void returnToSystem() {
    malloc_trim(0);
}

void returnToSystem(const std::function<void()>& release) {
    static std::mutex settings;
    const std::lock_guard lock(settings);
    struct Restore {
        Restore() = default;
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;
        ~Restore() {
            malloc_trim(0);
            mallopt(M_MMAP_THRESHOLD, largestArenaBlock);
            mallopt(M_TRIM_THRESHOLD, keptAtTop);
        }
    };
    mallopt(M_TRIM_THRESHOLD, 0);
    const Restore restore;
    release();
}

}  // namespace lumora::FreedMemory
