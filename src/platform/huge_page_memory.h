// Memory for large pixel buffers, in huge pages where the system grants them. A large
// bitmap's memory comes fresh from the system, and mapping it in 4 KiB pages can cost more
// than drawing into it. The buffers come from the allocator, which keeps them for the next
// one of the same size; `MappedMemory` is for buffers that must go back to the system at once.
#pragma once

#include <cstddef>

namespace lumora::HugePageMemory {

// At least `bytes` bytes aligned to a huge page, advised to be backed by huge pages (advice
// only: the memory works the same without them); nullptr when the allocation fails. Release
// with `release`.
void* allocate(std::size_t bytes);
void release(void* memory);

// Below this size a buffer gains nothing from huge pages.
inline constexpr std::size_t kPageBytes = std::size_t{2} << 20;

}  // namespace lumora::HugePageMemory
