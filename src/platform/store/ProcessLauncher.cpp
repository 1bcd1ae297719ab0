/*
 * Starts programs with posix_spawnp, either leaving them to run or collecting what they print.
 * Both ways need an argument array and file actions that live until the spawn call returns. Both
 * also reap the child: LaunchDetached on a background thread, RunForOutput before it returns.
 */
#include "platform/store/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// The pointers lead into the strings of argv, which must outlive the result unchanged. The null at
// the end marks where the arguments stop.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// File actions that give the child /dev/null for stdin and stderr, and stdout unless redirected.
class Actions {
public:
    explicit Actions(int stdoutFd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        // The copy that dup2 makes on descriptor 1 stays open across exec, while the pipe's own
        // ends are close-on-exec.
        if (stdoutFd >= 0)
            posix_spawn_file_actions_adddup2(&actions_, stdoutFd, 1);
        else
            posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
    }
    ~Actions() { posix_spawn_file_actions_destroy(&actions_); }
    Actions(const Actions&) = delete;
    Actions& operator=(const Actions&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

int WaitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait; only then is it tried again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    Actions actions(-1);
    auto args = ArgvOf(argv);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ) != 0) return false;
    // Reaped in the background so that it leaves no zombie behind.
    std::thread([pid] { WaitFor(pid); }).detach();
    return true;
}

std::optional<std::string> RunForOutput(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid = 0;
    int rc = 0;
    {
        Actions actions(fds[1]);
        auto args = ArgvOf(argv);
        rc = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
    }
    // The parent's write end must be closed before reading: while it is open, read would never
    // report the end of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    // Waiting comes after the output is drained, because a child that fills the pipe blocks and
    // would not exit.
    const int status = WaitFor(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace platform
