#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

// The whole content of an existing file, or none with the reason in *error (missing, unreadable,
// or larger than maxBytes).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error = nullptr);

// Creates or replaces `file` with `bytes` so that the file is always either the old one or the
// complete new one: the bytes go to a temporary file beside it, are flushed to the disk, and the
// temporary file is then renamed over the old one. False with the reason in *error otherwise
// (the old file is left as it was).
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// A temporary file of ReplaceFile ("<name>.XXXXXX.tmp"), being written or left by a killed process.
bool IsReplaceFileTemporary(const std::filesystem::path& file);

// Removes the temporary files ReplaceFile leaves in `folder` when the process is killed while it
// writes ("<name>.XXXXXX.tmp"); nothing else is touched. Only safe while no other process writes
// there. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder) noexcept;

}  // namespace engine::io
