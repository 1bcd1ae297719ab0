#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Generated textures kept between runs, so that a start loads what an earlier one painted
// instead of painting it again: one file a texture, "<folder>/<name>.tex". A file is taken only
// when it was painted under the same key: the program that painted it (its build, which fixes
// every maker's code, sizes included), the texture's name and its recipe (what the maker paints
// from besides its code). Anything else is painted again and written over it; a damaged file
// is logged and never trusted.
//
// File format (little-endian):
//   "TFTX", u32 format version, u32 key length, the key, i32 width, i32 height, u8 filter,
//   u8 wrap, width * height * 4 bytes of RGBA pixels, u64 checksum of every byte before it.
// Files are replaced whole (io::ReplaceFile), so copies of the game that paint the same texture
// at once, or one killed while it writes, never leave half a file behind.
class TextureCache {
public:
    TextureCache(std::filesystem::path folder, std::string program);

    // The named texture as painted under this key; none when there is no such file, it was
    // painted under another key, or it cannot be trusted (cut short, damaged: logged).
    std::shared_ptr<Texture> Load(std::string_view name, std::string_view recipe) const;
    bool Store(std::string_view name, std::string_view recipe, const Texture& texture,
               std::string* error = nullptr) const;

    // The file a texture of that name is kept in; none for a name that is not a plain file name.
    std::optional<std::filesystem::path> FileOf(std::string_view name) const;

private:
    std::string KeyOf(std::string_view name, std::string_view recipe) const;

    std::filesystem::path folder_;
    std::string program_;
};

}  // namespace engine
