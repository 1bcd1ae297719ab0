/*
 * Runs HTTP transfers through libcurl's multi interface, moving them forward inside calls to Poll.
 * Get and Post build a request and pass it to Start, which sets up an easy handle, adds it to the
 * multi handle and polls once. During a poll libcurl hands received bytes to Receive, and once it
 * reports a transfer done, Poll finishes the request and drops the Transfer. The map owns the
 * running transfers, while each request is shared with the caller and can outlive its entry.
 */
#include "engine/io/WebTransfers.h"

#include "engine/core/Log.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <mutex>

namespace engine::io {

namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kMaxRedirects = 5;

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

// However many WebTransfers are made, call_once runs the process-wide setup a single time. A
// failure is logged and not retried.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("web transfers: libcurl failed to start");
    });
}

}  // namespace

// libcurl keeps raw pointers to this object and its errorText, so it must stay at one address.
// Holding it by unique_ptr lets ownership move into the map without moving the object.
struct WebTransfers::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<WebRequest> request;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list. Both calls accept
        // null.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // Returning less than n makes libcurl end the transfer with a write error.
        return t->request->Append(data, n) ? n : 0;
    }
};

WebTransfers::WebTransfers() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("web transfers: libcurl could not make a transfer set");
}

WebTransfers::~WebTransfers() {
    // Easy handles must leave the multi handle before they are cleaned up, and the multi handle
    // goes last. Finishing each request keeps a holder from waiting forever on isDone().
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(Multi(multi_), t->easy);
        t->request->Finish("the transfer was cancelled", 0);
    }
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
}

WebTransfers& WebTransfers::Of(World& world) {
    if (auto* t = world.GetSystem<WebTransfers>()) return *t;
    return world.AddSystem(std::make_unique<WebTransfers>());
}

std::shared_ptr<WebRequest> WebTransfers::Get(std::string url, WebRequest::Options options) {
    return Start(
        std::make_shared<WebRequest>(WebRequest::Method::Get, std::move(url), std::string(), std::string(), options));
}

std::shared_ptr<WebRequest> WebTransfers::Post(std::string url, std::string body, std::string contentType,
                                               WebRequest::Options options) {
    return Start(std::make_shared<WebRequest>(WebRequest::Method::Post, std::move(url), std::move(body),
                                              std::move(contentType), options));
}

std::shared_ptr<WebRequest> WebTransfers::Start(std::shared_ptr<WebRequest> request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    // A failed start still returns a request, already done and carrying an error, so callers get
    // no null.
    if (!multi_ || !t->easy) {
        request->Finish("libcurl could not start a transfer", 0);
        return request;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, request->options().timeoutSeconds);
    // Lets libcurl refuse early when the server announces too large a size; Append catches replies
    // whose size is not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->options().maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tidefront");
    if (request->method() == WebRequest::Method::Post) {
        // The body lives in the request, which the transfer keeps alive until it ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->requestBody().data());
        // With an explicit size the body may contain zero bytes; libcurl would otherwise measure
        // it with strlen.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->requestBody().size()));
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + request->contentType()).c_str());
        // No "100 Continue" round trip before the body.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        request->Finish("libcurl could not start a transfer", 0);
        return request;
    }
    transfers_.emplace(e, std::move(t));
    // Gets the transfer going now instead of at the next frame's end, so the returned request may
    // already be done.
    Poll();
    return request;
}

void WebTransfers::Poll() {
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (msg->data.result != CURLE_OK) {
            // libcurl may leave errorText empty, in which case the general text for the result
            // code stands in.
            error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(msg->data.result));
        } else if (status < 200 || status > 299) {
            error = fmt::format("HTTP status {}", status);
        }
        // Removing the handle invalidates msg, so its result is read before this. The erase below
        // destroys the Transfer, and t dangles from then on.
        curl_multi_remove_handle(Multi(multi_), t.easy);
        t.request->Finish(std::move(error), status);
        transfers_.erase(it);
    }
}

void WebTransfers::WaitForActivity(int timeoutMs) {
    // With no transfers running this skips the wait instead of sleeping for timeoutMs.
    if (multi_ && !transfers_.empty()) curl_multi_poll(Multi(multi_), nullptr, 0, timeoutMs, nullptr);
    Poll();
}

}  // namespace engine::io
