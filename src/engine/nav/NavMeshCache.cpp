/*
 * Keeps built navigation meshes on disk and decides when one can be reused. A 64-bit hash of the
 * build's input is the key: LoadOrBuild computes it, tries the primary and then the fallback file,
 * and builds only if neither yields a mesh. A fresh build is saved to the first of the two places
 * that accepts it. Write and Read must handle the same fields in the same order, since the format
 * has no field tags; a change to the layout needs a new kFormatVersion.
 */
#include "engine/nav/NavMeshCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileReplace.h"
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace engine {

// Writer and Reader copy values as they lie in memory, without swapping bytes.
static_assert(std::endian::native == std::endian::little, "the cache format is little-endian");

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'T', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Sum of the fixed fields up to the tile count: 8 + 4 + 8 + 12 + 4 + 4 + 4 + 4 + 4.
constexpr std::size_t kHeaderSize = 52;
constexpr std::size_t kChecksumSize = 8;
// Checked before the buffer is allocated, so an absurd file size does not become an absurd
// allocation.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

// FNV-1a: each byte is xored in before the multiply, so the result depends on byte order. It
// serves both the key and the file checksum.
class Fnv64 {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    template <typename T>
    void Value(const T& v) {
        // Hashes the object's raw bytes, so pass only types without padding, whose contents would
        // be arbitrary.
        Bytes(&v, sizeof(v));
    }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Appends raw bytes with no alignment gaps. Arrays are taken by reference, so the magic adds 8
// bytes and the origin 12.
class Writer {
public:
    template <typename T>
    void Value(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    std::vector<std::uint8_t> bytes;
};

// Reads forward through a buffer it does not own, up to an end that leaves out the checksum. A
// failed read moves nothing, so pos_ stays at or below end_.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    template <typename T>
    bool Value(T& v) {
        // Compares with what is left instead of adding to pos_, so a huge size cannot wrap around.
        if (end_ - pos_ < sizeof(T)) return false;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool Bytes(std::vector<std::uint8_t>& out, std::size_t size) {
        if (end_ - pos_ < size) return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + size));
        pos_ += size;
        return true;
    }
    bool AtEnd() const { return pos_ == end_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

std::uint64_t Checksum(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    Fnv64 h;
    h.Bytes(bytes.data(), size);
    return h.hash();
}

}  // namespace

NavMeshCacheLocation NavMeshCacheLocation::ForScene(const fs::path& contentRoot, const fs::path& dataFolder,
                                                    const std::string& scene, int agentTypeID) {
    const std::string type = agentTypeID == 0 ? "" : ".agent" + std::to_string(agentTypeID);
    const fs::path relative = fs::path("scenes") / (scene + type + std::string(kExtension));
    return {contentRoot / relative, dataFolder / "navmesh" / relative};
}

// Covers the input that shapes the mesh. A new build setting must be added here, or files made
// with its old value would still count as current. Floats are hashed by their bits, so even the
// smallest change gives another key.
std::uint64_t NavMeshCache::Key(const NavGeometry& geometry, const NavMeshSettings& s) {
    Fnv64 h;
    h.Value(kFormatVersion);
    h.Value(DT_NAVMESH_VERSION);
    for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                    s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        h.Value(v);
    for (int v : {s.regionMinSize, s.regionMergeSize, s.tileSize}) h.Value(v);
    // Counts go in ahead of the arrays so that elements moving from one list to the next do not
    // produce the same byte stream.
    h.Value(geometry.vertices.size());
    h.Bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vector3));
    h.Value(geometry.indices.size());
    h.Bytes(geometry.indices.data(), geometry.indices.size() * sizeof(std::uint32_t));
    h.Bytes(geometry.areas.data(), geometry.areas.size() * sizeof(NavArea));
    h.Value(geometry.volumes.size());
    for (const NavVolume& v : geometry.volumes) {
        h.Value(v.footprint.size());
        h.Bytes(v.footprint.data(), v.footprint.size() * sizeof(Vector2));
        h.Value(v.minY);
        h.Value(v.maxY);
    }
    return h.hash();
}

