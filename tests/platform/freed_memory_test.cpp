#include "platform/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace lumora {
namespace {

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Blocks a worker thread allocated (in its own arena) and wrote to, as a page's drawing
// leaves them for the thread that ends the job. The list is made outside the worker, so the
// blocks lie together at the top of the worker's arena once freed.
std::vector<void*> workerBlocks() {
    std::vector<void*> blocks;
    blocks.reserve(40);
    std::thread worker([&] {
        for (int i = 0; i < 40; ++i) {
            void* block = std::malloc(200 * 1024);
            std::memset(block, 1, 200 * 1024);
            blocks.push_back(block);
        }
    });
    worker.join();
    return blocks;
}

TEST(FreedMemory, WhatWorkerThreadsMadeGoesBackToTheSystem) {
    // A large block freed once, as a page image is: the allocator then lets every arena keep
    // that much free at its top.
    // (Volatile, so that the compiler keeps the pair.)
    void* volatile image = std::malloc(8 * 1024 * 1024);
    std::memset(image, 1, 8 * 1024 * 1024);
    std::free(image);

    constexpr long made = 40 * 200 * 1024;
    const long start = residentBytes();
    std::vector<void*> blocks = workerBlocks();
    ASSERT_GT(residentBytes() - start, made * 3 / 4);
    for (void* block : blocks) {
        std::free(block);
    }
    FreedMemory::returnToSystem();
    if (residentBytes() - start < made / 4) {
        GTEST_SKIP() << "this allocator gives a worker's arena back on trimming alone";
    }

    blocks = workerBlocks();
    FreedMemory::returnToSystem([&] {
        for (void* block : blocks) {
            std::free(block);
        }
    });
    EXPECT_LT(residentBytes() - start, made / 4);
}

}  // namespace
}  // namespace lumora
