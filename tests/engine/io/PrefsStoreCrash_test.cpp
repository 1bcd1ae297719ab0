// Crash safety: a child process writes through the store in a loop and reports every Set that has
// returned; the parent SIGKILLs it at random moments, reopens the store and checks that it opens
// without being found corrupt and that every reported set is there with its value.

#include "IoTestSupport.h"
#include "engine/io/PrefsStore.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <random>

namespace tf_io_test {
namespace {

using engine::LogCapture;
using engine::io::PrefsStore;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kSlots = 40;        // keys per kind
constexpr std::uint32_t kReopenEvery = 97;  // the child also closes and reopens the store

enum class Kind { Int, Float, String };

// Operation number `seq` of the writer: its key and the value it stores there.
struct Op {
    Kind kind;
    std::string key;
    int i = 0;
    float f = 0;
    std::string s;
};

Op OpFor(std::uint32_t seq) {
    Op op;
    op.kind = static_cast<Kind>(seq % 3);
    const std::uint32_t slot = (seq / 3) % kSlots;
    switch (op.kind) {
        case Kind::Int:
            op.key = "CONST_I" + std::to_string(slot);
            op.i = static_cast<int>(seq);
            break;
        case Kind::Float:
            op.key = "CONST_F" + std::to_string(slot);
            op.f = static_cast<float>(seq) + 0.5f;  // exact while seq < 2^22
            break;
        case Kind::String:
            op.key = "CONST_S" + std::to_string(slot);
            // Sizes vary from a few bytes to several pages, so commits span 1..n WAL frames.
            op.s = "v" + std::to_string(seq) + std::string((seq * 7919u) % 9000u, 'x');
            break;
    }
    return op;
}

void Apply(PrefsStore& store, const Op& op) {
    switch (op.kind) {
        case Kind::Int: store.SetInt(op.key, op.i); break;
        case Kind::Float: store.SetFloat(op.key, op.f); break;
        case Kind::String: store.SetString(op.key, op.s); break;
    }
}

bool Holds(PrefsStore& store, const Op& op) {
    switch (op.kind) {
        case Kind::Int: return store.GetInt(op.key, -1) == op.i;
        case Kind::Float: return store.GetFloat(op.key, -1.0f) == op.f;
        case Kind::String: return store.GetString(op.key, "") == op.s;
    }
    return false;
}

[[noreturn]] void RunWriter(const fs::path& file, std::uint32_t firstSeq, int reportFd) {
    engine::Log::SetConsole(false);
    auto store = PrefsStore::Open(file);
    if (!store || !store->IsPersistent() || !store->CorruptAside().empty()) _exit(20);
    for (std::uint32_t seq = firstSeq;; ++seq) {
        if (seq != firstSeq && seq % kReopenEvery == 0) {
            store.reset();  // close: checkpoint and remove the WAL, then open and check again
            store = PrefsStore::Open(file);
            if (!store || !store->IsPersistent() || !store->CorruptAside().empty()) _exit(21);
        }
        Apply(*store, OpFor(seq));
        // Only now, with Set returned, is the set reported done.
        const char* p = reinterpret_cast<const char*>(&seq);
        std::size_t left = sizeof seq;
        while (left > 0) {
            const ssize_t n = write(reportFd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(22);
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
}

// Reads whole reports from `fd` until `until` (or EOF when `until` is empty), or, with
// `untilAny`, until at least one report has come. Returns false at EOF.
bool ReadReports(int fd, std::string& pending, std::vector<std::uint32_t>& out, std::optional<Clock::time_point> until,
                 bool untilAny = false) {
    char buf[65536];
    for (;;) {
        int timeoutMs = -1;
        if (until) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*until - Clock::now());
            if (left.count() <= 0) {
                timeoutMs = 0;
            } else {
                timeoutMs = static_cast<int>(left.count());
            }
        }
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return true;  // time is up
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t whole = pending.size() / 4 * 4;
        for (std::size_t i = 0; i < whole; i += 4) {
            std::uint32_t seq;
            std::memcpy(&seq, pending.data() + i, 4);
            out.push_back(seq);
        }
        pending.erase(0, whole);
        if (until && timeoutMs == 0) return true;
        if (untilAny && !out.empty()) return true;
    }
}

class PrefsStoreCrashTest : public IoTest {};

TEST_F(PrefsStoreCrashTest, EveryReportedSetSurvivesSigkillAtRandomMoments) {
    unsigned seed = std::random_device{}();
    if (const char* s = std::getenv("TF_CRASH_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    SCOPED_TRACE("TF_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);

    constexpr int kRounds = 40;
    const auto budget = std::chrono::seconds(20);  // a hard stop far above the usual ~2 s
    const auto started = Clock::now();

    std::map<std::string, std::uint32_t> last;  // key -> seq of the last set reported done there
    std::uint32_t next = 1;
    std::uint64_t totalReported = 0;
    int inFlightLanded = 0, inFlightLost = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_LT(Clock::now() - started, budget) << "the rounds take far too long";

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(File(), next, fds[1]);
        }
        close(fds[1]);

        std::string pending;
        std::vector<std::uint32_t> reports;
        // Wait for the first completed set, then let the writer run for a random while: from no
        // time at all to 25 ms (hundreds of sets, across reopens and checkpoints).
        bool open = ReadReports(fds[0], pending, reports, Clock::now() + std::chrono::seconds(5), true);
        if (reports.empty()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            close(fds[0]);
            FAIL() << "the writer reported nothing";
        }
        const auto runFor = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(rng));
        if (open) open = ReadReports(fds[0], pending, reports, Clock::now() + runFor);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Whatever is still in the pipe was reported before the kill: it counts.
        while (ReadReports(fds[0], pending, reports, std::nullopt)) {
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        ASSERT_TRUE(pending.empty()) << "a torn report";

        for (std::size_t i = 0; i < reports.size(); ++i) ASSERT_EQ(reports[i], next + i) << "reports are consecutive";
        const std::uint32_t lastDone = reports.back();
        for (std::uint32_t seq : reports) last[OpFor(seq).key] = seq;
        totalReported += reports.size();

        // Reopen: no corruption found, nothing logged, every reported set there.
        LogCapture log;
        auto store = PrefsStore::Open(File());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_TRUE(store->CorruptAside().empty()) << "the killed writer left a corrupt file";
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().message;

        // The set that was running when the kill came may or may not have landed.
        const Op inFlight = OpFor(lastDone + 1);
        for (auto& [key, seq] : last) {
            const Op op = OpFor(seq);
            if (Holds(*store, op)) continue;
            if (key == inFlight.key && Holds(*store, inFlight)) continue;
            ADD_FAILURE() << "set #" << seq << " of " << key << " was reported done but is lost";
        }
        if (Holds(*store, inFlight)) {  // values are unique per set: it did land
            ++inFlightLanded;
            last[inFlight.key] = lastDone + 1;
        } else {
            ++inFlightLost;
        }
        for (auto& e : store->Entries()) EXPECT_TRUE(last.count(e.key)) << "a key nobody wrote: " << e.key;
        store.reset();
        next = lastDone + 2;
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(FilesEndingWith(dir_.path(), ".corrupt").empty());
    {
        RawDb raw(File());
        EXPECT_EQ(raw.Query("PRAGMA integrity_check"), (RawDb::Rows{{"ok"}}));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::cout << "[ crash    ] " << kRounds << " kills, " << totalReported << " reported sets, in-flight set landed "
              << inFlightLanded << "x / not " << inFlightLost << "x, " << seconds << " s, seed " << seed << "\n";
    RecordProperty("reported_sets", static_cast<int>(totalReported));
}

}  // namespace
}  // namespace tf_io_test
