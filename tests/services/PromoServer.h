#pragma once

// The reference promotion server (tools/promo_server) run as a child process on a free loopback
// port, with its own configuration folder.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace tf_promo_test {

class PromoServer {
public:
    // Starts the server on `root` (config.xml, reply.json, images/) and waits until it listens.
    explicit PromoServer(std::filesystem::path root);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // "http://127.0.0.1:<port>"
    const std::string& url() const { return url_; }
    const std::filesystem::path& root() const { return root_; }
    // Every request received so far: {"method", "path", "headers", "body"}.
    std::vector<nlohmann::json> Requests() const;

private:
    std::filesystem::path root_;
    std::filesystem::path record_;
    std::string url_;
    int pid_ = -1;
};

// A loopback address where nothing listens.
std::string ClosedPortUrl();

}  // namespace tf_promo_test
