#pragma once

// The meshes of a world that stand still (walls, houses, props), merged into a few vertex
// buffers in world space, one per texture, layer, glow and kind of surface, so that a frame
// neither works out nor uploads an instance for each of them: a view picks the indices of the
// members it sees. A renderer joins once it has stayed unchanged for a while and leaves as
// soon as it moves, changes, is disabled or is destroyed; everything else is drawn as before.
// One that left by moving or changing is drawn one by one from then on: what moved once is
// likely to move again, and every join and leave rebuilds its group.

#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class MeshRenderer;
class Texture;
class World;
struct LifeToken;

// A renderer in a merged group: its bounds in the world and, finest first, the index ranges of
// its levels of detail in the group's mesh.
struct StillMember {
    Vector3 centre{0, 0, 0};
    float radius = 0;
    bool castsShadow = false;
    std::size_t firstLevel = 0, levelCount = 0;
};

struct StillLevel {
    float belowPixels = 0;  // drawn while the member spans fewer pixels of radius (0 for the finest)
    std::uint32_t firstIndex = 0, indexCount = 0;
    // Into the group's castIndices: the level's depth mesh, for the shadow map.
    std::uint32_t castFirst = 0, castCount = 0;
};

struct StillGroup {
    std::shared_ptr<Texture> texture;
    int layer = 0;
    float emission = 0;
    bool solid = false;  // every member a closed surface
    std::shared_ptr<Mesh> mesh;
    // What the shadow map draws of the members' levels: their depth meshes, with each corner
    // folded into the first one at its position (see Mesh::positionIndices).
    std::vector<std::uint32_t> castIndices;
    std::vector<const MeshRenderer*> renderers;
    std::vector<StillMember> members;
    std::vector<StillLevel> levels;
    bool dirty = false;
};

class StaticGeometry {
public:
    // Frames a renderer stays unchanged before it joins a group.
    static constexpr int kSettleFrames = 60;

    // Once a frame: brings the groups up to date with the world's enabled mesh renderers.
    void Update(const World& world);

    const std::vector<StillGroup>& groups() const { return groups_; }
    // This frame's renderers that are in no group, in the order they were enabled.
    const std::vector<const MeshRenderer*>& loose() const { return loose_; }

private:
    // What a renderer draws: it stays in its group while all of it is unchanged.
    struct Look {
        Matrix4 model{0};
        const Mesh* mesh = nullptr;
        std::uint64_t meshRevision = 0;  // meshes edited in place keep their address
        const Texture* texture = nullptr;
        Color color;
        Vector4 params{0, 0, 0, 0};
        int layer = -1;
        bool transparent = false, castShadows = false;
        bool operator==(const Look&) const = default;
    };
    struct Track {
        const MeshRenderer* renderer = nullptr;
        std::shared_ptr<LifeToken> life;  // held, so that a renderer made where one was is told apart
        Look look;
        int stillFrames = 0;
        int group = -1;
        bool restless = false;  // left a group by moving or changing
    };

    static Look LookOf(const MeshRenderer& r);
    // Keeps the tracks of the renderers still enabled, in the order of `renderers_`.
    void Match();
    // Follows a renderer's changes for a frame: it joins, stays in or leaves its group.
    void Follow(Track& track);
    void Join(Track& track);
    void Leave(Track& track);
    void Rebuild(StillGroup& group) const;

    const World* world_ = nullptr;
    std::uint64_t gpuGeneration_ = 0;  // of the GL context the groups were last uploaded to
    // One for each of last frame's renderers, in their order.
    std::vector<Track> tracks_;
    std::vector<StillGroup> groups_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<const MeshRenderer*> loose_;
};

}  // namespace engine
