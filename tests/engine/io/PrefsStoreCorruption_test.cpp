// PrefsStore: a damaged file at open is moved aside (never over an earlier one), an error names
// it, and the game starts on a fresh, empty store.

#include "IoTestSupport.h"
#include "engine/io/PrefsStore.h"

#include <random>

namespace tf_io_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::io::PrefsStore;

// A fixed seed gives the same bytes on every run, so a failure can be repeated. Different seeds
// keep the files of one test apart.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// The tests share one course: put a damaged file in place, open it through OpenExpectingCorrupt,
// close the store, then call ExpectFreshStoreSound. The last step relies on the value 77 that the
// second one writes.
class PrefsStoreCorruptionTest : public IoTest {
protected:
    // A real store with enough rows to span many pages, closed cleanly (no WAL left).
    void MakeRealDb(int rows = 400) {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        for (int i = 0; i < rows; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        // Closing the store brings its write-ahead log into the main file, so damage done to that
        // file afterwards cannot be made good from the log.
        store.reset();
        ASSERT_FALSE(fs::exists(File().string() + "-wal"));
        if (rows >= 400) {
            // 400 values of 200 bytes are about 80,000 bytes, well above the 40,960 asked for
            // here. The tests that cut the file or overwrite its fourth page need that many pages.
            ASSERT_GT(fs::file_size(File()), 10u * 4096u);
        }
    }

    // Opens File(), expecting it to be found corrupt: returns the store, checks the log, the
    // aside file (holding `original`) and that the new store is empty and works.
    std::unique_ptr<PrefsStore> OpenExpectingCorrupt(const std::string& original) {
        // Capturing starts before the open, since the open is what logs the error.
        LogCapture log;
        auto store = PrefsStore::Open(File());
        EXPECT_TRUE(store);
        // A fatal assertion cannot be used in a function that returns a value, so a missing store
        // is handed back for the caller to deal with.
        if (!store) return store;
        EXPECT_TRUE(store->IsPersistent());
        const fs::path aside = store->CorruptAside();
        EXPECT_FALSE(aside.empty());
        // The damaged file stays in its folder under a name that begins with prefs.db. and ends
        // with .corrupt, eight characters long.
        EXPECT_EQ(aside.parent_path(), dir_.path());
        const std::string name = aside.filename().string();
        EXPECT_EQ(name.rfind("prefs.db.", 0), 0u) << name;
        EXPECT_TRUE(name.size() > 8 && name.substr(name.size() - 8) == ".corrupt") << name;
        // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands of
        // raw bytes.
        EXPECT_TRUE(ReadFile(aside) == original) << "the aside file is the damaged file, unchanged";

        int errors = 0;
        for (auto& e : log.Entries()) {
            if (e.level != LogLevel::Error) continue;
            ++errors;
            EXPECT_NE(e.message.find(File().string()), std::string::npos) << e.message;
            EXPECT_NE(e.message.find(aside.string()), std::string::npos) << e.message;
        }
        // One damaged file gives exactly one error, and that error names both the old path and the
        // new one.
        EXPECT_EQ(errors, 1);

        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(store->GetInt("CONST_COINS", 3000), 3000);
        // Shows that the fresh store takes writes, and leaves the single row that the later check
        // looks for.
        store->SetInt("CONST_COINS", 77);
        EXPECT_EQ(store->GetInt("CONST_COINS", 3000), 77);
        return store;
    }

    // The fresh store is a sound database with the right table, and it stays: reopening it
    // renames nothing more.
    void ExpectFreshStoreSound(std::size_t asideFiles = 1) {
        {
            // The inner block closes this raw connection before the store opens the file again.
            RawDb raw(File());
            EXPECT_EQ(raw.Query("PRAGMA integrity_check"), (RawDb::Rows{{"ok"}}));
            EXPECT_EQ(raw.Query("SELECT key, type, value FROM prefs"), (RawDb::Rows{{"CONST_COINS", "int", "77"}}));
        }
        LogCapture log;
        auto again = PrefsStore::Open(File());
        ASSERT_TRUE(again);
        // An empty path means that this open moved nothing.
        EXPECT_TRUE(again->CorruptAside().empty());
        EXPECT_EQ(again->GetInt("CONST_COINS", 0), 77);
        EXPECT_EQ(ErrorCount(log), 0);
        // The count includes the files of earlier rounds, so a test that damages the file several
        // times passes its own number.
        EXPECT_EQ(FilesEndingWith(dir_.path(), ".corrupt").size(), asideFiles);
    }
};

TEST_F(PrefsStoreCorruptionTest, RandomBytesAreMovedAside) {
    std::string garbage = RandomBytes(8192, 1);
    WriteFile(File(), garbage);
    auto store = OpenExpectingCorrupt(garbage);
    // The store is closed first, so the check reads a finished file with no other connection on
    // it.
    store.reset();
    ExpectFreshStoreSound();
}

TEST_F(PrefsStoreCorruptionTest, AShortTextFileIsMovedAside) {
    // 23 bytes, less than the 100 of an SQLite header.
    const std::string text = "this is not a database\n";
    WriteFile(File(), text);
    auto store = OpenExpectingCorrupt(text);
    store.reset();
    ExpectFreshStoreSound();
}

class TruncatedDb : public PrefsStoreCorruptionTest, public ::testing::WithParamInterface<int> {};

// 0: only the first page is left, 1: half the file, 2: all but the last page,
// 3: cut in the middle of a page.
TEST_P(TruncatedDb, IsMovedAside) {
    MakeRealDb();
    const auto size = fs::file_size(File());
    std::uintmax_t cut = 0;
    switch (GetParam()) {
        case 0: cut = 4096; break;
        // Whole-number division rounds down to a page boundary: 25 pages are 102,400 bytes, half
        // is 51,200, and that becomes 12 pages or 49,152. The last case adds 1000 bytes to end
        // inside a page.
        case 1: cut = size / 2 / 4096 * 4096; break;
        case 2: cut = size - 4096; break;
        case 3: cut = size / 2 / 4096 * 4096 + 1000; break;
    }
    fs::resize_file(File(), cut);
    // Read before the open, which moves the file away; the aside copy must match the cut file and
    // not the full one.
    const std::string truncated = ReadFile(File());
    auto store = OpenExpectingCorrupt(truncated);
    store.reset();
    ExpectFreshStoreSound();
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedDb, ::testing::Values(0, 1, 2, 3));

TEST_F(PrefsStoreCorruptionTest, ADamagedHeaderIsMovedAside) {
    MakeRealDb();
    std::string bytes = ReadFile(File());
    // The first 16 bytes of an SQLite file are its fixed signature; without them it is not taken
    // for a database, though the pages behind are whole.
    for (int i = 0; i < 16; ++i) bytes[static_cast<std::size_t>(i)] = 'X';
    WriteFile(File(), bytes);
    auto store = OpenExpectingCorrupt(bytes);
    store.reset();
    ExpectFreshStoreSound();
}

TEST_F(PrefsStoreCorruptionTest, GarbageInsideAPageIsFoundByTheIntegrityCheck) {
    MakeRealDb();
    std::string bytes = ReadFile(File());
    const std::string noise = RandomBytes(4096, 2);
    // Bytes 12,288 to 16,383 are replaced, which is the fourth page. The header stays valid, so a
    // look at the start of the file would not reveal the damage.
    bytes.replace(3 * 4096, 4096, noise);  // a page of the table's b-tree
    WriteFile(File(), bytes);
    auto store = OpenExpectingCorrupt(bytes);
    store.reset();
    ExpectFreshStoreSound();
}

TEST_F(PrefsStoreCorruptionTest, APrefsTableOfAnotherShapeIsMovedAside) {
    {
        // This is a sound SQLite file, so no integrity check would object. Only the columns of its
        // table are wrong.
        RawDb raw(File());
        ASSERT_EQ(raw.Exec("CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES('a', 1);"), SQLITE_OK);
        ASSERT_EQ(raw.Exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
    }
    const std::string original = ReadFile(File());
    auto store = OpenExpectingCorrupt(original);
    store.reset();
    ExpectFreshStoreSound();
    // The file set aside is still a working database, and its one row can be read from it.
    RawDb raw(FilesEndingWith(dir_.path(), ".corrupt").at(0));
    EXPECT_EQ(raw.Query("SELECT k, v FROM prefs"), (RawDb::Rows{{"a", "1"}})) << "data kept aside";
}

TEST_F(PrefsStoreCorruptionTest, SideFilesMoveWithTheDamagedFile) {
    // Three different seeds and sizes, so none of the files can pass for another.
    const std::string garbage = RandomBytes(8192, 3);
    const std::string wal = RandomBytes(5000, 4);
    const std::string shm = RandomBytes(32768, 5);
    WriteFile(File(), garbage);
    WriteFile(File().string() + "-wal", wal);
    WriteFile(File().string() + "-shm", shm);
    auto store = OpenExpectingCorrupt(garbage);
    ASSERT_TRUE(store);
    const fs::path aside = store->CorruptAside();
    EXPECT_TRUE(ReadFile(aside.string() + "-wal") == wal) << "the WAL is kept as it was";
    // The -shm is only SQLite's index of the WAL, rebuilt when the file is opened: it moves too.
    EXPECT_TRUE(fs::exists(aside.string() + "-shm"));
    // The old log must not stay beside the fresh database, where SQLite could take it for that
    // database's own. The comparison also holds when there is no log, as a missing file reads as
    // empty.
    EXPECT_FALSE(ReadFile(File().string() + "-wal") == wal);
    store.reset();
    ExpectFreshStoreSound();
}

TEST_F(PrefsStoreCorruptionTest, ALaterCorruptFileNeverReplacesAnEarlierOne) {
    std::vector<std::string> originals;
    std::vector<fs::path> asides;
    for (int round = 0; round < 3; ++round) {
        // Both the size and the seed change with the round, 4096, 4097 and 4098 bytes, so each
        // original is unmistakable.
        originals.push_back(RandomBytes(4096 + static_cast<std::size_t>(round), 10u + static_cast<unsigned>(round)));
        WriteFile(File(), originals.back());
        // This store closes at the end of the round, before the next one overwrites the file.
        auto store = OpenExpectingCorrupt(originals.back());
        ASSERT_TRUE(store);
        asides.push_back(store->CorruptAside());
    }
    const auto found = FilesEndingWith(dir_.path(), ".corrupt");
    ASSERT_EQ(found.size(), 3u);
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(ReadFile(asides[static_cast<std::size_t>(round)]) == originals[static_cast<std::size_t>(round)])
            << round;
        // Compares each name with those of the rounds before it, since the rounds can follow each
        // other within the same second.
        for (int other = 0; other < round; ++other)
            EXPECT_NE(asides[static_cast<std::size_t>(round)], asides[static_cast<std::size_t>(other)]);
    }
    ExpectFreshStoreSound(3);
}

TEST_F(PrefsStoreCorruptionTest, ASoundFileIsNeverMovedAside) {
    // 50 rows are enough here, as nothing is cut or overwritten.
    MakeRealDb(50);
    for (int i = 0; i < 3; ++i) {
        LogCapture log;
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->CorruptAside().empty());
        EXPECT_EQ(store->Entries().size(), 50u);
        // The whole log has to be empty, so even a warning on a sound file would fail.
        EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_TRUE(FilesEndingWith(dir_.path(), ".corrupt").empty());
}

}  // namespace
}  // namespace tf_io_test
