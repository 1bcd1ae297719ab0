/*
 * Hands links to xdg-open, asks xdg-mime who handles market links and shares text through the
 * clipboard callback. Both opening calls end in Open, which checks the scheme before the headless
 * flag, so a headless run refuses the same links.
 */
#include "platform/store/DesktopStoreBridge.h"

#include "engine/core/Log.h"
#include "platform/store/ProcessLauncher.h"

namespace platform {

using engine::Log;

namespace {

bool HasScheme(std::string_view link, std::string_view scheme) {
    return link.size() > scheme.size() && link.starts_with(scheme) && link[scheme.size()] == ':';
}

}  // namespace

DesktopStoreBridge::DesktopStoreBridge(Options options) : options_(std::move(options)) {}

bool DesktopStoreBridge::HasStoreApp() {
    if (options_.headless) return false;
    // The query runs a process and waits for it, so its answer is kept; a failed query is kept as
    // false.
    if (!hasStoreApp_) {
        const auto handler = RunForOutput({"xdg-mime", "query", "default", "x-scheme-handler/market"});
        hasStoreApp_ = handler && handler->find_first_not_of(" \t\r\n") != std::string::npos;
    }
    return *hasStoreApp_;
}

void DesktopStoreBridge::OpenStoreApp(const std::string& uri) { Open(uri, "the store application"); }

void DesktopStoreBridge::OpenUrl(const std::string& url) { Open(url, "the web browser"); }

void DesktopStoreBridge::Open(const std::string& link, std::string_view what) {
    // The opener would also open local files and programs; only links of these kinds go to it.
    if (!HasScheme(link, "http") && !HasScheme(link, "https") && !HasScheme(link, "market")) {
        Log::Warningf("Store: \"{}\" is not an http, https or market link; not opened", link);
        return;
    }
    if (options_.headless) {
        Log::Infof("Store: headless run, not opening {} in {}", link, what);
        return;
    }
    if (LaunchDetached({"xdg-open", link}))
        Log::Infof("Store: opened {} in {}", link, what);
    else
        Log::Warningf("Store: could not start xdg-open for {}", link);
}

bool DesktopStoreBridge::Share(const ShareRequest& request) {
    // A missing callback, or one that returns false, falls through to the log.
    if (!options_.headless && options_.setClipboard && options_.setClipboard(request.text)) {
        Log::Infof("Share ({}): copied to the clipboard: {}", request.chooserTitle, request.text);
        return true;
    }
    Log::Infof("Share ({}): not shared, no clipboard: {} [{}] {}", request.chooserTitle, request.subject, request.type,
               request.text);
    return false;
}

}  // namespace platform
