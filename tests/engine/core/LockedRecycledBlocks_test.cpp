#include "engine/core/LockedRecycledBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Threads taking and giving at once never get a block another thread holds: each fills its
// blocks with its own byte and finds them unchanged before it gives them back.
TEST(LockedRecycledBlocksTest, ServesSeveralThreadsAtOnce) {
    LockedRecycledBlocks blocks;
    constexpr int kThreads = 4;
    std::vector<int> overwritten(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const auto mark = static_cast<unsigned char>(t + 1);
            for (int round = 0; round < 20000; ++round) {
                const std::size_t sizes[] = {24, 200, 1000};
                void* held[3];
                for (int k = 0; k < 3; ++k) {
                    held[k] = blocks.Take(sizes[k]);
                    std::memset(held[k], mark, sizes[k]);
                }
                for (int k = 0; k < 3; ++k) {
                    const auto* bytes = static_cast<const unsigned char*>(held[k]);
                    for (std::size_t i = 0; i < sizes[k]; ++i) overwritten[t] += bytes[i] != mark ? 1 : 0;
                    blocks.Give(held[k], sizes[k]);
                }
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(overwritten[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace engine
