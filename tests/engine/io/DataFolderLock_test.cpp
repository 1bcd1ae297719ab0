// DataFolderLock: one holder per data folder, in this process or any other, freed when the holder dies.

#include "engine/io/DataFolderLock.h"
#include "IoTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tf_io_test {
namespace {

using engine::io::DataFolderLock;

class DataFolderLockTest : public IoTest {};

TEST_F(DataFolderLockTest, ASecondClaimIsRefusedNamingTheFolderAndTheHolderUntilTheFirstIsReleased) {
    // Neither level exists yet, so the claim has to create the folder.
    const fs::path folder = dir_.path() / "new" / "data";
    std::string error;
    auto first = DataFolderLock::Claim(folder, &error);
    ASSERT_TRUE(first) << error;
    // The lock also holds within one process: a second claim fails while the first is alive.
    EXPECT_FALSE(DataFolderLock::Claim(folder, &error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_NE(error.find("in use by another copy of the game (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << error;
    first.reset();
    EXPECT_TRUE(DataFolderLock::Claim(folder, &error)) << error;
}

TEST_F(DataFolderLockTest, AKilledHolderFreesTheFolder) {
    // The pipe makes the parent wait until the child has made its claim; without it the two would
    // race for the folder.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit on each path, so it never returns into the test runner it was
    // forked from.
    if (pid == 0) {
        std::string error;
        auto held = DataFolderLock::Claim(dir_.path(), &error);
        const char c = held ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        // Keeps the claim alive until the kill, which gives no destructor a chance to release it.
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    std::string error;
    EXPECT_FALSE(DataFolderLock::Claim(dir_.path(), &error));
    EXPECT_NE(error.find("(process " + std::to_string(pid) + ")"), std::string::npos) << error;
    kill(pid, SIGKILL);
    int status = 0;
    // kill only sends the signal. Waiting for the child makes sure that it is gone before the
    // folder is claimed again.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(DataFolderLock::Claim(dir_.path(), &error)) << error;
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace tf_io_test
