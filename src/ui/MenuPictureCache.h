#pragma once

#include "engine/core/Content.h"
#include "engine/io/Picture.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The menus' rendered pictures kept between runs: one PNG a picture in a folder, and the key
// of the content they were drawn from. Another key (a scene, template, resource or weapon
// file changed) means the pictures must be drawn again; until they are, none is handed out.
class MenuPictureCache {
public:
    explicit MenuPictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // "pictures" in the run's data folder.
    static std::filesystem::path DefaultFolder();

    // Names every file of the content's scenes, templates, resources and weapons folders,
    // authored and generated, with its size and time of change, and the way pictures are drawn.
    // The caches runs write beside the scenes are left out.
    static std::string KeyOf(const engine::ContentLibrary& content);
    static std::string WeaponPicture(std::string_view weaponName) { return "weapon-" + std::string(weaponName); }
    static std::string MapPicture(int mapId) { return "map-" + std::to_string(mapId); }

    // The pictures in the folder were drawn from content of this key.
    bool Holds(const std::string& key) const;
    // The named picture as a texture of that name; none when it is not there or not readable.
    std::shared_ptr<engine::Texture> Load(const std::string& name) const;
    // Load of each name, in order; decoded side by side, as a start waits for all of them.
    std::vector<std::shared_ptr<engine::Texture>> LoadAll(const std::vector<std::string>& names) const;

    // Forgets the key first, so that a set left half drawn is never taken as current.
    bool Open(std::string* error);
    bool Store(const std::string& name, const engine::io::Picture& picture, std::string* error);
    // Writes the key once every picture is in.
    bool Seal(const std::string& key, std::string* error);

    const std::filesystem::path& folder() const { return folder_; }

private:
    // The file of a picture; none for a name that is not a plain file name.
    std::optional<std::filesystem::path> FileOf(const std::string& name) const;

    std::filesystem::path folder_;
};

}  // namespace tf
