#pragma once

#include "engine/core/RecycledBlocks.h"

#include <cstddef>

namespace engine {

// Storage for what the engine makes and drops all game long (objects and components of
// spawned copies, the tokens their handles share): freed blocks are kept by size and handed
// out again, so that spawning stops reaching the heap once warm. Shared by every thread.
void* TakeRecycled(std::size_t size);
// size is the one the block was taken with.
void GiveRecycled(void* p, std::size_t size) noexcept;

struct RecycledHeap {
    static void* Take(std::size_t size) { return TakeRecycled(size); }
    static void Give(void* p, std::size_t size) noexcept { GiveRecycled(p, size); }
};

// A base that keeps a type's own instances there: records made and dropped again and again.
struct RecycledStorage {
    static void* operator new(std::size_t size) { return TakeRecycled(size); }
    static void operator delete(void* p, std::size_t size) noexcept { GiveRecycled(p, size); }
};

// The same as an allocator, for storage made by the standard library (shared tokens).
template <typename T>
using RecycledHeapAllocator = RecycledBlockAllocator<T, RecycledHeap>;

}  // namespace engine
