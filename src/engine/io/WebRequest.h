#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine::io {

// One HTTP transfer and, once it has ended, its outcome. Made by WebTransfers, which fills it in
// while it polls; routines wait for isDone().
class WebRequest {
public:
    enum class Method { Get, Post };

    // Bodies larger than this are refused (the transfer ends with an error).
    static constexpr std::size_t kDefaultMaxBytes = 8u * 1024u * 1024u;
    static constexpr long kDefaultTimeoutSeconds = 60;

    struct Options {
        std::size_t maxBytes = kDefaultMaxBytes;
        long timeoutSeconds = kDefaultTimeoutSeconds;
    };

    WebRequest(Method method, std::string url, std::string body, std::string contentType, Options options);

    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& requestBody() const { return requestBody_; }
    const std::string& contentType() const { return contentType_; }
    const Options& options() const { return options_; }

    bool isDone() const { return done_; }
    // Empty when the transfer succeeded with an HTTP status of 2xx; otherwise why it did not.
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status of the reply, 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // The bytes received (also after a failure: whatever arrived).
    const std::string& text() const { return received_; }

private:
    friend class WebTransfers;

    // Appends received bytes; false (and an error) once the body outgrows its bound.
    bool Append(const char* data, std::size_t size);
    void Finish(std::string error, long responseCode);

    Method method_;
    std::string url_;
    std::string requestBody_;
    std::string contentType_;
    Options options_;
    std::string received_;
    std::string error_;
    long responseCode_ = 0;
    bool done_ = false;
};

}  // namespace engine::io
