#include "engine/core/RecycledBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// A block given back serves the next request of any size in its class: the small steps of
// 64 bytes and the large powers of two alike; each time it holds the size asked for.
TEST(RecycledBlocksTest, ABlockGivenBackServesTheNextRequestOfItsClass) {
    RecycledBlocks blocks;
    const struct {
        std::size_t first, second;
    } cases[] = {{24, 64}, {1000, 1024}, {4096, 4033}, {12000, 16384}, {20000, 30000}, {1 << 20, (1 << 19) + 1}};
    for (const auto& c : cases) {
        void* p = blocks.Take(c.first);
        std::memset(p, 1, c.first);
        blocks.Give(p, c.first);
        void* q = blocks.Take(c.second);
        EXPECT_EQ(q, p) << c.first << " then " << c.second;
        std::memset(q, 2, c.second);
        blocks.Give(q, c.second);
    }
}

}  // namespace
}  // namespace engine
