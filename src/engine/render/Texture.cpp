/*
 * Keeps pictures in memory and hands them out by name from one library shared by the whole
 * process. A load first looks among the finished textures, then runs the maker registered for the
 * name, by way of the disk cache if one is set, and looks for a picture file only when no maker is
 * known. The library's mutex guards its maps but is not held while a picture is painted or read,
 * so different names can be made at the same time.
 */
#include "engine/render/Texture.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/io/FileReplace.h"
#include "engine/io/Picture.h"
#include "engine/render/GeneratedTextures.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace engine {

namespace {

// Limits the encoded file to 64 MiB, not the pixels decoded from it.
constexpr std::size_t kMaxTextureFileBytes = 64u << 20;

// Loads may come from several threads (pictures made ahead on workers while the main thread
// starts up): each texture is made once, and a load of one being made waits for it.
struct TextureLibrary {
    // Guards every other member; held only for look-ups and changes, not while a texture is made.
    std::mutex mutex;
    // Notified after each attempt, failed ones too, so that waiters look again.
    std::condition_variable made;
    // Names some thread is making now. A name must leave this set however its load ends, or later
    // loads of it would wait forever.
    std::set<std::string, std::less<>> making;
    struct Generated {
        Texture::Maker make;
        std::string recipe;
    };
    std::map<std::string, Generated, std::less<>> makers;
    // Holds a strong reference, so a texture lives on after its users drop it, until its name is
    // registered anew.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    std::shared_ptr<const TextureCache> cache;
};

// The built-in makers go in exactly once, before any caller gets the library, so a later
// RegisterGenerated under the same name replaces the built-in one. They carry an empty recipe.
TextureLibrary& Library() {
    static TextureLibrary library;
    static std::once_flag filled;
    std::call_once(filled, [] {
        for (auto& [name, maker] : GeneratedTextureMakers())
            library.makers.emplace(std::move(name), TextureLibrary::Generated{std::move(maker), {}});
    });
    return library;
}

// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The assets folder lies beside the content root: a root of game/content gives
// game/assets/textures. The compiled-in folder serves while no content library is current.
std::filesystem::path TextureFolder() {
    const ContentLibrary* content = ContentLibrary::Current();
    const std::filesystem::path contentRoot = content ? content->root() : std::filesystem::path(TF_CONTENT_DIR);
    return contentRoot.parent_path() / "assets" / "textures";
}

std::shared_ptr<Texture> LoadTextureFile(std::string_view name) {
    // Names are plain file names inside the texture folder, never paths out of it.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with('.')) return nullptr;
    for (const char* extension : {".png", ".jpg"}) {
        const auto file = TextureFolder() / (std::string(name) + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string error;
        auto bytes = io::ReadWholeFile(file, kMaxTextureFileBytes, &error);
        std::optional<io::Picture> picture;
        if (bytes) picture = io::DecodePicture(*bytes, &error);
        // A file that is there but can't be read or decoded ends the search: with a broken .png,
        // the .jpg of that name is not tried.
        if (!picture) {
            Log::Errorf("Texture '{}' couldn't be loaded from {}: {}", name, file.string(), error);
            return nullptr;
        }
        return Texture::FromPixels(picture->width, picture->height, std::move(picture->rgba), std::string(name));
    }
    return nullptr;
}

// Taken from the cache when it holds the picture, else painted and kept there.
std::shared_ptr<Texture> MakeGenerated(std::string_view name, const TextureLibrary::Generated& generated,
                                       const TextureCache* cache) {
    if (cache)
        if (auto kept = cache->Load(name, generated.recipe)) return kept;
    auto texture = generated.make();
    if (!texture) return nullptr;
    // Gives a painted texture the name it was asked for by, as one taken from the cache has.
    texture->SetName(std::string(name));
    std::string error;
    // Failing to store costs only a repainting at a later start, so it is logged and the texture
    // is still returned.
    if (cache && !cache->Store(name, generated.recipe, *texture, &error))
        Log::Warningf("Texture '{}' couldn't be kept for the next start: {}", name, error);
    return texture;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name) : name_(std::move(name)) {
    SetPixels(width, height, std::move(rgba));
}

Texture::~Texture() { GpuTextures::Release(*this); }

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::Solid(const Color& color) {
    return FromPixels(1, 1, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

std::shared_ptr<Texture> Texture::Load(std::string_view name) { return ResourceLoader<Texture>::Load(name); }

void Texture::RegisterGenerated(std::string name, Maker maker, std::string recipe) {
    auto& library = Library();
    std::lock_guard lock(library.mutex);
    // Drops the finished texture so that the next load runs the new maker; those who hold the old
    // one keep it. This must come before the name is moved from on the next line.
    library.loaded.erase(name);
    library.makers[std::move(name)] = {std::move(maker), std::move(recipe)};
}

// Points outside the picture read the nearest edge pixel. SetPixels leaves at least one pixel, so
// the clamp range is never empty. In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4
// = 36.
Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The sides are tested before the casts, as a negative one would turn into a huge size.
    const bool sizeOk = width > 0 && height > 0 &&
                        rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (sizeOk) {
        width_ = width;
        height_ = height;
        pixels_ = std::move(rgba);
    } else {
        Log::Errorf("Texture '{}': {} bytes of pixels do not make a {}x{} RGBA picture", name_, rgba.size(), width,
                    height);
        width_ = height_ = 1;
        pixels_ = {255, 0, 255, 255};
    }
    ++revision_;
}

void Texture::EditPixels(const std::function<void(std::span<std::uint8_t> rgba)>& edit) {
    // The span lets the edit write bytes but not resize the vector, so the pixels keep matching
    // width and height.
    edit(pixels_);
    ++revision_;
}

void Texture::SetFilter(TextureFilter f) {
    filter_ = f;
    ++revision_;
}

void Texture::SetWrap(TextureWrap w) {
    wrap_ = w;
    ++revision_;
}

// Affects loads that start afterwards; one under way keeps the cache it picked up, and finished
// textures stay as they are.
void Texture::UseCache(std::shared_ptr<const TextureCache> cache) {
    auto& library = Library();
    std::lock_guard lock(library.mutex);
    library.cache = std::move(cache);
}

std::vector<std::string> Texture::GeneratedNames() {
    auto& library = Library();
    std::lock_guard lock(library.mutex);
    std::vector<std::string> names;
    // A texture being made at this moment is still listed; loading it then just waits for the
    // other thread.
    for (const auto& [name, maker] : library.makers)
        if (!library.loaded.contains(name)) names.push_back(name);
    return names;
}

// Claims the name under the lock, makes the texture unlocked, then publishes it under the lock
// again. A failed load is not remembered: it returns null, and the next load or a waiting one
// tries again. A maker may load other textures but not its own name, which would wait for itself.
std::shared_ptr<Texture> ResourceLoader<Texture>::Load(std::string_view name) {
    auto& library = Library();
    std::unique_lock lock(library.mutex);
    library.made.wait(lock, [&] { return !library.making.contains(name); });
    if (auto it = library.loaded.find(name); it != library.loaded.end()) return it->second;
    const auto maker = library.makers.find(name);
    // The maker and the cache are copied out because another thread may replace either once the
    // lock is released.
    const std::optional<TextureLibrary::Generated> generated =
        maker != library.makers.end() ? std::optional(maker->second) : std::nullopt;
    const std::shared_ptr<const TextureCache> cache = library.cache;
    const std::string key(name);
    library.making.insert(key);
    lock.unlock();
    std::shared_ptr<Texture> texture;
    try {
        texture = generated ? MakeGenerated(key, *generated, cache.get()) : LoadTextureFile(name);
    } catch (...) {
        // The claim is given up before the exception goes on, so a waiting thread can make its own
        // attempt.
        lock.lock();
        library.making.erase(key);
        library.made.notify_all();
        throw;
    }
    lock.lock();
    // Ending the claim and publishing happen under one lock, so a woken thread finds the finished
    // texture instead of making a second.
    library.making.erase(key);
    if (texture) library.loaded.emplace(key, texture);
    library.made.notify_all();
    return texture;
}

}  // namespace engine
