#pragma once

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSettings.h"

#include <optional>
#include <string>

namespace engine {

struct NavMeshBuildResult {
    std::optional<NavMeshData> data;  // none when the build failed
    std::string error;                // why it failed
    int polygons = 0;
    double milliseconds = 0;
};

// Builds a tiled Detour navigation mesh from triangle geometry with Recast. Tiles are built
// independently on several threads and assembled in tile order, so the same input always
// gives the same bytes whatever the thread count.
class NavMeshBuilder {
public:
    // threads: 0 uses the machine's cores (at most 8).
    static NavMeshBuildResult Build(const NavGeometry& geometry, const NavMeshSettings& settings, int threads = 0);
};

}  // namespace engine
