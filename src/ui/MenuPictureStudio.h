#pragma once

#include "engine/core/Content.h"
#include "engine/io/Picture.h"
#include "engine/render/RenderSystem.h"
#include "ui/MenuPictureCache.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// Renders the menus' pictures away from the window, with the engine's own lighting: a
// weapon's model from the player template, seen from its right side on a transparent ground,
// and a battle scene seen from a camera high over one corner, sky, sun and fog included. Each
// picture is drawn from a world of its own that holds the scenery alone (meshes, terrain,
// lights), so nothing of the scene runs. Needs the render system's GL context.
class MenuPictureStudio {
public:
    static constexpr int kWeaponWidth = 256, kWeaponHeight = 128;
    static constexpr int kMapWidth = 512, kMapHeight = 300;

    MenuPictureStudio(engine::RenderSystem& render, const engine::ContentLibrary& content);

    // None, with the reason in *error, when the weapon has no model or nothing could be drawn.
    std::optional<engine::io::Picture> Weapon(std::string_view weaponName, std::string* error,
                                              std::string_view playerTemplate = "PlayerTemplate");
    // None, with the reason in *error, when the scene cannot be built or shows nothing.
    std::optional<engine::io::Picture> Map(const std::string& scene, std::string* error);

private:
    engine::RenderSystem& render_;
    std::filesystem::path root_, generated_;
};

// Draws every picture the menus show into the cache, unless it holds them for this content
// already: each of these weapons and each map, "0" to "3", whose battle scene is in the build.
// What cannot be drawn is logged and left out (the menus then fall back); false when the
// cache could not be written.
bool RefreshMenuPictures(engine::RenderSystem& render, const engine::ContentLibrary& content,
                         const std::vector<std::string>& weaponNames, MenuPictureCache& cache);

}  // namespace tf
