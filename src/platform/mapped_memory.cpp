#include "platform/mapped_memory.h"

#include "platform/huge_page_memory.h"

#include <cstdint>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace lumora {

MappedMemory::MappedMemory(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    // A buffer of a huge page or more is mapped whole huge pages long at a huge page
    // boundary: the system backs only aligned huge pages with huge pages, and the memory it
    // maps in 4 KiB pages costs a fault for each the first time it is written, which on a
    // virtual machine can cost more than drawing a page.
    const std::size_t page = HugePageMemory::kPageBytes;
    const bool huge = bytes >= page;
    const std::size_t length = huge ? (bytes + page - 1) / page * page : bytes;
    const std::size_t slack = huge ? page : 0;
    void* const memory =
        mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    auto* start = static_cast<unsigned char*>(memory);
    if (huge) {
        // The slack around the aligned part goes straight back.
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(memory);
        const std::size_t head = (page - address % page) % page;
        if (head > 0) {
            munmap(start, head);
        }
        if (slack - head > 0) {
            munmap(start + head + length, slack - head);
        }
        start += head;
    }
    madvise(start, length, MADV_HUGEPAGE);
    data_ = start;
    size_ = length;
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
