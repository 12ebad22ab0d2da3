#include "platform/mapped_memory.h"

#include <new>
#include <utility>

#include <sys/mman.h>

namespace lumora {

MappedMemory::MappedMemory(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    void* const memory =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    madvise(memory, bytes, MADV_HUGEPAGE);
    data_ = static_cast<unsigned char*>(memory);
    size_ = bytes;
}

MappedMemory::~MappedMemory() {
    if (data_ != nullptr) {
        munmap(data_, size_);
    }
}

MappedMemory::MappedMemory(MappedMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedMemory& MappedMemory::operator=(MappedMemory&& other) noexcept {
    if (this != &other) {
        if (data_ != nullptr) {
            munmap(data_, size_);
        }
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace lumora
