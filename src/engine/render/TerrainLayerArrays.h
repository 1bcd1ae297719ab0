#pragma once

// A terrain's layer textures as one array texture, so that a shader can pick a pixel's layers
// by number and look up only those it needs. Kept per set of textures: made on first use, made
// again when a texture's pixels change or the GL context is new, and forgotten when its
// textures are gone. Layers of different sizes are scaled to the first one's; a missing
// texture is plain white. Needs a current GL context.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

class TerrainLayerArrays {
public:
    static constexpr std::size_t kLayers = 4;

    TerrainLayerArrays() = default;
    ~TerrainLayerArrays();
    TerrainLayerArrays(const TerrainLayerArrays&) = delete;
    TerrainLayerArrays& operator=(const TerrainLayerArrays&) = delete;

    // Binds the array of these textures (none where a layer has no texture) to a texture unit.
    void Bind(const std::array<std::shared_ptr<Texture>, kLayers>& layers, int unit);

private:
    struct Entry {
        std::array<std::weak_ptr<Texture>, kLayers> textures;
        std::array<std::uint64_t, kLayers> revisions{};
        std::uint64_t generation = 0;
        unsigned id = 0;
    };
    static bool Gone(const Entry& entry);
    static bool Holds(const Entry& entry, const std::array<std::shared_ptr<Texture>, kLayers>& layers);
    void Fill(Entry& entry, const std::array<std::shared_ptr<Texture>, kLayers>& layers);
    void Release(Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace engine
