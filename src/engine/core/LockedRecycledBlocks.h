#pragma once

#include "engine/core/RecycledBlocks.h"

#include <cstddef>
#include <mutex>

namespace engine {

// RecycledBlocks behind a mutex, for a source of blocks that every thread shares.
class LockedRecycledBlocks {
public:
    void* Take(std::size_t size) {
        std::lock_guard lock(mutex_);
        return blocks_.Take(size);
    }
    // size is the one the block was taken with.
    void Give(void* p, std::size_t size) noexcept {
        std::lock_guard lock(mutex_);
        blocks_.Give(p, size);
    }

private:
    std::mutex mutex_;
    RecycledBlocks blocks_;
};

}  // namespace engine
