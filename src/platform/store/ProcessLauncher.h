#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starts a program (looked up in PATH) with these arguments, without a shell, and does not wait
// for it. False when it could not be started.
bool LaunchDetached(const std::vector<std::string>& argv);

// Runs a program (looked up in PATH) with these arguments, without a shell, and returns what it
// wrote to its standard output; none when it could not run or failed.
std::optional<std::string> RunForOutput(const std::vector<std::string>& argv);

}  // namespace platform
