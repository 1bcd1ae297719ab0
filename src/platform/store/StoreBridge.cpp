/*
 * Holds the process's one bridge and builds a headless one on demand.
 */
#include "platform/store/StoreBridge.h"

#include "platform/store/DesktopStoreBridge.h"

namespace platform {

namespace {

std::unique_ptr<StoreBridge>& Installed() {
    static std::unique_ptr<StoreBridge> bridge;
    return bridge;
}

}  // namespace

StoreBridge& StoreBridge::Current() {
    auto& bridge = Installed();
    if (!bridge) {
        DesktopStoreBridge::Options headless;
        headless.headless = true;
        bridge = std::make_unique<DesktopStoreBridge>(std::move(headless));
    }
    return *bridge;
}

// The earlier bridge is destroyed here, so a reference from Current must not be kept across this
// call.
void StoreBridge::Install(std::unique_ptr<StoreBridge> bridge) { Installed() = std::move(bridge); }

}  // namespace platform
