#include "core/Level.h"

#include "engine/core/Object.h"

#include <cstdint>

namespace tf {

Level* Level::Choose(engine::Object& root, int currentLevel) {
    auto levels = root.GetComponentsInChildren<Level>(true);
    if (levels.empty()) return nullptr;
    // In 64 bits: the level below the lowest 32-bit level must not wrap round.
    const auto count = static_cast<std::int64_t>(levels.size());
    std::int64_t index = (static_cast<std::int64_t>(currentLevel) - 1) % count;
    if (index < 0) index += count;
    Level* chosen = levels[static_cast<std::size_t>(index)];
    chosen->gameObject().SetActive(true);
    return chosen;
}

}  // namespace tf
