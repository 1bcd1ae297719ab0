// PrefsStore: round trips, types, defaults, the table as other programs see it, failing writes.

#include "engine/io/PrefsStore.h"
#include "IoTestSupport.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <limits>

namespace tf_io_test {
namespace {

using engine::LogCapture;
using engine::io::PrefsStore;

// Adds nothing to IoTest; the subclass gives these tests a suite name of their own. GoogleTest
// builds a new fixture object for each test.
class PrefsStoreTest : public IoTest {};

TEST_F(PrefsStoreTest, OpensAFreshStoreAndCreatesMissingFolders) {
    LogCapture log;
    // Two folder levels are missing here, so creating only the direct parent of the file would not
    // be enough.
    const fs::path file = dir_.path() / "a" / "b" / "prefs.db";
    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->File(), file);
    EXPECT_TRUE(store->CorruptAside().empty());
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(store->Entries().empty());
    // Creating the folders and the file is normal work: it must leave no message at all, not
    // merely no error.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsStoreTest, OpenInUsesPrefsDbInTheFolder) {
    auto store = PrefsStore::OpenIn(dir_.path() / "data");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->File(), dir_.path() / "data" / "prefs.db");
    EXPECT_TRUE(fs::is_regular_file(dir_.path() / "data" / "prefs.db"));
}

// Each value is read twice: through the store that wrote it, then through a second store on the
// same file. The default 42 is not among the values, so a read that falls back to it cannot pass
// as a round trip.
TEST_F(PrefsStoreTest, IntsRoundTripAndSurviveReopen) {
    const int values[] = {0, 1, -1, 3000, INT_MAX, INT_MIN};
    {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        for (int i = 0; i < 6; ++i) store->SetInt("i" + std::to_string(i), values[i]);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), values[i]);
    }
    // The first store was destroyed at the end of the block above, so these values can come only
    // from the file.
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), values[i]);
}

// The values go into the database as doubles. Widening a float to double is exact, and narrowing
// that same double gives the float back, so plain equality is the right check even for 0.08f, the
// extremes and the smallest denormal. NaN is not in the list because it compares unequal to
// itself; it has its own test.
TEST_F(PrefsStoreTest, FloatsRoundTripExactly) {
    const float values[] = {0.08f,
                            0.0f,
                            -2.5f,
                            3.0f,
                            1e-10f,
                            123456.789f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int n = static_cast<int>(std::size(values));
    {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        for (int i = 0; i < n; ++i) store->SetFloat("f" + std::to_string(i), values[i]);
    }
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    for (int i = 0; i < n; ++i) {
        const float got = store->GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(got, values[i]) << i;  // bit-exact for every finite and infinite value
    }
}

// SQLite stores a bound NaN as NULL, so the type column has to carry the meaning: a row of type
// "float" with a null value reads as NaN, while a key with no row reads as the default. That is
// why HasKey is true here, and why GetInt still gives its default 7: the type is not int.
TEST_F(PrefsStoreTest, NanIsStoredAsNullAndReadsBackAsNan) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    EXPECT_TRUE(store->HasKey("nan"));
    EXPECT_EQ(store->GetInt("nan", 7), 7);
    // Closes the store first, so that the raw connection looks at what was left in the file.
    store.reset();
    RawDb raw(File());
    EXPECT_EQ(raw.Query("SELECT type, typeof(value) FROM prefs WHERE key = 'nan'"), (RawDb::Rows{{"float", "null"}}));
}

TEST_F(PrefsStoreTest, StringsRoundTripByteForByte) {
    // 1 MiB, far more than one database page can hold, so the value has to be spread over many
    // pages and joined again.
    const std::string big(1 << 20, 'z');
    // The explicit length 3 matters: without it the string would end at the NUL and hold only "a".
    const std::string withNul("a\0b", 3);
    const std::string values[] = {
        "", "true", "false", "True", "Ünïcødé ✓ 坦克", withNul, big, "it's \"quoted\"; DROP TABLE prefs;--"};
    {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        int i = 0;
        for (auto& v : values) store->SetString("s" + std::to_string(i++), v);
    }
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    int i = 0;
    for (auto& v : values) {
        // The default is not the empty string, because the first value is: a lost "" would
        // otherwise look like a correct read.
        const std::string got = store->GetString("s" + std::to_string(i++), "default");
        EXPECT_EQ(got.size(), v.size());
        // Compared inside EXPECT_TRUE so that a mismatch in the 1 MiB value does not print both
        // strings. The index is i - 1 because i was already advanced when the key was built.
        EXPECT_TRUE(got == v) << "value " << i - 1;
    }
}

