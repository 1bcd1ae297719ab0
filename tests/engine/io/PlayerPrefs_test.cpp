// PlayerPrefs: the static facade forwards to the installed store, and without one it gives the
// defaults, drops the sets and logs nothing.

#include "engine/io/PlayerPrefs.h"
#include "IoTestSupport.h"
#include "engine/io/PrefsStore.h"

namespace tf_io_test {
namespace {

using engine::LogCapture;
using engine::io::PlayerPrefs;
using engine::io::PrefsStore;

// The facade holds a plain pointer to a store that the test owns. That store dies with the test's
// body, so TearDown takes the pointer out before another test could use it.
class PlayerPrefsTest : public IoTest {
protected:
    void TearDown() override {
        PlayerPrefs::Use(nullptr);
        IoTest::TearDown();
    }
};

TEST_F(PlayerPrefsTest, WithoutAStoreGetsGiveDefaultsAndSetsDoNothing) {
    PlayerPrefs::Use(nullptr);
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::Current(), nullptr);
    // The sets come before the gets and use other values than the defaults asked for below, so a
    // value that was kept would show.
    PlayerPrefs::SetInt("CONST_COINS", 5);
    PlayerPrefs::SetFloat("CONST_SENSITIVITY", 0.1f);
    PlayerPrefs::SetString("CONST_MUSIC", "true");
    PlayerPrefs::DeleteKey("CONST_COINS");
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_COINS", 3000), 3000);
    EXPECT_EQ(PlayerPrefs::GetFloat("CONST_SENSITIVITY", 0.08f), 0.08f);
    EXPECT_EQ(PlayerPrefs::GetString("CONST_MUSIC", "false"), "false");
    // Without a default argument the gets give 0, 0.0 and an empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("x"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("x"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("CONST_COINS"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledStore) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    PlayerPrefs::Use(store.get());
    EXPECT_EQ(PlayerPrefs::Current(), store.get());

    // Values go in through the facade and are read from the store, then the other way round, so a
    // facade that kept its own copy would fail.
    PlayerPrefs::SetInt("CONST_COINS", 2700);
    PlayerPrefs::SetFloat("CONST_SENSITIVITY", 0.12f);
    PlayerPrefs::SetString("CONST_MUSIC", "true");
    EXPECT_EQ(store->GetInt("CONST_COINS", 0), 2700);
    // Compared exactly: the float must come back from the store without rounding.
    EXPECT_EQ(store->GetFloat("CONST_SENSITIVITY", 0), 0.12f);
    EXPECT_EQ(store->GetString("CONST_MUSIC", ""), "true");

    store->SetInt("CONST_MEDIKIT", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_MEDIKIT", 5), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("CONST_SENSITIVITY", 0.08f), 0.12f);
    EXPECT_EQ(PlayerPrefs::GetString("CONST_MUSIC", "false"), "true");
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_MUSIC", 9), 9);  // the store's type rule holds
    EXPECT_TRUE(PlayerPrefs::HasKey("CONST_MEDIKIT"));

    PlayerPrefs::DeleteKey("CONST_MEDIKIT");
    EXPECT_FALSE(store->HasKey("CONST_MEDIKIT"));
    // Deleting everything reaches the store too, which still held the three values set first.
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
}

TEST_F(PlayerPrefsTest, UninstallingGoesBackToDefaults) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    store->SetInt("CONST_COINS", 10);
    PlayerPrefs::Use(store.get());
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_COINS", 3000), 10);
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_COINS", 3000), 3000);
    // This set is dropped. The store is still open and keeps its 10, so uninstalling neither
    // closes nor changes it.
    PlayerPrefs::SetInt("CONST_COINS", 1);
    EXPECT_EQ(store->GetInt("CONST_COINS", 0), 10);
}

TEST_F(PlayerPrefsTest, SwitchingStores) {
    // Each store has a folder of its own, so the same key can hold 1 in one and 2 in the other.
    auto a = PrefsStore::Open(dir_.path() / "a" / "prefs.db");
    auto b = PrefsStore::Open(dir_.path() / "b" / "prefs.db");
    ASSERT_TRUE(a && b);
    PlayerPrefs::Use(a.get());
    PlayerPrefs::SetInt("k", 1);
    // The switch needs no step in between, and later calls go to the new store alone.
    PlayerPrefs::Use(b.get());
    PlayerPrefs::SetInt("k", 2);
    EXPECT_EQ(a->GetInt("k", 0), 1);
    EXPECT_EQ(b->GetInt("k", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 2);
}

}  // namespace
}  // namespace tf_io_test
