// Bullet allocates a little whenever two bodies start to touch (collision algorithms and their
// pair caches) and frees it when they part. In a busy scene that is several heap allocations
// every step. Its allocations go through here instead: freed blocks are kept by size and
// handed out again, so steady play allocates nothing. Installed before main runs, so every
// Bullet block is allocated and freed by the same functions.

#include "engine/core/LockedRecycledBlocks.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>

namespace engine {
namespace {

// Bullet frees without a size, so each block carries the size it was taken with in front.
constexpr std::size_t kHeader = 16;  // keeps the payload's 16-byte alignment

// Never destroyed: Bullet objects in statics may be freed after main returns.
LockedRecycledBlocks& Blocks() {
    static LockedRecycledBlocks* blocks = new LockedRecycledBlocks();
    return *blocks;
}

void* Allocate(std::size_t size) {
    void* block = Blocks().Take(size + kHeader);
    *static_cast<std::size_t*>(block) = size + kHeader;
    return static_cast<char*>(block) + kHeader;
}

void Free(void* payload) {
    if (!payload) return;
    void* block = static_cast<char*>(payload) - kHeader;
    Blocks().Give(block, *static_cast<std::size_t*>(block));
}

const bool kInstalled = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
}();

}  // namespace

// Referenced by the physics world so that this unit is always linked with it.
bool BulletMemoryInstalled() { return kInstalled; }

}  // namespace engine