TEST_F(PrefsStoreTest, KeysAreExactBytes) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    // Cut at its NUL, this key would become "a" and the second SetInt would overwrite the first.
    // The keys "a" and "A" check in the same way that case is kept apart.
    const std::string nulKey("a\0b", 3);
    store->SetInt("a", 1);
    store->SetInt(nulKey, 2);
    store->SetInt("", 3);
    store->SetInt("A", 4);
    store->SetInt("key with 'quote' and ?1 placeholder", 5);
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_EQ(store->GetInt(nulKey, 0), 2);
    EXPECT_EQ(store->GetInt("", 0), 3);
    EXPECT_EQ(store->GetInt(std::string_view{}, 0), 3);  // a null view is the empty key too
    EXPECT_EQ(store->GetInt("A", 0), 4);
    EXPECT_EQ(store->GetInt("key with 'quote' and ?1 placeholder", 0), 5);
    // Five sets, five rows: no two of these keys were folded into one.
    EXPECT_EQ(store->Entries().size(), 5u);
}

TEST_F(PrefsStoreTest, AbsentKeysGiveTheDefault) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CONST_COINS", 3000), 3000);
    EXPECT_EQ(store->GetFloat("CONST_SENSITIVITY", 0.08f), 0.08f);
    EXPECT_EQ(store->GetString("CONST_MUSIC", "false"), "false");
    EXPECT_FALSE(store->HasKey("CONST_COINS"));
    // Asking with a default must not store that default; the table is still empty after three
    // reads.
    EXPECT_TRUE(store->Entries().empty());
}

// The stored type decides, not whether the text could be converted: "7" and "12" look like ints
// but were set as strings, so GetInt gives its default for both.
TEST_F(PrefsStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "7");
    store->SetString("intlike", "12");

    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "def"), "def");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "def"), "def");
    EXPECT_EQ(store->GetInt("string", -1), -1);
    EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
    // The capture starts only now, so the message looked for below comes from the "intlike" read
    // and not from the mismatched reads above.
    LogCapture log;
    EXPECT_EQ(store->GetInt("intlike", -1), -1);
    EXPECT_TRUE(log.ContainsSubstring("key \"intlike\" holds string \"12\"; read as the default -1"));

    // The mismatched reads changed nothing: each key still gives its value to the getter of its
    // own type.
    EXPECT_EQ(store->GetInt("int", -1), 5);
    EXPECT_EQ(store->GetFloat("float", -1.0f), 2.5f);
    EXPECT_EQ(store->GetString("string", "def"), "7");
}

// A key has one row whatever its type, so a set replaces type and value together. The int 5 is
// gone once "five" is stored, and after SetFloat a single entry is left.
TEST_F(PrefsStoreTest, SettingAnotherKindReplacesTheType) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    store->SetInt("k", 5);
    store->SetString("k", "five");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", ""), "five");
    store->SetFloat("k", 5.5f);
    EXPECT_EQ(store->GetString("k", "def"), "def");
    EXPECT_EQ(store->GetFloat("k", 0), 5.5f);
    EXPECT_EQ(store->Entries(), (std::vector<PrefsStore::Entry>{{"k", "float", "5.5"}}));
}

TEST_F(PrefsStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        store->SetInt("a", 1);
        store->SetFloat("b", 2);
        store->SetString("c", "3");
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        store->DeleteKey("b");
        store->DeleteKey("missing");  // nothing happens
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetFloat("b", 9), 9.0f);
    }
    {
        // Reopening shows that the delete reached the file and was not just remembered by the
        // first store.
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        store->DeleteAll();
        EXPECT_TRUE(store->Entries().empty());
    }
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("a", 2);  // still usable after DeleteAll
    EXPECT_EQ(store->GetInt("a", 0), 2);
}

