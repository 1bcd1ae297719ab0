#include "engine/render/Mesh.h"

#include "engine/render/GpuMeshes.h"

#include <algorithm>

namespace engine {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices, std::string name)
    : name_(std::move(name)) {
    Set(std::move(vertices), std::move(indices));
}

Mesh::~Mesh() { GpuMeshes::Release(*this); }

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    VerticesChanged();
}

void Mesh::VerticesChanged() {
    Vector3 lo(0), hi(0);
    if (!vertices_.empty()) lo = hi = vertices_.front().position;
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsRadius_ = 0;
    for (const auto& v : vertices_) boundsRadius_ = std::max(boundsRadius_, glm::length(v.position - boundsCenter_));
    ++revision_;
}

const Mesh& Mesh::LevelFor(float radiusPixels) const {
    const Mesh* level = this;
    for (const MeshLevel& l : coarser_) {
        if (radiusPixels >= l.belowPixels) break;
        level = l.mesh.get();
    }
    return *level;
}

}  // namespace engine
