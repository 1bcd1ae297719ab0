#include "engine/render/StaticGeometry.h"

#include "engine/core/Object.h"
#include "engine/math/Vectors.h"
#include "engine/render/GpuGeneration.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Opaque renderers only: transparent ones are drawn far to near, one by one.
bool Mergeable(const MeshRenderer& r) {
    const Mesh* mesh = r.mesh().get();
    return mesh && !mesh->indices().empty() && !r.transparent && r.color.a >= 1;
}

// A vertex of `mesh` placed as the lit shader would place it for the renderer's instance, so
// that drawn with no transform of its own it looks the same.
MeshVertex Placed(const MeshVertex& v, const Matrix4& model, const MeshRenderer& r) {
    const Vector3 s2(glm::dot(Vector3(model[0]), Vector3(model[0])), glm::dot(Vector3(model[1]), Vector3(model[1])),
                     glm::dot(Vector3(model[2]), Vector3(model[2])));
    MeshVertex out = v;
    out.position = Vector3(model * Vector4(v.position, 1));
    out.normal = glm::mat3(model) * (v.normal / glm::max(s2, Vector3(1e-8f)));
    out.color = {v.color.r * r.color.r, v.color.g * r.color.g, v.color.b * r.color.b, v.color.a * r.color.a};
    out.uv = v.uv * r.textureScale;
    if (r.textureSize > 0) {
        // Box mapping: each face takes the two axes across it, in metres of the object's size.
        const Vector3 p = v.position * glm::sqrt(s2) / r.textureSize, n = glm::abs(v.normal);
        out.uv = n.x > std::max(n.y, n.z) ? Vector2(p.z, p.y) : (n.y > n.z ? Vector2(p.x, p.z) : Vector2(p.x, p.y));
    }
    return out;
}

}  // namespace

StaticGeometry::Look StaticGeometry::LookOf(const MeshRenderer& r) {
    const Mesh* mesh = r.mesh().get();
    return {r.ModelMatrix(),        mesh,          mesh ? mesh->revision() : 0,
            r.texture.get(),        r.color,       {r.emission, r.textureScale.x, r.textureScale.y, r.textureSize},
            r.gameObject().layer(), r.transparent, r.castShadows};
}

void StaticGeometry::Update(const World& world) {
    if (&world != world_) {
        // Another world (a picture drawn aside): what was kept belongs to the one before.
        world_ = &world;
        tracks_.clear();
        groups_.clear();
    }
    loose_.clear();
    RenderList<MeshRenderer>::In(world, renderers_);
    Match();
    for (Track& track : tracks_) {
        Follow(track);
        if (track.group < 0) loose_.push_back(track.renderer);
    }
    // The groups' vertices go once uploaded (a battle's hold tens of megabytes, and the driver
    // keeps its own copy), so a new GL context has them merged again.
    if (gpuGeneration_ != GpuGeneration()) {
        gpuGeneration_ = GpuGeneration();
        for (StillGroup& g : groups_) g.dirty = true;
    }
    for (StillGroup& g : groups_) {
        if (g.dirty)
            Rebuild(g);
        else if (!g.mesh->vertices().empty() && g.mesh->Uploaded())
            g.mesh->ReleaseVertices();
    }
}

void StaticGeometry::Match() {
    // The list keeps its order: the renderers still enabled come in last frame's order, then
    // those enabled since. One missing from its place was disabled or destroyed (or disabled
    // and enabled again, and starts afresh at the end).
    std::size_t kept = 0;
    for (Track& track : tracks_) {
        const bool stays =
            kept < renderers_.size() && renderers_[kept] == track.renderer && renderers_[kept]->Life() == track.life;
        if (!stays) {
            if (track.group >= 0) Leave(track);
            continue;
        }
        if (&track != &tracks_[kept]) tracks_[kept] = std::move(track);
        ++kept;
    }
    tracks_.resize(kept);
    for (std::size_t i = kept; i < renderers_.size(); ++i) {
        Track& track = tracks_.emplace_back();
        track.renderer = renderers_[i];
        track.life = renderers_[i]->Life();
    }
}

