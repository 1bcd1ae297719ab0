/*
 * Launches an Xvfb child on the first display number from 90 to 250 it can claim, then points this
 * process's environment at it. Start finds the program, forks, and polls until the child's lock
 * file and socket both show it is serving; a child that exits early sends it on to the next
 * number. The environment is process-wide state, and the destructor puts DISPLAY and the bus
 * address back after stopping the child.
 */
#include "engine/render/VirtualDisplay.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace engine {

namespace {
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 250;
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr const char* kSessionBus = "DBUS_SESSION_BUS_ADDRESS";

// Tries each PATH entry in turn. With "/usr/bin:/bin" the first pass ends at 8 and the second
// starts at 9; the end then falls at the size, 13, and start becomes 14, which ends the loop. An
// empty entry means the current directory.
std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / "Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// The server that holds display n's lock file, by its process id; -1 when none does.
int LockHolder(int n) {
    std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
    int pid = -1;
    if (!(lock >> pid)) return -1;
    return pid;
}

// Either file is enough to skip a number, so a stale lock does too. Lookup errors go to ec instead
// of throwing, and count as absent.
bool Taken(int n) {
    std::error_code ec;
    return std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock", ec) ||
           std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n), ec);
}

// Blocks until the child has exited, which also reaps it so that no zombie remains.
void Stop(int pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}
}  // namespace

bool VirtualDisplay::Available() { return !FindXvfb().empty(); }

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height, std::string* error) {
    const std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        if (error) *error = "Xvfb is not installed";
        return nullptr;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int n = kFirstDisplay; n <= kLastDisplay; ++n) {
        if (Taken(n)) continue;
        const std::string name = ":" + std::to_string(n);
        std::vector<std::string> args{xvfb, name, "-screen", "0", screen, "-nolisten", "tcp"};
        // The pointers refer into args, which must stay unchanged until execv. All of this is
        // built before the fork, so the child needs no allocation, which could hang if another
        // thread held the allocator's lock.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            if (error) *error = "Xvfb could not be started";
            return nullptr;
        }
        if (pid == 0) {
            // The server goes with this process, even when it dies without cleaning up.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(xvfb.c_str(), argv.data());
            ::_exit(127);
        }
        // Ready once it holds the lock and its socket exists; gone early when another server
        // took the number.
        const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
        bool exited = false, ready = false;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG returns 0 while the child still runs. A match means it has been reaped here,
            // so its pid must not reach Stop afterwards.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            // Ours only when our server holds the lock: another one may have raced us to n.
            std::error_code ec;
            if (LockHolder(n) == pid && std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n), ec)) {
                ready = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (exited) continue;
        // A timeout ends the whole search instead of moving to the next number, which keeps the
        // wait from repeating for up to 10 seconds per number.
        if (!ready) {
            Stop(pid);
            if (error) *error = "Xvfb did not come up in time";
            return nullptr;
        }
        std::unique_ptr<VirtualDisplay> d(new VirtualDisplay(pid, name));
        // The old value is copied, since the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* previous = std::getenv("DISPLAY")) {
            d->hadDisplay_ = true;
            d->previousDisplay_ = previous;
        }
        ::setenv("DISPLAY", name.c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (!std::getenv(kSessionBus)) {
            ::setenv(kSessionBus, "disabled:", 1);
            d->disabledBus_ = true;
        }
        return d;
    }
    if (error) *error = "no free X display number";
    return nullptr;
}

VirtualDisplay::~VirtualDisplay() {
    Stop(pid_);
    if (hadDisplay_)
        ::setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    // Removed only if Start set it; an address that was already there is left alone.
    if (disabledBus_) ::unsetenv(kSessionBus);
}

}  // namespace engine
