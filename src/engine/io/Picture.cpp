/*
 * Decodes, resizes and encodes pictures held in memory through the stb libraries. The three public
 * functions share no state: each checks its input, calls stb and returns the result, or none after
 * Fail has recorded the reason. They agree on one layout, four bytes a pixel with no padding
 * between rows, so the output of one can feed the next.
 */
#include "engine/io/Picture.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <cstring>
#include <limits>
#include <memory>

namespace engine::io {

namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// stb_image may accept other formats, so the leading signature is tested before it sees the data.
bool IsPngOrJpeg(std::string_view bytes) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
    return bytes.starts_with(kPng) || bytes.starts_with(kJpeg);
}

// The upper bound also keeps buffer sizes small: 4096 x 4096 x 4 is 67,108,864 bytes, which fits
// an int.
bool SideInBounds(int side) { return side >= 1 && side <= kMaxPictureSide; }

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, std::string* error) {
    // stb takes the length as an int, so a larger size could not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Fail(error, "the picture is too large");
        return std::nullopt;
    }
    if (!IsPngOrJpeg(bytes)) {
        Fail(error, "not a PNG or JPEG picture");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header first, so that a huge picture is refused before its pixels are allocated.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        Fail(error, fmt::format("the picture cannot be read: {}", stbi_failure_reason()));
        return std::nullopt;
    }
    if (!SideInBounds(w) || !SideInBounds(h)) {
        Fail(error, fmt::format("the picture is {}x{} pixels, more than {} on a side", w, h, kMaxPictureSide));
        return std::nullopt;
    }
    // The last argument asks for four channels whatever the file holds, so a picture without alpha
    // comes back opaque, while channels receives the file's own count. The unique_ptr frees stb's
    // buffer on each way out, even if the resize below throws.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(stbi_load_from_memory(data, size, &w, &h, &channels, 4),
                                                                &stbi_image_free);
    if (!pixels) {
        Fail(error, fmt::format("the picture cannot be decoded: {}", stbi_failure_reason()));
        return std::nullopt;
    }
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(p.rgba.data(), pixels.get(), p.rgba.size());
    return p;
}

std::optional<Picture> ResizeBilinear(const Picture& source, int width, int height, std::string* error) {
    // empty() looks at the sides alone; rgba must already hold width * height * 4 bytes, because
    // the resize reads that many.
    if (source.empty()) {
        Fail(error, "there is no picture to resize");
        return std::nullopt;
    }
    if (!SideInBounds(width) || !SideInBounds(height)) {
        Fail(error,
             fmt::format("a picture of {}x{} pixels is outside 1..{} on a side", width, height, kMaxPictureSide));
        return std::nullopt;
    }
    Picture out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The triangle filter is bilinear filtering; alpha weights the colour channels.
    if (!stbir_resize_uint8_generic(source.rgba.data(), source.width, source.height, 0, out.rgba.data(), width, height,
                                    0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR,
                                    nullptr)) {
        Fail(error, "the picture could not be resized");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> EncodePng(const Picture& picture, std::string* error) {
    if (picture.empty() || !SideInBounds(picture.width) || !SideInBounds(picture.height)) {
        Fail(error, fmt::format("a picture of {}x{} pixels cannot be written", picture.width, picture.height));
        return std::nullopt;
    }
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    // The writer is given no buffer length, so the pixels must match exactly: 2x3 needs rows of 8
    // bytes and 24 in all.
    if (picture.rgba.size() != row * static_cast<std::size_t>(picture.height)) {
        Fail(error, "the picture's pixels do not match its size");
        return std::nullopt;
    }
    std::string png;
    // The writer may deliver the PNG in pieces, which are joined in order. The lambda captures
    // nothing so that it converts to a C function pointer; the string arrives as context.
    const auto append = [](void* context, void* data, int bytes) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(bytes));
    };
    if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, 4, picture.rgba.data(),
                                static_cast<int>(row))) {
        Fail(error, "the picture could not be encoded");
        return std::nullopt;
    }
    return png;
}

}  // namespace engine::io
