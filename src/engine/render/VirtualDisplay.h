#pragma once

// An X server without a screen (Xvfb) on a free display number, for drawing where no
// display exists: screenshot tests, benchmarks and CI. While it lives, DISPLAY names it and
// Mesa renders in software (llvmpipe). The server is stopped when the object goes.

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
};

}  // namespace engine
