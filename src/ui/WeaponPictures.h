#pragma once

#include "core/Data.h"
#include "engine/core/Content.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace tf {

// The weapons' pictures for the menus where no rendered one is at hand (a run without a window
// before any with one), drawn from each weapon's own model in the player template: the model
// seen from its right side, every part's box projected flat and filled in the part's colour,
// nearer parts over farther ones. A picture is named after its weapon; a weapon whose
// model cannot be found gets no picture and the reason is returned.
struct WeaponPictures {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    std::vector<std::string> errors;

    static WeaponPictures Draw(const engine::ContentLibrary& content, const std::vector<WeaponStats>& weapons,
                               std::string_view playerTemplate = "PlayerTemplate");
};

}  // namespace tf
