// The games service and the store and share bridge: SocialAndroid over the local games service
// on a real SQLite file, U3dCall over the headless desktop bridge.

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PrefsStore.h"
#include "engine/ui/Text.h"
#include "platform/games/GamesPanel.h"
#include "platform/games/LocalGamesService.h"
#include "services/AchievementIds.h"
#include "services/GameR.h"
#include "services/SocialAndroid.h"
#include "services/U3dCall.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platform::GamesPanel;
using platform::LocalGamesService;
using tf::AchievementIds;

// Runs SocialAndroid and the local games service on a database in a temporary folder. Start() may
// be called several times in one test: it builds a new world and service on the same file, which
// acts as a restart of the game. Fresh() removes the file when a case must begin empty.
class GamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::io::DataFolder::Set(dir_.path());
        tf::GameR::packageName = "com.tidefront.feb.quorvik";
    }
    // The service lets go of the database first, the pointer into the world is cleared, and the
    // content library goes before the world it was built on. The data folder is reset after them,
    // so it stays valid while they close.
    void TearDown() override {
        platform::GamesService::Activate(nullptr);
        social_ = nullptr;
        content_.reset();
        world_.reset();
        engine::io::DataFolder::Set({});
        engine::Log::SetConsole(true);
    }
    // A run: the local service on prefs.db and SocialAndroid started on the advertising object.
    LocalGamesService& Start(bool acceptSignIn = true) {
        social_ = nullptr;
        content_.reset();
        world_ = std::make_unique<engine::World>();
        content_ = std::make_unique<engine::ContentLibrary>(*world_, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
        // The tables must be loaded before the loops below copy their ids and titles into the
        // configuration.
        EXPECT_TRUE(AchievementIds::Load());
        LocalGamesService::Config config;
        config.acceptSignIn = acceptSignIn;
        for (const auto& t : AchievementIds::leaderboards) config.leaderboards.push_back({t.id, t.title});
        for (const auto& t : AchievementIds::achievements) config.achievements.push_back({t.id, t.title});
        // Activating a service replaces the one before, so a reference from an earlier Start()
        // must not be used after the next. The cast relies on Activate() returning the service it
        // was given.
        auto* service = static_cast<LocalGamesService*>(
            platform::GamesService::Activate(LocalGamesService::Open(dir_.path() / "prefs.db", config)));
        social_ = world_->CreateObject("Ads").AddComponent<tf::SocialAndroid>();
        world_->Step(1.0f / 60);
        return *service;
    }
    // Forgets everything stored: the service's connection closed first, so no WAL is left behind.
    void Fresh() {
        platform::GamesService::Activate(nullptr);
        // fs::remove() returns false for a file that is not there, so the first round, with no
        // database yet, passes through.
        for (const char* f : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(dir_.path() / f);
    }
    std::vector<std::string> Unlocked(const LocalGamesService& s) const {
        std::vector<std::string> out;
        for (const auto& r : s.Achievements())
            if (r.unlocked) out.push_back(r.id);
        return out;
    }

    tf_test::TempFolder dir_{"tf_games_"};
    // Declared before content_, so it is destroyed after the library that was built on it.
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ContentLibrary> content_;
    tf::SocialAndroid* social_ = nullptr;
};

TEST_F(GamesTest, AchievementsAreReportedAboveEachThresholdAndTheScreenAlwaysShows) {
    const auto& a = AchievementIds::achievements;
    // The levels show that a threshold must be exceeded, not just met: 5 unlocks none and 6 one,
    // 20 still two and 21 three, 50 four and 51 five.
    const struct {
        int level;
        std::size_t unlocked;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {10, 1}, {12, 2}, {20, 2}, {21, 3}, {31, 4}, {50, 4}, {51, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        auto& service = Start();
        tf::U3dCall::ShowAchievementsRequested(c.level);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < c.unlocked; ++i) expected.push_back(a[i].id);
        EXPECT_EQ(Unlocked(service), expected);
        for (const auto& r : service.Achievements()) {
            if (r.unlocked) {
                EXPECT_DOUBLE_EQ(r.progress, c.level);
            }
        }
        ASSERT_TRUE(GamesPanel::Open());
        EXPECT_EQ(GamesPanel::Open()->title, "Achievements");
        // Locked achievements have rows too, so even level 0 opens a screen with five.
        EXPECT_EQ(GamesPanel::Open()->rows.size(), 5u);
    }
}

TEST_F(GamesTest, LeaderboardSelectorsPickTheMapsBoard) {
    const auto& boards = AchievementIds::leaderboards;
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        Fresh();
        auto& service = Start();
        tf::U3dCall::ShowLeaderboardsRequested(7, type);
        const auto rows = service.Leaderboards();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Selectors count from 1 and rows from 0: selector 2 writes rows[1]. Selectors 0 and 5
            // match no row, so no board may hold the score.
            const bool chosen = static_cast<int>(i) + 1 == type;
            EXPECT_EQ(rows[i].best.has_value(), chosen) << boards[i].title;
            if (chosen) {
                EXPECT_EQ(*rows[i].best, 7);
            }
        }
        const bool valid = type >= 1 && type <= 4;
        EXPECT_EQ(GamesPanel::Open() != nullptr, valid);  // nothing is shown for another selector
        if (valid) {
            GamesPanel::Open()->Close();
            world_->Step(1.0f / 60);
        }
    }
}

