// The game's test fixtures keep every file they make in folders of their own: a test run never
// touches the data folder of the user who runs it.

#include "engine/io/DataFolder.h"
#include "support/EnvVar.h"
#include "support/MatchTestSupport.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

// A battle run whose default data folder, by HOME and by XDG_DATA_HOME, is an empty folder of
// the test's own, so that anything written there shows.
class UserDataFolderTest : public BattleFixture {
protected:
    void SetUp() override {
        home.Set(homeDir.path().c_str());
        xdg.Set(xdgDir.path().c_str());
        engine::io::DataFolder::Set({});
        BattleFixture::SetUp();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        engine::io::DataFolder::Set({});
    }

    static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
        return files;
    }

    tf_test::TempFolder homeDir{"tf_home_"};
    tf_test::TempFolder xdgDir{"tf_xdg_"};
    tf_test::EnvVar home{"HOME"};
    tf_test::EnvVar xdg{"XDG_DATA_HOME"};
};

TEST_F(UserDataFolderTest, TheMenuAndABattleLeaveTheUsersDataFolderAsItWas) {
    Frames(30);
    StartBattle(1);
    Frames(60);
    // The store and the services write as they close, so the folders are looked at after that.
    BattleFixture::TearDown();
    EXPECT_EQ(FilesIn(xdgDir.path()), std::vector<std::string>{});
    EXPECT_EQ(FilesIn(homeDir.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tf::testing
