#pragma once

#include <memory>
#include <string>

namespace platform {

// What the share sheet is asked to offer.
struct ShareRequest {
    std::string type = "text/plain";
    std::string subject;
    std::string text;
    std::string chooserTitle;
};

// The store and share bridge: store pages, web addresses and the share sheet of the platform.
class StoreBridge {
public:
    virtual ~StoreBridge() = default;

    // Whether the store application (the handler of "market://" links) is installed.
    virtual bool HasStoreApp() = 0;
    // Opens a "market://" link in the store application.
    virtual void OpenStoreApp(const std::string& uri) = 0;
    // Opens a web address.
    virtual void OpenUrl(const std::string& url) = 0;
    // Offers a text to share; true when it reached the player (on the desktop: the clipboard).
    virtual bool Share(const ShareRequest& request) = 0;

    // The installed bridge; a headless desktop bridge (which only logs) until one is installed.
    static StoreBridge& Current();
    static void Install(std::unique_ptr<StoreBridge> bridge);
};

}  // namespace platform
