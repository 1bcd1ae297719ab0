/*
 * Holds a mesh's CPU data and derives from it the bounds, the position-only indices and the choice
 * of coarser level. Every change of vertices has to end in VerticesChanged, which Set calls
 * itself: it renews the bounds and raises the revision. The GPU copy and the position indices each
 * remember the revision they were made from and are renewed when next asked for.
 */
#include "engine/render/Mesh.h"

#include "engine/render/GpuGeneration.h"
#include "engine/render/GpuMeshes.h"

#include <algorithm>
#include <numeric>
#include <tuple>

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
    // Starting from a real vertex keeps the origin out of the box. An empty mesh gets centre and
    // radius 0.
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

bool Mesh::Uploaded() const {
    return gpuVao_ != 0 && gpuGeneration_ == GpuGeneration() && gpuRevision_ == revision_;
}

// Swapping with an empty vector frees the memory, which clear() would keep. The revision stays, so
// the next Bind doesn't upload the empty list.
void Mesh::ReleaseVertices() { std::vector<MeshVertex>().swap(vertices_); }

const std::vector<std::uint32_t>& Mesh::positionIndices() const {
    // A new revision needs the vertices here, so the first call for it has to come before
    // ReleaseVertices.
    if (positionRevision_ == revision_) return positionIndices_;
    // Corners sorted by position, then by number: each run of one position starts with its first.
    std::vector<std::uint32_t> order(vertices_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Vector3 &p = vertices_[a].position, &q = vertices_[b].position;
        return std::tie(p.x, p.y, p.z, a) < std::tie(q.x, q.y, q.z, b);
    });
    // For corners at A, B, A with A sorting before B, the order is 0, 2, 1 and first becomes 0, 1,
    // 0, so indices 0, 1, 2 turn into 0, 1, 0.
    std::vector<std::uint32_t> first(vertices_.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        first[order[k]] =
            k > 0 && vertices_[order[k]].position == vertices_[order[k - 1]].position ? first[order[k - 1]] : order[k];
    positionIndices_.resize(indices_.size());
    std::transform(indices_.begin(), indices_.end(), positionIndices_.begin(),
                   [&](std::uint32_t i) { return first[i]; });
    positionRevision_ = revision_;
    return positionIndices_;
}

const Mesh& Mesh::LevelFor(float radiusPixels) const {
    const Mesh* level = this;
    // Stopping at the first level that doesn't fit relies on falling sizes: with levels below 60
    // and 30 pixels, 60 gives this mesh, 40 the first level and 20 the second.
    for (const MeshLevel& l : coarser_) {
        if (radiusPixels >= l.belowPixels) break;
        level = l.mesh.get();
    }
    return *level;
}

}  // namespace engine
