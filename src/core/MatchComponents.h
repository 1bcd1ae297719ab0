#pragma once

namespace tf {

// Registers the match and its bomb by name for content files.
void RegisterMatchComponents();

}  // namespace tf
