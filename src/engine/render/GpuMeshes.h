#pragma once

namespace engine {

class Mesh;

// The GPU copies of meshes for the running GL context (see GpuTextures).
class GpuMeshes {
public:
    // Binds the mesh's vertex array, uploading it first when it is new or changed.
    static void Bind(const Mesh& mesh);
    static void Release(const Mesh& mesh);
};

}  // namespace engine
