#pragma once

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a built mesh is kept: first beside the content it came from, and in the data folder
// when the content folder cannot be written (an installed, read-only game).
//   a scene:   <content>/scenes/<scene>.navmesh, else <data>/navmesh/scenes/<scene>.navmesh
//   the mesh of another agent type N: <scene>.agentN.navmesh in the same folders
struct NavMeshCacheLocation {
    std::filesystem::path primary;
    std::filesystem::path fallback;

    static NavMeshCacheLocation ForScene(const std::filesystem::path& contentRoot,
                                         const std::filesystem::path& dataFolder, const std::string& scene,
                                         int agentTypeID = 0);
    static constexpr std::string_view kExtension = ".navmesh";
    // A cache file, which lives among the scenes it was built from but is not content.
    static bool IsCacheFile(const std::filesystem::path& file) { return file.extension() == kExtension; }
};

// The navigation mesh cache. A file is used only when its key matches the hash of the input
// geometry, the settings, this format's version and Detour's data version; anything else is
// rebuilt and written again, and a damaged file is never trusted.
//
// File format (little-endian):
//   offset  size  field
//        0     8  magic "TFNAVMSH"
//        8     4  u32 format version (kFormatVersion)
//       12     8  u64 key
//       20    12  f32 x 3 tile grid origin
//       32     4  f32 tile width
//       36     4  f32 tile depth
//       40     4  i32 most tiles
//       44     4  i32 most polygons per tile
//       48     4  u32 tile count N
//       52        N x (u32 size, then that many bytes: a Detour tile as dtCreateNavMeshData makes it)
//   end - 8    8  u64 FNV-1a 64 checksum of every byte before it
// Files are written through io::ReplaceFile, so a crash never leaves half a file.
class NavMeshCache {
public:
    static constexpr std::uint32_t kFormatVersion = 1;

    static std::uint64_t Key(const NavGeometry& geometry, const NavMeshSettings& settings);

    enum class ReadStatus { Ok, Missing, OutOfDate, Damaged };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::optional<NavMeshData> data;
        std::string reason;  // for OutOfDate and Damaged
    };
    static ReadResult Read(const std::filesystem::path& file, std::uint64_t key);
    static bool Write(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& data,
                      std::string* error = nullptr);

    struct LoadResult {
        std::unique_ptr<NavMesh> mesh;  // none when the build failed
        std::uint64_t key = 0;
        bool built = false;          // false: read from a cache file
        std::filesystem::path file;  // the cache file used or written, if any
        std::string error;
    };
    // The mesh from the cache when it is current, else built, then saved there. Without a
    // location nothing is read or written. Logs what it did.
    static LoadResult LoadOrBuild(const NavMeshCacheLocation* location, const NavGeometry& geometry,
                                  const NavMeshSettings& settings);
};

}  // namespace engine
