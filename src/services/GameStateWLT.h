#pragma once

namespace tf {

// The game state the hooks record; the promotion overlay draws by it.
enum class GameStateWLT { NONE = 0, MENU = 1, EXIT = 2, PAUSE = 3, GAMEPLAY = 4, GAMEOVER = 5 };

}  // namespace tf