TEST_F(PrefsStoreTest, EntriesAreSortedByKeyWithTextValues) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    store->SetString("c", "hello");
    store->SetFloat("CONST_SENSITIVITY", 0.08f);
    store->SetInt("a", -5);
    store->SetFloat("b", 3.0f);
    store->SetString("B", "true");
    // The order is by byte value, so capitals come before small letters: "B" (0x42),
    // "CONST_SENSITIVITY" (0x43), then "a" (0x61). Floats appear in a short form that suits a
    // float: "0.08" and "3", not the digits of the wider double.
    const std::vector<PrefsStore::Entry> expected = {{"B", "string", "true"},
                                                     {"CONST_SENSITIVITY", "float", "0.08"},
                                                     {"a", "int", "-5"},
                                                     {"b", "float", "3"},
                                                     {"c", "string", "hello"}};
    EXPECT_EQ(store->Entries(), expected);
}

// Other programs may read this file, so its layout is a contract: changing the table, the type
// names or the way a value is stored breaks them. The checks use a raw connection, opened after
// the store has closed.
TEST_F(PrefsStoreTest, StoreFileHoldsOnePrefsTableOfKeyTypeAndValueInWalMode) {
    {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        store->SetInt("CONST_COINS", 3000);
        store->SetFloat("CONST_SENSITIVITY", 0.08f);
        store->SetFloat("whole", 3.0f);
        store->SetString("CONST_MUSIC", "false");
    }
    RawDb raw(File());
    // sqlite_master keeps the text of the CREATE statement, so even a change of spacing there
    // fails this check.
    EXPECT_EQ(raw.Query("SELECT type, name, sql FROM sqlite_master WHERE type = 'table'"),
              (RawDb::Rows{{"table", "prefs", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"}}));
    // cid, name, type, notnull, dflt_value, pk
    EXPECT_EQ(raw.Query("PRAGMA table_info(prefs)"), (RawDb::Rows{{"0", "key", "TEXT", "0", "NULL", "1"},
                                                                  {"1", "type", "TEXT", "1", "NULL", "0"},
                                                                  {"2", "value", "", "0", "NULL", "0"}}));
    // The value column has no declared type, so SQLite keeps each value in the class it was bound
    // with. That is how 3.0f stays a real, shown as 3.0, instead of turning into an integer.
    EXPECT_EQ(raw.Query("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (RawDb::Rows{{"CONST_COINS", "int", "integer", "3000"},
                           {"CONST_MUSIC", "string", "text", "false"},
                           {"CONST_SENSITIVITY", "float", "real", "0.0799999982118607"},
                           {"whole", "float", "real", "3.0"}}));
    EXPECT_EQ(raw.Query("SELECT value = CAST(0.08 AS REAL) FROM prefs WHERE key = 'CONST_SENSITIVITY'"),
              (RawDb::Rows{{"0"}}));  // the float's own double, not the decimal 0.08
    // WAL mode is recorded in the file itself, which is why a new connection that did not ask for
    // it still reports it.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), (RawDb::Rows{{"wal"}}));
}

// Each set must be committed by the time it returns. The store stays open throughout and no save
// call is made, so a value held back in a transaction or a cache would leave the other connection
// one step behind.
TEST_F(PrefsStoreTest, EverySetIsVisibleToAnotherConnectionAtOnce) {
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    RawDb raw(File());
    for (int i = 0; i < 20; ++i) {
        store->SetInt("CONST_COINS", 3000 + i);
        EXPECT_EQ(raw.Query("SELECT value FROM prefs WHERE key = 'CONST_COINS'"),
                  (RawDb::Rows{{std::to_string(3000 + i)}}));
    }
    store->DeleteKey("CONST_COINS");
    EXPECT_TRUE(raw.Query("SELECT value FROM prefs").empty());
}

TEST_F(PrefsStoreTest, ReadsValuesWrittenByOthersWithTheSameLayout) {
    {
        RawDb raw(File());
        // With no declared type on the value column, '12' stays text and the 2 of "fint" stays an
        // integer. Both therefore reach the store in a class that it would not write itself for
        // that type.
        ASSERT_EQ(raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES('i', 'int', 41), ('f', 'float', 1.5),"
                           " ('s', 'string', 'x'), ('big', 'int', 5000000000),"
                           " ('textint', 'int', '12'), ('fint', 'float', 2);"
                           "CREATE TABLE other(a);"),
                  SQLITE_OK);
    }
    LogCapture log;
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->CorruptAside().empty());
    EXPECT_EQ(store->GetInt("i", 0), 41);
    EXPECT_EQ(store->GetFloat("f", 0), 1.5f);
    EXPECT_EQ(store->GetString("s", ""), "x");
    // 5000000000 is above 2147483647, so it is clamped; cutting it to its low 32 bits would give
    // 705032704.
    EXPECT_EQ(store->GetInt("big", -1), INT_MAX);  // the nearest 32-bit integer
    EXPECT_EQ(store->GetInt("textint", -1), -1);   // not an INTEGER value
    EXPECT_EQ(store->GetFloat("fint", 0), 2.0f);   // a whole REAL read back as an integer is fine
    EXPECT_EQ(ErrorCount(log), 0);
    store.reset();
    RawDb raw(File());
    // Opening the store must leave tables it does not know in place.
    EXPECT_EQ(raw.Query("SELECT count(*) FROM sqlite_master WHERE name = 'other'"), (RawDb::Rows{{"1"}}));
}

// SQLite takes a file of zero bytes as a new, empty database, so this must not be handled as
// corruption and moved aside.
TEST_F(PrefsStoreTest, AnEmptyFileIsAnEmptyStore) {
    WriteFile(File(), "");
    LogCapture log;
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->CorruptAside().empty());
    EXPECT_TRUE(FilesEndingWith(dir_.path(), ".corrupt").empty());
    EXPECT_EQ(ErrorCount(log), 0);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a", 0), 1);
}

