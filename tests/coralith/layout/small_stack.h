// Runs a function on a thread with a small stack, as the layouts may be called from a
// worker thread with little stack: deep input must not recurse through it.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace coralith::testing {

inline constexpr std::size_t kSmallStack = 256 * 1024;

inline void runOnSmallStack(const std::function<void()>& work,
                            std::size_t stackSize = kSmallStack) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    pthread_t thread;
    auto* task = const_cast<std::function<void()>*>(&work);
    const int created = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            (*static_cast<std::function<void()>*>(argument))();
            return nullptr;
        },
        task);
    pthread_attr_destroy(&attributes);
    if (created != 0)
        throw std::runtime_error("no thread for the small-stack run");
    pthread_join(thread, nullptr);
}

}  // namespace coralith::testing
