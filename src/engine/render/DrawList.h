#pragma once

// What one camera draws in a frame, gathered from the scene without touching the GPU: the
// opaque meshes grouped into instanced batches, transparent meshes and particle systems far
// to near, terrains, decals and tracers. Only enabled renderers on active objects whose
// layer the camera's culling mask holds, and (for meshes) inside the view, are taken.

#include "engine/math/Types.h"
#include "engine/render/SunShadow.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Decal;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class StaticGeometry;
struct StillLevel;
class TerrainRenderer;
class Texture;
class TracerRenderer;
class World;

// Per-instance data of a mesh draw.
struct MeshInstance {
    Matrix4 model{1};
    Color color;
    Vector4 params{0, 1, 1, 0};  // emission, texture scale u, v, metres a repeat covers (0: mesh coordinates)
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;  // none: plain colour
    std::vector<MeshInstance> instances;
};

// Members of a group of merged still meshes, drawn by their indices into the group's mesh.
struct MergedDraw {
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;
    float emission = 0;
    bool solid = false;
    std::size_t firstIndex = 0, indexCount = 0;  // into the list's merged indices
};

struct TransparentMesh {
    float distance = 0;
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;
    MeshInstance instance;
};

// The six planes of a view volume (inward normals in xyz, offset in w).
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    bool Intersects(const Vector3& centre, float radius) const;
    bool IntersectsBox(const Vector3& min, const Vector3& max) const;
    // Whether a sphere moved along `sweep` from `centre` touches the volume anywhere on its way.
    bool IntersectsSweep(const Vector3& centre, float radius, const Vector3& sweep) const;

private:
    std::array<Vector4, 6> planes_;
};

class DrawList {
public:
    // Refills the list for a camera drawing `viewSize` pixels (reusing its storage from frame
    // to frame). Meshes further than `drawDistance` are left out, large ones only further still,
    // as they are missed sooner; meshes small on screen are drawn by their coarser levels.
    // With `still`, its merged members are taken by the same rules, and its loose renderers alone
    // one by one.
    void Collect(const World& world, const Camera& camera, Vector2 viewSize,
                 float drawDistance = std::numeric_limits<float>::infinity(), const StaticGeometry* still = nullptr);

    // Refills only the opaque groups, by mesh alone, with what casts a shadow into the sun's
    // map `fit` on the layers of `cullingMask`, where the shadow can fall inside `receivers` (what
    // a camera sees of the map): neither transparent nor glowing meshes, nor those that cast no
    // shadows or are narrower than a texel, which would cast none. Each is taken by its depth
    // mesh (see Mesh::depthMesh).
    void CollectCasters(const World& world, const ShadowFit& fit, const Frustum& receivers, std::uint32_t cullingMask,
                        const StaticGeometry* still = nullptr);

    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    const std::vector<MergedDraw>& merged() const { return merged_; }
    const std::vector<std::uint32_t>& mergedIndices() const { return mergedIndices_; }
    const std::vector<TransparentMesh>& transparent() const { return transparent_; }
    const std::vector<const TerrainRenderer*>& terrains() const { return terrains_; }
    const std::vector<const Decal*>& decals() const { return decals_; }
    const std::vector<const ParticleSystem*>& particles() const { return particles_; }
    const std::vector<const TracerRenderer*>& tracers() const { return tracers_; }
    std::size_t opaqueInstanceCount() const;

private:
    void Clear();
    void AddOpaque(const Mesh* mesh, const Texture* texture, const MeshInstance& instance);
    // Drops the groups that stayed empty this frame.
    void PruneOpaque();
    // The renderers to take one by one: the loose ones of `still`, or all of the world's.
    const std::vector<const MeshRenderer*>& Singles(const World& world, const StaticGeometry* still);
    // Appends the members of `still` that `take` keeps (a level of detail for each, or none), near to far from `eye`;
    // `casting`: by the indices that share each position, for the shadow map.
    template <typename Take>
    void AddMerged(const StaticGeometry& still, const Vector3& eye, bool casting, Take&& take);

    std::vector<MeshBatch> opaque_;
    std::vector<MergedDraw> merged_;
    std::vector<std::uint32_t> mergedIndices_;
    std::vector<std::pair<float, const StillLevel*>> mergedOrder_;
    std::vector<const MeshRenderer*> singles_;
    std::map<std::pair<const Mesh*, const Texture*>, std::size_t> batchIndex_;
    std::vector<TransparentMesh> transparent_;
    std::vector<const TerrainRenderer*> terrains_;
    std::vector<const Decal*> decals_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<const TracerRenderer*> tracers_;
};

}  // namespace engine
