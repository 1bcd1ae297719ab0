#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Freed memory blocks kept by size class (64-byte steps up to 4 KiB, then powers of two up to
// 1 MiB, such as the physics solver's lists of a busy step) and handed out again, so that
// storage made and dropped again and again in play stops reaching the heap once warm. Larger
// blocks go straight to the heap. Not thread-safe: each user keeps its own or locks.
class RecycledBlocks {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kSmallClasses = 64;
    static constexpr std::size_t kLargeClasses = 8;  // 8 KiB .. 1 MiB
    static constexpr std::size_t kClasses = kSmallClasses + kLargeClasses;

    RecycledBlocks() = default;
    RecycledBlocks(const RecycledBlocks&) = delete;
    RecycledBlocks& operator=(const RecycledBlocks&) = delete;
    ~RecycledBlocks() {
        for (auto& list : free_)
            for (void* p : list) ::operator delete(p);
    }

    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        auto& list = free_[c];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(BlockSize(c));
    }

    // size is the one the block was taken with.
    void Give(void* p, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        try {
            free_[c].push_back(p);
        } catch (...) {
            ::operator delete(p);
        }
    }

private:
    static constexpr std::size_t kFirstLarge = 2 * kStep * kSmallClasses;

    static std::size_t ClassOf(std::size_t size) {
        if (size <= kStep * kSmallClasses) return size == 0 ? 0 : (size - 1) / kStep;
        std::size_t c = kSmallClasses;
        for (std::size_t block = kFirstLarge; block < size && c < kClasses; block <<= 1) ++c;
        return c;
    }
    static std::size_t BlockSize(std::size_t c) {
        return c < kSmallClasses ? (c + 1) * kStep : kFirstLarge << (c - kSmallClasses);
    }

    std::vector<void*> free_[kClasses];
};

// An allocator over a source of recycled blocks (a type with static Take(size) and Give(p, size)),
// for storage the standard library makes, such as the control blocks of shared pointers.
template <typename T, typename Source>
struct RecycledBlockAllocator {
    using value_type = T;
    RecycledBlockAllocator() = default;
    template <typename U>
    RecycledBlockAllocator(const RecycledBlockAllocator<U, Source>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Source::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Source::Give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const RecycledBlockAllocator<U, Source>&) const noexcept {
        return true;
    }
};

}  // namespace engine
