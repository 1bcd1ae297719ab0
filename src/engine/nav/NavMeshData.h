#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A built navigation mesh as Detour reads it: the tiled layout and one data blob per
// non-empty tile (as made by dtCreateNavMeshData). What the cache stores.
struct NavMeshData {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileHeight = 0;
    int maxTiles = 0;
    int maxPolys = 0;  // per tile
    std::vector<std::vector<std::uint8_t>> tiles;
};

}  // namespace engine
