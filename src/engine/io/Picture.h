#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

// A decoded picture: 8-bit RGBA pixels, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

// Pictures beyond this many pixels on a side are refused, decoded or resized.
inline constexpr int kMaxPictureSide = 4096;

// Decodes PNG or JPEG bytes. Anything else, a damaged picture or one beyond kMaxPictureSide
// gives none, with the reason in *error.
std::optional<Picture> DecodePicture(std::string_view bytes, std::string* error = nullptr);

// A bilinear resize to width x height (each at least 1 and at most kMaxPictureSide; none and
// the reason in *error otherwise).
std::optional<Picture> ResizeBilinear(const Picture& source, int width, int height, std::string* error = nullptr);

// The picture as PNG bytes, alpha kept; none, with the reason in *error, for an empty picture
// or one whose pixels do not match its size.
std::optional<std::string> EncodePng(const Picture& picture, std::string* error = nullptr);

}  // namespace engine::io
