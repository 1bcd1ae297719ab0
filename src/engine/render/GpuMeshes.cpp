/*
 * Makes, refreshes and deletes the vertex array and the two buffers behind a mesh, keeping their
 * ids in the mesh's own mutable fields. Bind checks two stamps: the generation tells whether the
 * ids belong to the running context, the revision whether the buffers match the CPU data. Release
 * deletes under the same generation check, since an old id could by now name another object.
 */
#include "engine/render/GpuMeshes.h"

#include "engine/render/GpuGeneration.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Mesh.h"
#include "engine/render/VertexAttributes.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

void GpuMeshes::Bind(const Mesh& mesh) {
    const bool current = mesh.gpuVao_ != 0 && mesh.gpuGeneration_ == GpuGeneration();
    if (!current) {
        GLuint ids[2] = {};
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, ids);
        mesh.gpuVao_ = vao;
        mesh.gpuVbo_ = ids[0];
        mesh.gpuIbo_ = ids[1];
        mesh.gpuGeneration_ = GpuGeneration();
        // Mesh revisions start at 1 and grow, so 0 differs from them and forces the upload below.
        mesh.gpuRevision_ = 0;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVbo_);
        // The vertex array records its element buffer, so it has to be bound before this line.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIbo_);
        SetVertexAttributes(sizeof(MeshVertex), {{0, 3, offsetof(MeshVertex, position)},
                                                 {1, 3, offsetof(MeshVertex, normal)},
                                                 {2, 4, offsetof(MeshVertex, color)},
                                                 {3, 2, offsetof(MeshVertex, uv)},
                                                 {4, 4, offsetof(MeshVertex, weights)},
                                                 {11, 1, offsetof(MeshVertex, ambient)}});
    } else {
        glBindVertexArray(mesh.gpuVao_);
        // The array may have been drawn with other indices (BindWithIndices).
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIbo_);
    }
    if (mesh.gpuRevision_ != mesh.revision_) {
        // The vertex array doesn't record the GL_ARRAY_BUFFER binding, so it is set again here.
        // The element buffer is already bound by either branch above.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices_.size() * sizeof(MeshVertex)),
                     mesh.vertices_.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices_.size() * sizeof(std::uint32_t)),
                     mesh.indices_.data(), GL_STATIC_DRAW);
        mesh.gpuRevision_ = mesh.revision_;
    }
}

void GpuMeshes::BindWithIndices(const Mesh& mesh, unsigned indexBuffer) {
    // Bind has to come first: it puts the mesh's own index buffer in place and may upload into it.
    Bind(mesh);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

void GpuMeshes::Release(const Mesh& mesh) {
    if (mesh.gpuVao_ != 0 && GpuTextures::contextLive() && mesh.gpuGeneration_ == GpuGeneration()) {
        const GLuint vao = mesh.gpuVao_;
        const GLuint buffers[2] = {mesh.gpuVbo_, mesh.gpuIbo_};
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(2, buffers);
    }
    // A zero array id makes a later Bind create everything afresh.
    mesh.gpuVao_ = mesh.gpuVbo_ = mesh.gpuIbo_ = 0;
}

}  // namespace engine