// Checks run from cheap to costly, and data is filled only when all of them pass. A file that does
// not exist keeps the default status, Missing.
NavMeshCache::ReadResult NavMeshCache::Read(const fs::path& file, std::uint64_t key) {
    ReadResult r;
    std::error_code ec;
    if (!fs::exists(file, ec)) return r;
    const auto damaged = [&r](std::string why) {
        r.status = ReadStatus::Damaged;
        r.reason = std::move(why);
        r.data.reset();
        return r;
    };
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return damaged("it cannot be read: " + ec.message());
    if (size > kMaxFileSize) return damaged("it is too large");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return damaged("it cannot be read");
    // At least 60 bytes are guaranteed from here on, which is why the results of the fixed header
    // reads below are not checked.
    if (bytes.size() < kHeaderSize + kChecksumSize) return damaged("it is truncated");
    if (std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return damaged("it is not a navigation mesh file");

    const std::size_t body = bytes.size() - kChecksumSize;
    Reader header(bytes, body);
    char magic[8];
    std::uint32_t version = 0;
    std::uint64_t fileKey = 0;
    header.Value(magic);
    header.Value(version);
    // Tested before the checksum, because another version may lay out everything after this field
    // differently. Such a file is out of date, not damaged.
    if (version != kFormatVersion) {
        r.status = ReadStatus::OutOfDate;
        r.reason = "it has format version " + std::to_string(version);
        return r;
    }
    std::uint64_t stored = 0;
    // Copied with memcpy because tile sizes vary and the checksum may sit at an unaligned offset.
    std::memcpy(&stored, bytes.data() + body, sizeof(stored));
    // Comes before the key test, so a key with flipped bits is reported as damage and not as
    // changed geometry.
    if (stored != Checksum(bytes, body)) return damaged("its checksum does not match");
    header.Value(fileKey);
    if (fileKey != key) {
        r.status = ReadStatus::OutOfDate;
        r.reason = "the geometry or settings changed";
        return r;
    }

    NavMeshData data;
    std::uint32_t tiles = 0;
    header.Value(data.origin);
    header.Value(data.tileWidth);
    header.Value(data.tileHeight);
    header.Value(data.maxTiles);
    header.Value(data.maxPolys);
    header.Value(tiles);
    // Limits the count before it sizes the vector below.
    if (data.maxTiles <= 0 || tiles > static_cast<std::uint32_t>(data.maxTiles))
        return damaged("its tile count is wrong");
    data.tiles.resize(tiles);
    for (auto& tile : data.tiles) {
        std::uint32_t tileSize = 0;
        // Each size is checked against the bytes left before the tile is copied.
        if (!header.Value(tileSize) || !header.Bytes(tile, tileSize)) return damaged("a tile is truncated");
    }
    // The tiles must end exactly where the checksum begins.
    if (!header.AtEnd()) return damaged("it has trailing bytes");
    r.status = ReadStatus::Ok;
    r.data = std::move(data);
    return r;
}

// Builds the whole file in memory and then replaces the target in one step. Returns false when
// that fails.
bool NavMeshCache::Write(const fs::path& file, std::uint64_t key, const NavMeshData& data, std::string* error) {
    Writer w;
    w.Value(kMagic);
    w.Value(kFormatVersion);
    w.Value(key);
    w.Value(data.origin);
    w.Value(data.tileWidth);
    w.Value(data.tileHeight);
    w.Value(data.maxTiles);
    w.Value(data.maxPolys);
    w.Value(static_cast<std::uint32_t>(data.tiles.size()));
    for (const auto& tile : data.tiles) {
        w.Value(static_cast<std::uint32_t>(tile.size()));
        w.bytes.insert(w.bytes.end(), tile.begin(), tile.end());
    }
    // The argument is evaluated before anything is appended, so the checksum covers all earlier
    // bytes but not itself.
    w.Value(Checksum(w.bytes, w.bytes.size()));

    // Runs at once (parallel tests, two copies of the game) may write the same cache: each writes a
    // temporary file of its own, and a reader sees the old file or a whole new one.
    return io::ReplaceFile(file, std::string_view(reinterpret_cast<const char*>(w.bytes.data()), w.bytes.size()),
                           error);
}

// A null mesh in the result means the build failed; trouble with the cache files only costs a
// rebuild or leaves the mesh unsaved.
NavMeshCache::LoadResult NavMeshCache::LoadOrBuild(const NavMeshCacheLocation* location, const NavGeometry& geometry,
                                                   const NavMeshSettings& settings) {
    LoadResult result;
    result.key = Key(geometry, settings);
    if (location) {
        for (const fs::path& file : {location->primary, location->fallback}) {
            ReadResult read = Read(file, result.key);
            if (read.status == ReadStatus::Ok) {
                std::string error;
                // A file can pass every check in Read and still be refused here; the loop then
                // goes on to the next location.
                result.mesh = NavMesh::Create(*read.data, &error);
                if (result.mesh) {
                    result.file = file;
                    Log::Infof("Navigation mesh loaded from {}", file.string());
                    return result;
                }
                Log::Warningf("Navigation mesh cache {} is damaged ({}); rebuilding", file.string(), error);
            } else if (read.status == ReadStatus::Damaged) {
                Log::Warningf("Navigation mesh cache {} is damaged ({}); rebuilding", file.string(), read.reason);
            } else if (read.status == ReadStatus::OutOfDate) {
                Log::Infof("Navigation mesh cache {} is out of date ({}); rebuilding", file.string(), read.reason);
            }
        }
    }

    NavMeshBuildResult build = NavMeshBuilder::Build(geometry, settings);
    if (!build.data) {
        result.error = build.error;
        Log::Errorf("Navigation mesh build failed: {}", build.error);
        return result;
    }
    std::string error;
    result.mesh = NavMesh::Create(*build.data, &error);
    if (!result.mesh) {
        result.error = error;
        Log::Errorf("Navigation mesh build failed: {}", error);
        return result;
    }
    // Set before saving, so a mesh that could not be written still counts as built.
    result.built = true;
    Log::Infof("Navigation mesh built: {} tiles, {} polygons in {:.0f} ms", result.mesh->tileCount(),
               result.mesh->polygonCount(), build.milliseconds);
    if (!location) return result;

    if (Write(location->primary, result.key, *build.data, &error)) {
        result.file = location->primary;
        return result;
    }
    Log::Warningf("Navigation mesh cache {} cannot be written ({}); using {}", location->primary.string(), error,
                  location->fallback.string());
    // If this fails too, result.file stays empty and the mesh is returned all the same, to be
    // built again next time.
    if (Write(location->fallback, result.key, *build.data, &error)) {
        result.file = location->fallback;
    } else {
        Log::Warningf("Navigation mesh cache {} cannot be written ({}); the mesh is not cached",
                      location->fallback.string(), error);
    }
    return result;
}

}  // namespace engine
