/*
 * Writes painted textures to disk and reads them back, one file for each name. Store lays out
 * header, key, pixels and checksum in a single string and replaces the file with it; Load walks
 * the same fields in the same order, so the two must change together. Load tells a file that is
 * merely out of date, which it passes over silently, from a damaged one, which it logs; either way
 * the caller gets null and paints the texture itself.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileReplace.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace engine {

// Put and Reader copy numbers as they lie in memory, so the machine's byte order is the file's.
static_assert(std::endian::native == std::endian::little, "the cache format is little-endian");

namespace {

constexpr std::string_view kMagic = "TFTX";
// Raise this whenever the layout changes, so that files in the old layout are passed over rather
// than misread.
constexpr std::uint32_t kVersion = 1;
constexpr std::string_view kExtension = ".tex";
constexpr std::size_t kMaxKeyBytes = 4096;
// Bounds the pixels at 8192 * 8192 * 4 bytes, 256 MiB, which also sets how much Load is willing to
// read.
constexpr std::int32_t kMaxSide = 8192;

// Any change of one 8-byte word changes the sum (each step is a bijection of the state), and
// it runs a word at a time, so checking a large texture costs little beside reading it.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    std::size_t i = 0;
    // Whole words first, then the tail byte by byte: 20 bytes take two words and four single
    // steps. The memcpy allows for text that is not aligned to 8 bytes.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = std::rotl(h ^ word, 31) * 0x100000001b3ull;
    }
    for (; i < bytes.size(); ++i) h = std::rotl(h ^ static_cast<unsigned char>(bytes[i]), 31) * 0x100000001b3ull;
    return h;
}

// Writes exactly sizeof(T) bytes, so callers cast to a fixed-width type to settle the field's size
// in the file.
template <typename T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads the fields of a file in order; stops at the first one that is not all there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value) {
        // The position never passes the end, so this subtraction cannot wrap, whereas adding a
        // huge size to the position could. On failure neither the value nor the position changes.
        if (bytes_.size() - at_ < sizeof value) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    // The value is a view into the reader's bytes, not a copy, and is good only as long as they
    // are.
    bool Get(std::size_t count, std::string_view& value) {
        if (bytes_.size() - at_ < count) return false;
        value = bytes_.substr(at_, count);
        at_ += count;
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

TextureCache::TextureCache(std::filesystem::path folder, std::string program)
    : folder_(std::move(folder)), program_(std::move(program)) {}

// The line breaks keep the parts apart: name "ab" with recipe "c" and name "a" with recipe "bc"
// give different keys.
std::string TextureCache::KeyOf(std::string_view name, std::string_view recipe) const {
    return fmt::format("{}\n{}\n{}", program_, name, recipe);
}

// Allows letters, digits, '-', '_' and '.', with no leading dot, so a name can hold no folder
// separator and the file stays directly in the folder.
std::optional<std::filesystem::path> TextureCache::FileOf(std::string_view name) const {
    const bool plain = !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
    if (!plain) return std::nullopt;
    return folder_ / (std::string(name) + std::string(kExtension));
}

std::shared_ptr<Texture> TextureCache::Load(std::string_view name, std::string_view recipe) const {
    const auto file = FileOf(name);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
    // The 64 bytes leave room for the fixed fields, which take 22: magic, version, key length, two
    // sides, filter and wrap.
    const auto bytes = io::ReadWholeFile(
        *file, 64 + kMaxKeyBytes + static_cast<std::size_t>(kMaxSide) * kMaxSide * 4 + sizeof(std::uint64_t));
    auto damaged = [&](std::string_view why) {
        Log::Warningf("texture cache: {} is damaged ({}); the texture is painted again", file->string(), why);
        return nullptr;
    };
    if (!bytes) return damaged("it cannot be read whole");
    if (bytes->size() < sizeof(std::uint64_t)) return damaged("it is cut short");
    // The reader sees everything but the trailing checksum, so no field can run into it.
    const std::string_view body(bytes->data(), bytes->size() - sizeof(std::uint64_t));
    Reader in(body);
    std::string_view magic, key;
    std::uint32_t version = 0, keyBytes = 0;
    std::int32_t width = 0, height = 0;
    std::uint8_t filter = 0, wrap = 0;
    if (!in.Get(kMagic.size(), magic) || magic != kMagic || !in.Get(version)) return damaged("it is no texture file");
    // Another format, another build or another recipe: out of date, not damaged.
    if (version != kVersion) return nullptr;
    // Compared only after the version, since another format need not end in such a sum, and before
    // any length or size is relied on. It is copied out because it may lie at an unaligned
    // address.
    std::uint64_t sum;
    std::memcpy(&sum, bytes->data() + body.size(), sizeof sum);
    if (sum != Checksum(body)) return damaged("its checksum does not match");
    if (!in.Get(keyBytes) || keyBytes > kMaxKeyBytes || !in.Get(keyBytes, key)) return damaged("its key is cut short");
    // The key holds the name too, which matters where the file system ignores case: "Grass" and
    // "grass" then share one file but not a key.
    if (key != KeyOf(name, recipe)) return nullptr;
    if (!in.Get(width) || !in.Get(height) || !in.Get(filter) || !in.Get(wrap)) return damaged("its header is cut short");
    // The sides are bounded before they are multiplied, and filter and wrap before they are cast
    // to their enums, where Point and Repeat are the last values.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        filter > static_cast<std::uint8_t>(TextureFilter::Point) || wrap > static_cast<std::uint8_t>(TextureWrap::Repeat))
        return damaged("its header is not valid");
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::string_view pixels;
    // Must match exactly, so surplus bytes are refused as well as missing ones. A 2x3 picture
    // needs 24.
    if (in.left() != size || !in.Get(size, pixels)) return damaged("its pixels do not fill its size");

    auto texture = Texture::FromPixels(width, height, std::vector<std::uint8_t>(pixels.begin(), pixels.end()),
                                       std::string(name));
    texture->SetFilter(static_cast<TextureFilter>(filter));
    texture->SetWrap(static_cast<TextureWrap>(wrap));
    return texture;
}

bool TextureCache::Store(std::string_view name, std::string_view recipe, const Texture& texture,
                         std::string* error) const {
    const auto file = FileOf(name);
    if (!file) {
        if (error) *error = fmt::format("\"{}\" is no name for a texture file", name);
        return false;
    }
    const std::string key = KeyOf(name, recipe);
    // Load takes a longer key for damage, so such a file would be written and refused at every
    // start.
    if (key.size() > kMaxKeyBytes) {
        if (error) *error = fmt::format("the recipe of \"{}\" is too long to keep", name);
        return false;
    }
    const auto& pixels = texture.pixels();
    std::string out;
    out.reserve(64 + key.size() + pixels.size());
    out.append(kMagic);
    Put(out, kVersion);
    Put(out, static_cast<std::uint32_t>(key.size()));
    out.append(key);
    Put(out, static_cast<std::int32_t>(texture.width()));
    Put(out, static_cast<std::int32_t>(texture.height()));
    Put(out, static_cast<std::uint8_t>(texture.filter()));
    Put(out, static_cast<std::uint8_t>(texture.wrap()));
    out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    // The sum is worked out before Put appends it, so it covers every byte up to here and not
    // itself.
    Put(out, Checksum(out));
    return io::ReplaceFile(*file, out, error);
}

}  // namespace engine
