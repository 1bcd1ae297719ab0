#pragma once

#include <functional>

namespace tf {

// A continuation: the step a game-state hook runs next; it may be empty.
using Action = std::function<void()>;

}  // namespace tf