TEST_F(GamesTest, BoardsKeepTheBestScoreAndTheScreenListsIt) {
    auto& service = Start();
    social_->ShowLeaderboardsRequested(12, 2);
    social_->ShowLeaderboardsRequested(9, 2);
    // The later 9 does not replace 12. A board without a score is listed with a dash.
    EXPECT_EQ(service.Leaderboards()[1].best, 12);
    ASSERT_TRUE(GamesPanel::Open());
    EXPECT_EQ(GamesPanel::Open()->rows[1], (GamesPanel::Row{"Deadly Beach", "12"}));
    EXPECT_EQ(GamesPanel::Open()->rows[0], (GamesPanel::Row{"D-Day", "-"}));
    std::vector<std::string> labels;
    for (const auto* t : GamesPanel::Open()->gameObject().GetComponentsInChildren<engine::Text>())
        labels.push_back(t->text);
    EXPECT_THAT(labels, ::testing::IsSupersetOf({"Leaderboards", "Deadly Beach", "12", "Close"}));
}

TEST_F(GamesTest, SignInIsAskedOnceAndKeptInTheDatabase) {
    engine::LogCapture log;
    auto& first = Start();
    EXPECT_FALSE(first.IsSignedIn());
    social_->ShowAchievementsRequested(8);
    EXPECT_TRUE(first.IsSignedIn());
    EXPECT_EQ(log.Count("clicked:SignIn"), 1);
    EXPECT_EQ(Unlocked(first).size(), 1u);

    // A second run on the same file, without Fresh(): it is signed in before any request, still
    // has the achievement from level 8, and the later request does not press SignIn again.
    auto& second = Start();
    EXPECT_TRUE(second.IsSignedIn());
    EXPECT_TRUE(second.IsPersistent());
    EXPECT_EQ(Unlocked(second).size(), 1u);
    social_->ShowAchievementsRequested(11);
    EXPECT_EQ(log.Count("clicked:SignIn"), 1);
}

// With sign-in declined, a score of 30 on a valid board and a level past several thresholds leave
// nothing stored, and no panel opens.
TEST_F(GamesTest, RefusedSignInPostsAndShowsNothing) {
    auto& service = Start(false);
    social_->ShowLeaderboardsRequested(30, 1);
    social_->ShowAchievementsRequested(30);
    EXPECT_FALSE(service.Leaderboards()[0].best);
    EXPECT_TRUE(Unlocked(service).empty());
    EXPECT_EQ(GamesPanel::Open(), nullptr);
}

TEST_F(GamesTest, TablesShareThePrefsFileInWalMode) {
    // The prefs store stays open while the service works in the same folder, and the two write in
    // turns, so each has to keep working after the other's write.
    auto prefs = engine::io::PrefsStore::OpenIn(dir_.path());
    prefs->SetInt("CONST_COINS", 120);
    auto& service = Start();
    social_->ShowLeaderboardsRequested(3, 4);
    prefs->SetInt("CONST_COINS", 130);
    EXPECT_EQ(prefs->GetInt("CONST_COINS", 0), 130);
    EXPECT_EQ(service.Leaderboards()[3].best, 3);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.path() / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // SQLite stores WAL mode in the database file itself, so this separate connection can report
    // it.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before sqlite3_finalize(), and the
    // statement is finalised before its connection closes.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(GamesTest, ShareTextNamesTheProductAndTheStorePage) {
    Start();
    EXPECT_EQ(
        tf::U3dCall::ShareText(),
        "Tidefront Great Game. Download Url https://play.google.com/store/apps/details?id=com.tidefront.feb.quorvik");
    engine::LogCapture log;
    tf::U3dCall::ShareOther();
    EXPECT_TRUE(log.ContainsSubstring("Share (Share Games)"));
    EXPECT_TRUE(log.ContainsSubstring(tf::U3dCall::ShareText()));
}

TEST_F(GamesTest, StoreLinksGoToTheStoresWebPageHeadless) {
    Start();
    engine::LogCapture log;
    tf::U3dCall::RateGame();
    tf::U3dCall::OpenDownload("com.tidefront.other");
    // RateGame() uses the game's own package name from SetUp(), OpenDownload() the one it is
    // given; the headless bridge logs the page instead of opening it.
    EXPECT_TRUE(
        log.ContainsSubstring("not opening https://play.google.com/store/apps/details?id=com.tidefront.feb.quorvik"));
    EXPECT_TRUE(log.ContainsSubstring("not opening https://play.google.com/store/apps/details?id=com.tidefront.other"));
}

}  // namespace
