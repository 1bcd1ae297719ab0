#pragma once

namespace engine {

class Mesh;

// The GPU copies of meshes for the running GL context (see GpuTextures).
class GpuMeshes {
public:
    // Binds the mesh's vertex array, uploading it first when it is new or changed.
    static void Bind(const Mesh& mesh);
    // Binds the mesh's vertices with the caller's index buffer instead of the mesh's own, for
    // meshes drawn a part at a time (terrains by level of detail).
    static void BindWithIndices(const Mesh& mesh, unsigned indexBuffer);
    static void Release(const Mesh& mesh);
};

}  // namespace engine