TEST_F(PrefsStoreTest, ALockedFileMakesWritesFailWithALoggedErrorAndTheyAreRetriedAtTheNextWrite) {
    PrefsStore::Options options;
    // A blocked write waits this long for the lock before it fails; a short wait keeps the two
    // failing sets quick.
    options.busyTimeoutMs = 20;
    auto store = PrefsStore::Open(File(), options);
    ASSERT_TRUE(store);
    std::vector<std::string> failures;
    store->OnSaveFailed([&](const std::string& reason) { failures.push_back(reason); });
    store->SetInt("CONST_COINS", 100);
    EXPECT_TRUE(store->AllSaved());

    RawDb other(File());
    // In WAL mode an exclusive transaction keeps out other writers but not readers. So the store's
    // sets fail below while its reads go on working.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    {
        LogCapture log;
        store->SetInt("CONST_COINS", 200);
        store->SetString("new", "x");
        EXPECT_EQ(ErrorCount(log), 2);
        EXPECT_TRUE(log.ContainsSubstring("cannot write key \"CONST_COINS\""));
        EXPECT_TRUE(log.ContainsSubstring(File().string()));
        // Reads still come from SQLite: the last value that made it.
        EXPECT_EQ(store->GetInt("CONST_COINS", 0), 100);
        EXPECT_FALSE(store->HasKey("new"));
        EXPECT_FALSE(store->AllSaved());
        // One callback for each failed set, carrying SQLite's reason.
        ASSERT_EQ(failures.size(), 2u);
        EXPECT_NE(failures[0].find("locked"), std::string::npos) << failures[0];
    }
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    LogCapture log;
    // Setting an unrelated key is enough to bring the two failed writes along: afterwards
    // CONST_COINS is 200 and "new" exists, though neither was set again.
    store->SetInt("other", 1);
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_TRUE(store->AllSaved());
    EXPECT_EQ(store->GetInt("CONST_COINS", 0), 200);
    EXPECT_EQ(store->GetString("new", ""), "x");
    // Three rows: CONST_COINS, "new" and "other". The retry updated the existing row and added no
    // second one.
    EXPECT_EQ(RawDb(File()).Query("SELECT count(*) FROM prefs"), RawDb::Rows{{"3"}});
}

