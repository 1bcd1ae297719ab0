// Bullet allocates a little whenever two bodies start to touch (collision algorithms and their
// pair caches) and frees it when they part. In a busy scene that is several heap allocations
// every step. Its allocations go through here instead: freed blocks are kept by size and
// handed out again, so steady play allocates nothing. Installed before main runs, so every
// Bullet block is allocated and freed by the same functions.

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

class BulletBlocks {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 64;  // blocks up to 4 KiB are kept
    static constexpr std::size_t kHeader = 16;   // keeps the block's own 16-byte alignment
    static constexpr std::size_t kLarge = kClasses;

    void* Take(std::size_t size) {
        const std::size_t c = size == 0 ? 0 : (size - 1) / kStep;
        if (c < kClasses) {
            std::lock_guard lock(mutex_);
            auto& list = free_[c];
            if (!list.empty()) {
                void* block = list.back();
                list.pop_back();
                return Payload(block);
            }
        }
        const std::size_t bytes = kHeader + (c < kClasses ? (c + 1) * kStep : size);
        void* block = std::malloc(bytes);
        if (!block) throw std::bad_alloc();
        *static_cast<std::size_t*>(block) = c < kClasses ? c : kLarge;
        return Payload(block);
    }

    void Give(void* payload) {
        if (!payload) return;
        void* block = static_cast<char*>(payload) - kHeader;
        const std::size_t c = *static_cast<std::size_t*>(block);
        if (c >= kClasses) {
            std::free(block);
            return;
        }
        std::lock_guard lock(mutex_);
        try {
            free_[c].push_back(block);
        } catch (...) {
            std::free(block);
        }
    }

private:
    static void* Payload(void* block) { return static_cast<char*>(block) + kHeader; }

    std::mutex mutex_;
    std::vector<void*> free_[kClasses];
};

// Never destroyed: Bullet objects in statics may be freed after main returns.
BulletBlocks& Blocks() {
    static BulletBlocks* blocks = new BulletBlocks();
    return *blocks;
}

void* Allocate(std::size_t size) { return Blocks().Take(size); }
void Free(void* p) { Blocks().Give(p); }

const bool kInstalled = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
}();

}  // namespace

// Referenced by the physics world so that this unit is always linked with it.
bool BulletMemoryInstalled() { return kInstalled; }

}  // namespace engine
