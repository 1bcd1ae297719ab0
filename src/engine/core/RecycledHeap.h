#pragma once

#include <cstddef>

namespace engine {

// Storage for what the engine makes and drops all game long (objects and components of
// spawned copies, the tokens their handles share): freed blocks are kept by size and handed
// out again, so that spawning stops reaching the heap once warm. Shared by every thread.
void* TakeRecycled(std::size_t size);
// size is the one the block was taken with.
void GiveRecycled(void* p, std::size_t size) noexcept;

// The same as an allocator, for storage made by the standard library (shared tokens).
template <typename T>
struct RecycledHeapAllocator {
    using value_type = T;
    RecycledHeapAllocator() = default;
    template <typename U>
    RecycledHeapAllocator(const RecycledHeapAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeRecycled(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GiveRecycled(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const RecycledHeapAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
