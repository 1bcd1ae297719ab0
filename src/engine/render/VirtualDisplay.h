#pragma once

// An X server without a screen (Xvfb) on a free display number, for drawing where no
// display exists: screenshot tests, benchmarks and CI. While it lives, DISPLAY names it and
// Mesa renders in software (llvmpipe). The server is stopped when the object goes.
//
// Such a display has no desktop session and so no session bus. Where none is named, the bus is
// named disabled: otherwise libdbus (which SDL's video start uses) forks a child to launch one,
// and a child forked while other threads allocate can hang before it runs anything (it does
// under AddressSanitizer, whose allocator a fork leaves locked).

#include <memory>
#include <string>

namespace engine {

class VirtualDisplay {
public:
    // Whether the Xvfb program is installed.
    static bool Available();
    // None, with the reason in *error, when no server could be started.
    static std::unique_ptr<VirtualDisplay> Start(int width, int height, std::string* error = nullptr);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }

private:
    VirtualDisplay(int pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    int pid_;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
    bool disabledBus_ = false;
};

}  // namespace engine
