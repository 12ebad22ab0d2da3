#include "platform/huge_page_memory.h"

#include <cstdlib>

#include <sys/mman.h>

namespace lumora::HugePageMemory {

void* allocate(std::size_t bytes) {
    const std::size_t rounded = (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
    void* const memory = std::aligned_alloc(kPageBytes, rounded);
    if (memory != nullptr) {
        madvise(memory, rounded, MADV_HUGEPAGE);
    }
    return memory;
}

void release(void* memory) {
    std::free(memory);
}

}  // namespace lumora::HugePageMemory
