#include "core/Level.h"

#include "engine/core/Object.h"

namespace tf {

Level* Level::Choose(engine::Object& root, int currentLevel) {
    auto levels = root.GetComponentsInChildren<Level>(true);
    if (levels.empty()) return nullptr;
    const int count = static_cast<int>(levels.size());
    int index = (currentLevel - 1) % count;
    if (index < 0) index += count;
    Level* chosen = levels[static_cast<std::size_t>(index)];
    chosen->gameObject().SetActive(true);
    return chosen;
}

}  // namespace tf
