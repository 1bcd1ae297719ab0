/*
 * Runs a Python picture script as a child process and checks what it leaves on disk. RunIn starts
 * it through the shell inside a temporary folder, and Names lists that folder, so comparing with
 * an exact set also catches stray files.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Script() { return fs::path(TF_CONTENT_DIR).parent_path() / "tools" / "promo_server" / "make_pictures.py"; }

// Runs the script with `args` in `folder`; its exit status.
int RunIn(const fs::path& folder, const std::string& args) {
    // The redirection comes after the cd, so out.txt lands in the test's folder and turns up in
    // its listing.
    const std::string command =
        "cd '" + folder.string() + "' && python3 '" + Script().string() + "' " + args + " > out.txt 2>&1";
    // On POSIX this is an encoded wait status, so compare it only with zero.
    return std::system(command.c_str());
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

TEST(MakePicturesTest, HelpPrintsTheUsageAndWritesNothing) {
    const tf_test::TempFolder folder("tf_make_pictures_");
    EXPECT_EQ(RunIn(folder.path(), "--help"), 0);
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"out.txt"});
    std::ifstream in(folder.path() / "out.txt");
    const std::string out{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(out.find("usage:"), std::string::npos) << out;
}

TEST(MakePicturesTest, WritesThePicturesIntoTheFolderGiven) {
    const tf_test::TempFolder folder("tf_make_pictures_");
    EXPECT_EQ(RunIn(folder.path(), "pictures"), 0);
    // The script has to create the pictures folder itself.
    EXPECT_EQ(Names(folder.path() / "pictures"), (std::set<std::string>{"convoy.png", "fleet_full.png", "harbor.png"}));
    EXPECT_NE(RunIn(folder.path(), "--no-such-option"), 0);
}

}  // namespace
