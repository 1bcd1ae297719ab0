#include "engine/core/RecycledHeap.h"

#include "engine/core/LockedRecycledBlocks.h"

namespace engine {
namespace {

// Never destroyed: objects held by statics may be freed after main returns.
LockedRecycledBlocks& Blocks() {
    static LockedRecycledBlocks* blocks = new LockedRecycledBlocks();
    return *blocks;
}

}  // namespace

void* TakeRecycled(std::size_t size) { return Blocks().Take(size); }

void GiveRecycled(void* p, std::size_t size) noexcept {
    if (p) Blocks().Give(p, size);
}

}  // namespace engine
