#pragma once

namespace engine {
class Image;
}

namespace tf {

// The sound and music switches of the settings panels: each flips the stored setting, shows
// its picture while it is on, applies it to the sources and plays the click (heard only when
// the sound is now on). Turning music on or off also plays the background music "BGM".
void ToggleSound(engine::Image* imgSound);
void ToggleMusic(engine::Image* imgMusic);

// The store page of the maker's promoted game 1, or of game 2 for any other number.
void OpenPromotedGame(int num);

}  // namespace tf
