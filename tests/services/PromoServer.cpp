/*
 * Runs the promotion server script as a child process and reads back the requests it recorded. The
 * constructor returns once the port is known, so url() is usable at once, and the destructor ends
 * the process. The two sides share only files under the root folder.
 */
#include "PromoServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tf_promo_test {

namespace fs = std::filesystem;

namespace {

fs::path ServerScript() {
    return fs::path(TF_CONTENT_DIR).parent_path() / "tools" / "promo_server" / "promo_server.py";
}

}  // namespace

PromoServer::PromoServer(fs::path root) : root_(std::move(root)), record_(root_ / "requests.jsonl") {
    const fs::path portFile = root_ / "port";
    // Port 0 lets the system choose a free port, which the server reports through the port file.
    std::vector<std::string> args{"python3",     ServerScript().string(), "--root",   root_.string(),   "--port", "0",
                                  "--port-file", portFile.string(),       "--record", record_.string(), "--quiet"};
    // The pointers refer into args, which must stay unchanged until the spawn. The list has to end
    // with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start python3");
    pid_ = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(portFile)) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the promotion server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(portFile);
    int port = 0;
    in >> port;
    url_ = "http://127.0.0.1:" + std::to_string(port);
}

PromoServer::~PromoServer() {
    // kill with 0 or -1 would signal a whole group of processes, not one child.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child, so it has ended before its root folder is removed.
    waitpid(pid_, &status, 0);
}

std::vector<nlohmann::json> PromoServer::Requests() const {
    std::vector<nlohmann::json> out;
    // The record holds one JSON object per line; with no file yet the result is empty.
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::string ClosedPortUrl() {
    // Binding port 0 picks a free port; once the socket is closed nothing listens there.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

}  // namespace tf_promo_test
