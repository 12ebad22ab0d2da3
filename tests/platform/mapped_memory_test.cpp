// Mapped buffers: zeroed, as long as asked or longer, large ones on huge page boundaries,
// and every byte of them writable up to their length.
#include "platform/mapped_memory.h"
#include "platform/huge_page_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace lumora {
namespace {

TEST(MappedMemory, LargeBuffersAreWholeAlignedHugePagesAndSmallOnesAsAsked) {
    constexpr std::size_t huge = HugePageMemory::kPageBytes;
    struct Case {
        std::size_t bytes;
        std::size_t length;
        bool aligned;
    };
    const Case cases[] = {
        {1, 1, false},
        {huge - 1, huge - 1, false},
        {huge, huge, true},
        {huge + 1, 2 * huge, true},
        {2560u * 1440u * 4u, 8 * huge, true},  // a page canvas
    };
    for (const Case& c : cases) {
        MappedMemory memory(c.bytes);
        ASSERT_NE(memory.data(), nullptr) << c.bytes;
        EXPECT_EQ(memory.size(), c.length) << c.bytes;
        if (c.aligned) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory.data()) % huge, 0u) << c.bytes;
        }
        EXPECT_EQ(memory.data()[0], 0);
        EXPECT_EQ(memory.data()[memory.size() - 1], 0);
        std::memset(memory.data(), 0xff, memory.size());
        // Moved, the buffer keeps its bytes; the one moved from holds nothing.
        MappedMemory moved = std::move(memory);
        EXPECT_EQ(memory.data(), nullptr);
        EXPECT_EQ(moved.data()[moved.size() - 1], 0xff);
    }
}

}  // namespace
}  // namespace lumora
