#pragma once

#include <optional>
#include <string>

namespace engine::io {

// The build id the linker gave the running program (its GNU build-id note), in hexadecimal: the
// same for the same code, another for any change of it. None when the program carries no such note.
std::optional<std::string> ProgramBuildId();

}  // namespace engine::io
