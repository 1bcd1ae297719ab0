#pragma once

// Triangle meshes kept on the CPU; the GPU copy is made lazily like a texture's.

#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Color color{1, 1, 1, 1};
    Vector2 uv{0, 0};
    // Terrain splat weights of up to four layers; unused elsewhere.
    Vector4 weights{1, 0, 0, 0};
    // The share of ambient light that reaches the vertex: less in inside corners (baked when
    // the mesh is built, see AmbientOcclusion).
    float ambient = 1;
};

class Mesh;

// A coarser stand-in for a mesh, drawn while the mesh's bounding sphere covers fewer than
// `belowPixels` pixels of radius (on screen, or texels of a shadow map).
struct MeshLevel {
    float belowPixels = 0;
    std::shared_ptr<const Mesh> mesh;
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // For meshes that move every frame: change the vertices in place, then tell the mesh.
    std::vector<MeshVertex>& EditVertices() { return vertices_; }
    void VerticesChanged();

    // Whether the running GL context holds this revision of the mesh.
    bool Uploaded() const;
    // Lets the CPU copy of the vertices go once it is uploaded, for a mesh whose owner sets it
    // again whenever a new GL context needs it: vertices() reads empty from then on, and the
    // bounds, the indices and the GPU copy stay.
    void ReleaseVertices();

    const std::string& name() const { return name_; }
    // The sphere around all vertices (centre of the bounding box).
    const Vector3& boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }
    std::uint64_t revision() const { return revision_; }

    // The indices with every corner folded into the first one at the same position: a pass
    // that reads positions alone (the shadow map's) shades each corner once, where the mesh
    // itself repeats it for each normal or texture coordinate. Worked out when first asked for.
    const std::vector<std::uint32_t>& positionIndices() const;

    // The same surface in fewer triangles for passes that draw depth alone (the shadow map's):
    // a mesh cut finer only for its colours; this mesh when it has none.
    void SetDepthStandIn(std::shared_ptr<const Mesh> mesh) { depthStandIn_ = std::move(mesh); }
    const Mesh& depthMesh() const { return depthStandIn_ ? *depthStandIn_ : *this; }

    // A closed surface: from any side its front faces hide its back faces.
    bool solid() const { return solid_; }
    void SetSolid(bool solid) { solid_ = solid; }

    // Coarser stand-ins, finest first (each with a smaller size than the one before). One
    // without triangles draws nothing: what is too small to see at that size.
    void SetCoarserLevels(std::vector<MeshLevel> levels) { coarser_ = std::move(levels); }
    const std::vector<MeshLevel>& coarserLevels() const { return coarser_; }
    // The coarsest stand-in fit for a bounding sphere of `radiusPixels`: this mesh when none is.
    const Mesh& LevelFor(float radiusPixels) const;

private:
    friend class GpuMeshes;

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::string name_;
    Vector3 boundsCenter_{0, 0, 0};
    float boundsRadius_ = 0;
    std::uint64_t revision_ = 1;
    std::vector<MeshLevel> coarser_;
    std::shared_ptr<const Mesh> depthStandIn_;
    bool solid_ = false;
    mutable std::vector<std::uint32_t> positionIndices_;
    mutable std::uint64_t positionRevision_ = 0;

    mutable unsigned gpuVao_ = 0, gpuVbo_ = 0, gpuIbo_ = 0;
    mutable std::uint64_t gpuRevision_ = 0;
    mutable std::uint64_t gpuGeneration_ = 0;
};

}  // namespace engine
