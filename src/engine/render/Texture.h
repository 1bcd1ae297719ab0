#pragma once

// A picture that the renderer can draw: 8-bit RGBA pixels kept on the CPU, rows top to
// bottom. The GPU copy is made lazily the first time a running renderer draws the texture,
// and made again after the pixels change, so textures can be built and kept headless.

#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextureCache;

enum class TextureFilter { Bilinear, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // rgba holds width * height * 4 bytes; a wrong size gives a 1x1 magenta texture and an
    // error in the log, so a broken picture shows up on screen instead of crashing.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = {});
    // A 1x1 texture of one colour.
    static std::shared_ptr<Texture> Solid(const Color& color);
    // By name, as content refers to textures: see ResourceLoader<Texture>.
    static std::shared_ptr<Texture> Load(std::string_view name);

    // Makes a named texture available to Load; the maker runs on the first load of the name.
    // The engine registers its own generated textures (particles, marks, terrain layers, ...).
    // The recipe names what the maker paints from besides its own code (a size or colour chosen
    // at run time, say): a kept picture is taken only for the same recipe, so a maker that can
    // paint more than one picture under a name must give each its own.
    using Maker = std::function<std::shared_ptr<Texture>()>;
    static void RegisterGenerated(std::string name, Maker maker, std::string recipe = {});
    // The generated textures not made yet. Loading is safe from any thread, so they can be made
    // ahead on workers; the makers must then touch nothing but their own picture.
    static std::vector<std::string> GeneratedNames();
    // Generated textures are taken from this cache when it holds them, and stored in it when
    // they are painted; with none (the default) every one is painted afresh.
    static void UseCache(std::shared_ptr<const TextureCache> cache);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    // Replaces the pixels (and the size); the GPU copy follows on the next draw.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Changes some of the pixels where they are, without a copy of the picture; the size stays
    // and the GPU copy follows on the next draw.
    void EditPixels(const std::function<void(std::span<std::uint8_t> rgba)>& edit);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    void SetFilter(TextureFilter f);
    void SetWrap(TextureWrap w);

    // Changes with every edit of the pixels or sampling settings.
    std::uint64_t revision() const { return revision_; }

private:
    friend class GpuTextures;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    std::uint64_t revision_ = 1;

    // The GPU copy, owned by the renderer that made it (identified by its generation).
    mutable unsigned gpuId_ = 0;
    mutable std::uint64_t gpuRevision_ = 0;
    mutable std::uint64_t gpuGeneration_ = 0;
};

// Textures by name: a generated one registered under the name, else the file
// assets/textures/NAME.png (or .jpg). Loaded once and shared.
template <>
struct ResourceLoader<Texture> {
    static std::shared_ptr<Texture> Load(std::string_view name);
    static std::string NameOf(const Texture& texture) { return texture.name(); }
};

}  // namespace engine
