/*
 * Gathers a reply's bytes under a size limit and records how the transfer ended.
 */
#include "engine/io/WebRequest.h"

#include <fmt/format.h>

namespace engine::io {

WebRequest::WebRequest(Method method, std::string url, std::string body, std::string contentType, Options options)
    : method_(method),
      url_(std::move(url)),
      requestBody_(std::move(body)),
      contentType_(std::move(contentType)),
      options_(options) {}

bool WebRequest::Append(const char* data, std::size_t size) {
    // Since received_ never grows past maxBytes, this subtraction cannot wrap, whereas adding size
    // to the length could. With a limit of 10 and 8 bytes held, a chunk of 3 is refused whole.
    if (size > options_.maxBytes - received_.size()) {
        error_ = fmt::format("the reply from {} is larger than {} bytes and was refused", url_, options_.maxBytes);
        return false;
    }
    received_.append(data, size);
    return true;
}

void WebRequest::Finish(std::string error, long responseCode) {
    // A refusal recorded while receiving explains the transfer's own error better.
    if (error_.empty()) error_ = std::move(error);
    responseCode_ = responseCode;
    done_ = true;
}

}  // namespace engine::io