// Disk full, for real: a child process gets a file-size limit just above the database's size, so
// the next growing write fails inside SQLite (EFBIG). The store logs, the game would go on, and
// the file stays sound with the values written before.
TEST_F(PrefsStoreTest, AFullDiskMakesWritesFailWithALoggedErrorAndKeepsTheFileSound) {
    {
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        store->SetString("keep", "before");
    }
    // The store was closed in the block above, because an SQLite connection must not be carried
    // across a fork. The limit set in the child also leaves the test process itself untouched.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal kills a process that writes past its file-size limit. Ignored, it
        // lets the write fail with EFBIG, which SQLite can report.
        signal(SIGXFSZ, SIG_IGN);
        int code = 0;
        {
            LogCapture log;
            auto store = PrefsStore::Open(File());
            if (!store || !store->IsPersistent()) _exit(10);
            store->SetInt("warm", 1);  // the WAL exists now; let it grow no further
            std::error_code ec;
            const auto wal = fs::file_size(File().string() + "-wal", ec);
            rlimit limit{};
            // The limit applies to each file the child writes, so it takes the larger of the WAL
            // and the database: both may be rewritten up to that size, but the larger cannot grow.
            // If the WAL size cannot be read, it counts as 0.
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(std::max(ec ? 0 : wal, fs::file_size(File())));
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
            const std::string big(256 * 1024, 'x');
            store->SetString("big", big);
            // Each check has its own exit code, so the parent's failure message tells which one
            // broke: 10 and 11 are for the setup, 12 to 15 for the behaviour after the failed
            // write.
            if (ErrorCount(log) < 1)
                code = 12;
            else if (!log.ContainsSubstring("cannot write key \"big\""))
                code = 13;
            else if (store->HasKey("big"))
                code = 14;
            else if (store->GetString("keep", "") != "before")
                code = 15;
        }
        // Leaves without returning from the test body; otherwise the child would go on as a second
        // copy of the test runner. The inner block has already closed the store, since _exit runs
        // no destructors.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit code means something only if the child ended by itself, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status)) << "child died with signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "child check failed";

    LogCapture log;
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->CorruptAside().empty());
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_EQ(store->GetString("keep", ""), "before");
    EXPECT_FALSE(store->HasKey("big"));
}

TEST_F(PrefsStoreTest, AnUnusablePathFallsBackToMemoryWithoutThrowing) {
    // A plain file stands where a folder is needed, so the folders below it cannot be created.
    WriteFile(dir_.path() / "plainfile", "x");
    LogCapture log;
    auto store = PrefsStore::Open(dir_.path() / "plainfile" / "sub" / "prefs.db");
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(log.ContainsSubstring("cannot create the data folder"));
    EXPECT_EQ(store->GetInt("CONST_COINS", 3000), 3000);
    int failures = 0;
    store->OnSaveFailed([&](const std::string&) { ++failures; });
    store->SetInt("CONST_COINS", 10);  // kept for this run
    store->SetInt("CONST_COINS", 20);
    EXPECT_EQ(store->GetInt("CONST_COINS", 3000), 20);
    // Still only the error from Open. In memory the sets themselves succeed, so they log no error;
    // AllSaved and the callback are what tell the caller that the values will not outlast the run.
    EXPECT_EQ(ErrorCount(log), 1);
    // Nothing is saved, and every write says so.
    EXPECT_FALSE(store->AllSaved());
    EXPECT_EQ(failures, 2);
}

// Failing to open is not proof of corruption. Whatever is at the path stays there under its own
// name, and the store works from memory instead.
TEST_F(PrefsStoreTest, AFileThatCannotBeOpenedIsLeftAloneNotRenamed) {
    fs::create_directories(File());  // a folder where the file should be
    LogCapture log;
    auto store = PrefsStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->CorruptAside().empty());
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(FilesEndingWith(dir_.path(), ".corrupt").empty());
    EXPECT_GE(ErrorCount(log), 1);
    EXPECT_TRUE(log.ContainsSubstring(File().string()));
    store->SetString("a", "b");
    EXPECT_EQ(store->GetString("a", ""), "b");
}

TEST_F(PrefsStoreTest, AnEmptyPathIsRefusedSoftly) {
    LogCapture log;
    auto store = PrefsStore::Open(fs::path());
    // Even with no path at all, Open gives a usable object, so a caller learns of the fallback
    // from IsPersistent and not from a null pointer.
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(ErrorCount(log), 1);
}

}  // namespace
}  // namespace tf_io_test
