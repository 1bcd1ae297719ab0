#pragma once

#include "engine/core/World.h"
#include "engine/io/WebRequest.h"

#include <map>
#include <memory>
#include <string>

namespace engine::io {

// The engine's web transfers: libcurl's multi interface, polled once per frame so that routines
// wait for a transfer (WaitUntil on isDone()) without blocking the frame. Only HTTP and HTTPS
// are spoken, redirects included.
class WebTransfers final : public EngineSystem {
public:
    WebTransfers();
    ~WebTransfers() override;
    WebTransfers(const WebTransfers&) = delete;
    WebTransfers& operator=(const WebTransfers&) = delete;

    // The world's transfer system, added on first use.
    static WebTransfers& Of(World& world);

    std::shared_ptr<WebRequest> Get(std::string url, WebRequest::Options options = {});
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                     WebRequest::Options options = {});

    // Moves every transfer forward without blocking and finishes those that ended.
    void Poll();
    // Waits up to timeoutMs for network activity, then polls. For loops that run frames faster
    // than real time and would otherwise spin.
    void WaitForActivity(int timeoutMs);
    std::size_t ActiveCount() const { return transfers_.size(); }

    void EndFrame() override { Poll(); }

private:
    struct Transfer;

    std::shared_ptr<WebRequest> Start(std::shared_ptr<WebRequest> request);

    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::io
