#pragma once

#include "platform/store/StoreBridge.h"

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

// The desktop's store bridge: links go to the desktop's URL opener (xdg-open), the store
// application being whatever handles "market://" links; the share sheet copies the text to the
// clipboard. Every action is logged; a headless bridge only logs.
class DesktopStoreBridge final : public StoreBridge {
public:
    struct Options {
        bool headless = false;
        // Puts text on the clipboard; true when it did. Without one, sharing only logs.
        std::function<bool(std::string_view)> setClipboard;
    };

    explicit DesktopStoreBridge(Options options);

    bool HasStoreApp() override;
    void OpenStoreApp(const std::string& uri) override;
    void OpenUrl(const std::string& url) override;
    bool Share(const ShareRequest& request) override;

private:
    // Hands a link to the URL opener; only http, https and market links are passed on.
    void Open(const std::string& link, std::string_view what);

    Options options_;
    std::optional<bool> hasStoreApp_;
};

}  // namespace platform
