#include "engine/core/RecycledHeap.h"

#include "engine/core/RecycledBlocks.h"

#include <mutex>

namespace engine {
namespace {

class SharedBlocks {
public:
    void* Take(std::size_t size) {
        std::lock_guard lock(mutex_);
        return blocks_.Take(size);
    }
    void Give(void* p, std::size_t size) noexcept {
        std::lock_guard lock(mutex_);
        blocks_.Give(p, size);
    }

private:
    std::mutex mutex_;
    RecycledBlocks blocks_;
};

// Never destroyed: objects held by statics may be freed after main returns.
SharedBlocks& Blocks() {
    static SharedBlocks* blocks = new SharedBlocks();
    return *blocks;
}

}  // namespace

void* TakeRecycled(std::size_t size) { return Blocks().Take(size); }

void GiveRecycled(void* p, std::size_t size) noexcept {
    if (p) Blocks().Give(p, size);
}

}  // namespace engine
