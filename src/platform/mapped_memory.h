// Memory mapped straight from the system, outside the allocator's arenas. A large buffer that
// a thread reuses for the length of one job lives here, so that when the job ends the memory
// goes back to the system at once: the allocator would keep it at the top of the thread's
// arena, where trimming does not reach.
#pragma once

#include <cstddef>

namespace lumora {

class MappedMemory {
  public:
    MappedMemory() = default;
    // At least `bytes` bytes, zeroed, advised to be backed by huge pages (advice only; from
    // a huge page up, aligned to one and a whole number of them long); throws
    // std::bad_alloc when the system refuses.
    explicit MappedMemory(std::size_t bytes);
    ~MappedMemory();
    MappedMemory(MappedMemory&& other) noexcept;
    MappedMemory& operator=(MappedMemory&& other) noexcept;
    MappedMemory(const MappedMemory&) = delete;
    MappedMemory& operator=(const MappedMemory&) = delete;

    unsigned char* data() const { return data_; }
    // The usable length, at least what was asked for.
    std::size_t size() const { return size_; }

  private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace lumora
