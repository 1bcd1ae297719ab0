// DataFolder: the XDG rule for the default folder, and the run's folder set by --data-dir.

#include "engine/io/DataFolder.h"
#include "IoTestSupport.h"
#include "engine/io/PrefsStore.h"
#include "support/EnvVar.h"

namespace tf_io_test {
namespace {

using engine::io::DataFolder;
using engine::io::PrefsStore;
using tf_test::EnvVar;

// The chosen folder is static and would carry over into the next test, so TearDown sets it back to
// empty, which means the default.
class DataFolderTest : public IoTest {
protected:
    void TearDown() override {
        DataFolder::Set({});
        IoTest::TearDown();
    }
    EnvVar xdg_{"XDG_DATA_HOME"};
    EnvVar home_{"HOME"};
};

TEST_F(DataFolderTest, UsesXdgDataHomeWhenAbsolute) {
    // The XDG folder wins over HOME, and the game's own folder name is added to it. The space
    // checks that the path is taken whole.
    xdg_.Set("/srv/xdg data");
    home_.Set("/home/someone");
    EXPECT_EQ(DataFolder::Default(), fs::path("/srv/xdg data/tidefront"));
}

TEST_F(DataFolderTest, IgnoresARelativeOrEmptyXdgDataHome) {
    home_.Set("/home/someone");
    // The XDG rule accepts absolute paths only. Relative, empty and unset values all fall back to
    // .local/share under HOME.
    xdg_.Set("relative/data");
    EXPECT_EQ(DataFolder::Default(), fs::path("/home/someone/.local/share/tidefront"));
    xdg_.Set("");
    EXPECT_EQ(DataFolder::Default(), fs::path("/home/someone/.local/share/tidefront"));
    xdg_.Clear();
    EXPECT_EQ(DataFolder::Default(), fs::path("/home/someone/.local/share/tidefront"));
}

TEST_F(DataFolderTest, WithoutHomeStillGivesAnAbsoluteFolder) {
    xdg_.Clear();
    home_.Clear();
    // With neither variable to go by, the test leaves the place open and asks only for an absolute
    // path with the game's name in it.
    const fs::path folder = DataFolder::Default();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_NE(folder.string().find("tidefront"), std::string::npos) << folder;
}

TEST_F(DataFolderTest, GetIsTheDefaultUntilSet) {
    xdg_.Set("/srv/xdg");
    DataFolder::Set({});
    EXPECT_EQ(DataFolder::Get(), fs::path("/srv/xdg/tidefront"));
    // A folder that has been set wins over the environment, until an empty path undoes it.
    DataFolder::Set("/tmp/tidefront-run");
    EXPECT_EQ(DataFolder::Get(), fs::path("/tmp/tidefront-run"));
    DataFolder::Set({});
    EXPECT_EQ(DataFolder::Get(), fs::path("/srv/xdg/tidefront"));
}

TEST_F(DataFolderTest, ARelativeFolderIsMadeAbsolute) {
    // The path is resolved against the current folder and tidied as well: rel/.. cancels out,
    // leaving some/dir.
    DataFolder::Set("some/rel/../dir");
    EXPECT_EQ(DataFolder::Get(), fs::current_path() / "some" / "dir");
}

TEST_F(DataFolderTest, TheStoreOpensInTheRunsFolderAndCreatesIt) {
    // Two levels are missing here, and opening the store has to create both.
    DataFolder::Set(dir_.path() / "data" / "tidefront");
    auto store = PrefsStore::OpenIn(DataFolder::Get());
    ASSERT_TRUE(store);
    store->SetInt("CONST_COINS", 1);
    EXPECT_TRUE(fs::is_regular_file(dir_.path() / "data" / "tidefront" / "prefs.db"));
}

}  // namespace
}  // namespace tf_io_test
