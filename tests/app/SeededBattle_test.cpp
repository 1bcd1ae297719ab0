#include "app/MissionRun.h"
#include "engine/core/RecycledHeap.h"
#include "support/MatchTestSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

// Moves where the next objects sit while it lives: the recycled heap hands its blocks out in
// another order, and blocks of the plain heap are held, so fresh blocks come from elsewhere.
class ScrambledHeap {
public:
    ScrambledHeap() {
        std::mt19937 order(17);
        std::vector<std::pair<void*, std::size_t>> blocks;
        for (std::size_t size = 64; size <= 4096; size += 64)
            for (int i = 0; i < 48; ++i) blocks.emplace_back(engine::TakeRecycled(size), size);
        std::shuffle(blocks.begin(), blocks.end(), order);
        for (const auto& [p, size] : blocks) engine::GiveRecycled(p, size);
        std::uniform_int_distribution<std::size_t> sizes(8, 2048);
        for (int i = 0; i < 4000; ++i) held_.push_back(std::make_unique<char[]>(sizes(order)));
    }

private:
    std::vector<std::unique_ptr<char[]>> held_;
};

class SeededBattleTest : public BattleFixture {
protected:
    // The course of a seeded Kill battle the bot plays: where each soldier and the player stand
    // every second, the kills, then the result.
    std::vector<std::string> Play(std::uint64_t seed) {
        engine::Random::InitState(seed);
        app::MissionRun run(*world, 0, GameMode::Kill, 5, true);
        EXPECT_TRUE(run.Start());
        std::vector<std::string> course;
        for (int frame = 1; frame < 240 * 60; ++frame) {
            run.BeforeFrame();
            Frames(1);
            GameMgr* mgr = GameMgr::Instance.Get();
            if (!mgr || !mgr->gameControll) continue;
            if (mgr->gameControll->gameover) break;
            if (frame % 60) continue;
            std::string line = fmt::format("{} kills {}", frame, match().killedNum);
            for (SoldierBrain* b : world->FindObjectsOfType<SoldierBrain>())
                line += Place(b->transform().position());
            course.push_back(line + " player" + Place(playerTransform().position()));
        }
        const GameControll* end = GameMgr::Instance ? GameMgr::Instance->gameControll.get() : nullptr;
        course.push_back(end ? fmt::format("won {} kills {} heads {} seconds {}", end->isWin, end->killedNum,
                                           end->headShootNum, end->allSecond)
                             : "no end");
        return course;
    }

    // A new start of the game on an empty data folder.
    void Restart() {
        TearDown();
        std::filesystem::remove_all(dataDir.path());
        std::filesystem::create_directories(dataDir.path());
        SetUp();
    }

private:
    static std::string Place(const engine::Vector3& p) {
        return fmt::format(" ({:.2f} {:.2f} {:.2f})", p.x, p.y, p.z);
    }
};

// Orders and choices in a battle are made by ids and spawn order, never by where objects
// sit in memory: the same seed plays the same battle with its objects elsewhere.
TEST_F(SeededBattleTest, TheSameSeedPlaysTheSameBattleWhereverItsObjectsSit) {
    const auto first = Play(7);
    ASSERT_GT(first.size(), 10u);
    Restart();
    const ScrambledHeap scrambled;
    const auto second = Play(7);
    ASSERT_EQ(first.size(), second.size());
    const auto differ = std::mismatch(first.begin(), first.end(), second.begin());
    EXPECT_TRUE(differ.first == first.end()) << "first difference:\n" << *differ.first << "\n" << *differ.second;
}

}  // namespace
}  // namespace tf::testing