void StaticGeometry::Follow(Track& track) {
    const MeshRenderer& r = *track.renderer;
    const Look look = LookOf(r);
    if (!(look == track.look)) {
        if (track.group >= 0) {
            Leave(track);
            track.restless = true;
        }
        track.look = look;
        track.stillFrames = 0;
    } else if (track.group < 0 && !track.restless && ++track.stillFrames >= kSettleFrames && Mergeable(r)) {
        Join(track);
    }
}

void StaticGeometry::Join(Track& track) {
    const MeshRenderer& r = *track.renderer;
    const Mesh& mesh = *r.mesh();
    const float emission = r.emission;
    const int layer = r.gameObject().layer();
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const StillGroup& g) {
        return g.texture.get() == r.texture.get() && g.layer == layer && g.emission == emission &&
               g.solid == mesh.solid();
    });
    if (it == groups_.end()) {
        StillGroup g;
        g.texture = r.texture;
        g.layer = layer;
        g.emission = emission;
        g.solid = mesh.solid();
        g.mesh = std::make_shared<Mesh>();
        groups_.push_back(std::move(g));
        it = groups_.end() - 1;
    }
    it->renderers.push_back(&r);
    it->dirty = true;
    track.group = static_cast<int>(it - groups_.begin());
}

void StaticGeometry::Leave(Track& track) {
    // The renderer may be gone: only its address is compared.
    StillGroup& g = groups_[static_cast<std::size_t>(track.group)];
    std::erase(g.renderers, track.renderer);
    g.dirty = true;
    track.group = -1;
    track.stillFrames = 0;
}

void StaticGeometry::Rebuild(StillGroup& g) const {
    // Sized once: a group holds megabytes, and growing by doubling held the old and the new
    // storage at once, which set the battle's peak of memory.
    std::size_t vertexCount = 0, indexCount = 0, castCount = 0;
    const auto count = [&](const Mesh& level) {
        const Mesh& depth = level.depthMesh();
        vertexCount += level.vertices().size() + (&depth == &level ? 0 : depth.vertices().size());
        indexCount += level.indices().size();
        castCount += depth.positionIndices().size();
    };
    for (const MeshRenderer* r : g.renderers) {
        count(*r->mesh());
        for (const MeshLevel& l : r->mesh()->coarserLevels()) count(*l.mesh);
    }
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);
    g.castIndices.clear();
    g.castIndices.reserve(castCount);
    g.members.clear();
    g.levels.clear();
    for (const MeshRenderer* r : g.renderers) {
        const Mesh& full = *r->mesh();
        const Matrix4& model = r->ModelMatrix();
        StillMember m;
        m.centre = Vector3(model * Vector4(full.boundsCenter(), 1));
        m.radius = full.boundsRadius() * MaxScale(model);
        m.castsShadow = r->castShadows && r->emission < 0.5f;
        m.firstLevel = g.levels.size();
        const auto place = [&](const Mesh& mesh) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (const MeshVertex& v : mesh.vertices()) vertices.push_back(Placed(v, model, *r));
            return base;
        };
        auto add = [&](const Mesh& level, float belowPixels) {
            const std::uint32_t base = place(level);
            const Mesh& depth = level.depthMesh();
            const std::uint32_t depthBase = &depth == &level ? base : place(depth);
            g.levels.push_back({belowPixels, static_cast<std::uint32_t>(indices.size()),
                                static_cast<std::uint32_t>(level.indices().size()),
                                static_cast<std::uint32_t>(g.castIndices.size()),
                                static_cast<std::uint32_t>(depth.indices().size())});
            for (std::uint32_t i : level.indices()) indices.push_back(base + i);
            for (std::uint32_t i : depth.positionIndices()) g.castIndices.push_back(depthBase + i);
        };
        add(full, 0);
        for (const MeshLevel& l : full.coarserLevels()) add(*l.mesh, l.belowPixels);
        m.levelCount = g.levels.size() - m.firstLevel;
        g.members.push_back(m);
    }
    g.mesh->Set(std::move(vertices), std::move(indices));
    g.mesh->SetSolid(g.solid);
    g.dirty = false;
}

}  // namespace engine
