#pragma once

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace tf::testing {

// A fresh data folder with a real prefs store, a world and the game's content.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes and reopens the store, as a restart of the application would.
    void ReopenStore();
    // Raw rows of the prefs table, key → value text.
    std::map<std::string, std::string> StoredRows() const;
    void Frames(int n, float dt = 1.0f / 60.0f);

    // First, so it is removed only after everything that may still write to it is gone.
    tf_test::TempFolder dataDir{"tf_game_"};
    std::unique_ptr<engine::io::PrefsStore> store;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ContentLibrary> content;
};

}  // namespace tf::testing
