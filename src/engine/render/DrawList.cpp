/*
 * Decides what one view draws, either a camera's picture or the sun's shadow map, and in which
 * order. Each collecting call first clears the lists and then culls by layer, view volume and size
 * or distance. Single meshes are grouped into instance batches by mesh and texture, while still
 * geometry becomes runs of indices copied into one shared array. The lists are filled with bare
 * pointers to meshes, textures and components, so they serve only while the world they came from
 * stays unchanged.
 */
#include "engine/render/DrawList.h"

#include "engine/core/Object.h"
#include "engine/math/Vectors.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticGeometry.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TracerRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

// Matrices are stored by column, so m[c][r] is column c, row r. Near as row 3 plus row 2 holds for
// clip depth from -1 to 1, which is what Camera::ProjectionMatrix produces.
Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix combined (Gribb and Hartmann): left, right, bottom, top, near, far.
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Unit normals make the plane equation a distance in world units, which the sphere tests
    // compare directly with a radius.
    for (auto& p : planes_) p /= glm::length(Vector3(p));
}

// Inside is the positive side, so a sphere is rejected only when it lies wholly beyond one plane.
// One near a corner of the volume may pass although it is outside, which costs a draw but loses
// nothing visible.
bool Frustum::Intersects(const Vector3& centre, float radius) const {
    for (const auto& p : planes_)
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    return true;
}

bool Frustum::IntersectsBox(const Vector3& min, const Vector3& max) const {
    for (const auto& p : planes_) {
        // The corner furthest along the plane's inward normal.
        const Vector3 corner(p.x > 0 ? max.x : min.x, p.y > 0 ? max.y : min.y, p.z > 0 ? max.z : min.z);
        // If even this corner is behind the plane, the whole box is.
        if (glm::dot(Vector3(p), corner) + p.w < 0) return false;
    }
    return true;
}

// With a radius of 1, plane distances of -5 at the start and 3 at the end keep the sphere, as it
// crosses into the volume; -5 and -2 reject it.
bool Frustum::IntersectsSweep(const Vector3& centre, float radius, const Vector3& sweep) const {
    // Outside a plane only when both ends of the way are.
    for (const auto& p : planes_) {
        const float from = glm::dot(Vector3(p), centre) + p.w, to = from + glm::dot(Vector3(p), sweep);
        if (std::max(from, to) < -radius) return false;
    }
    return true;
}

namespace {
template <typename T>
bool Visible(const T* c, const Camera& camera) {
    return camera.Sees(c->gameObject().layer());
}

// Metres of draw distance a mesh gains per metre of its radius: a house is missed far sooner
// than a crate.
constexpr float kReachPerRadius = 8;
// Shadow casters of a smaller radius, in texels of the sun's map, are under a texel across: they
// would darken no texel whole.
constexpr float kSmallestCasterTexels = 0.5f;

}  // namespace

// The opaque groups stay, emptied, so their instance storage is reused and the positions in
// batchIndex_ remain right. PruneOpaque must follow the adding to drop groups that got nothing.
void DrawList::Clear() {
    for (auto& b : opaque_) b.instances.clear();
    merged_.clear();
    mergedIndices_.clear();
    transparent_.clear();
    terrains_.clear();
    decals_.clear();
    particles_.clear();
    tracers_.clear();
}

void DrawList::AddOpaque(const Mesh* mesh, const Texture* texture, const MeshInstance& instance) {
    // The map holds positions in opaque_, not pointers, because push_back may move the groups. A
    // new group's position is the size before it is appended.
    auto [it, added] = batchIndex_.try_emplace({mesh, texture}, opaque_.size());
    if (added) opaque_.push_back({mesh, texture, {}});
    opaque_[it->second].instances.push_back(instance);
}

void DrawList::PruneOpaque() {
    // Groups that stayed empty this frame are dropped, so that meshes and textures that went
    // away are not remembered.
    if (std::any_of(opaque_.begin(), opaque_.end(), [](const MeshBatch& b) { return b.instances.empty(); })) {
        // Erasing shifts the groups behind, so the positions in the map must be rebuilt as well.
        std::erase_if(opaque_, [](const MeshBatch& b) { return b.instances.empty(); });
        batchIndex_.clear();
        for (std::size_t i = 0; i < opaque_.size(); ++i) batchIndex_[{opaque_[i].mesh, opaque_[i].texture}] = i;
    }
}

// With still geometry given, only its loose renderers are returned, as the others are drawn
// through AddMerged and would otherwise appear twice. Without it, singles_ is refilled, so the
// returned reference holds only until the next call.
const std::vector<const MeshRenderer*>& DrawList::Singles(const World& world, const StaticGeometry* still) {
    if (still) return still->loose();
    singles_.clear();
    RenderList<MeshRenderer>::ForEach([&](const MeshRenderer* r) {
        if (&r->world() == &world) singles_.push_back(r);
    });
    return singles_;
}

// Asks `take` for each member's level, null meaning the member is left out, and joins the chosen
// index ranges of a group into a single draw. `casting` switches both the source array and the
// range within it, and the two must go together, since castFirst counts into castIndices and
// firstIndex into the mesh's own indices.
template <typename Take>
void DrawList::AddMerged(const StaticGeometry& still, const Vector3& eye, bool casting, Take&& take) {
    for (const StillGroup& g : still.groups()) {
        mergedOrder_.clear();
        for (const StillMember& m : g.members) {
            const std::span<const StillLevel> levels(&g.levels[m.firstLevel], m.levelCount);
            const Vector3 away = m.centre - eye;
            const StillLevel* level = take(g, m, levels);
            if (level && level->indexCount > 0) mergedOrder_.emplace_back(glm::dot(away, away), level);
        }
        if (mergedOrder_.empty()) continue;
        // Near to far, as the instances of a batch: hidden surfaces then fail the depth test.
        std::sort(mergedOrder_.begin(), mergedOrder_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // firstIndex is where this group's run starts in mergedIndices_. With 300 indices already
        // there and ranges of 60 and 36 added, the draw has firstIndex 300 and indexCount 96.
        MergedDraw draw{g.mesh.get(), g.texture.get(), g.emission, g.solid, mergedIndices_.size(), 0};
        const auto& all = casting ? g.castIndices : g.mesh->indices();
        for (const auto& [distance, level] : mergedOrder_) {
            const auto first = all.begin() + (casting ? level->castFirst : level->firstIndex);
            mergedIndices_.insert(mergedIndices_.end(), first,
                                  first + (casting ? level->castCount : level->indexCount));
        }
        draw.indexCount = mergedIndices_.size() - draw.firstIndex;
        merged_.push_back(draw);
    }
}

namespace {
// The coarsest level fit for a bounding sphere of `radiusPixels`, as Mesh::LevelFor picks.
const StillLevel* LevelFor(std::span<const StillLevel> levels, float radiusPixels) {
    const StillLevel* level = &levels[0];
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (radiusPixels >= levels[i].belowPixels) break;
        level = &levels[i];
    }
    return level;
}
}  // namespace

// Gathers what may throw a shadow into the receivers' view. A caster must touch the sun's volume,
// and its sphere swept along the light must touch the receivers' frustum, so things outside the
// picture still count when their shadow can fall into it.
void DrawList::CollectCasters(const World& world, const ShadowFit& fit, const Frustum& receivers,
                              std::uint32_t cullingMask, const StaticGeometry* still) {
    Clear();
    const Frustum frustum(fit.viewProj);
    // At 0.05 m per texel this is 20, so a caster of radius 0.02 m spans 0.4 texels and is
    // dropped. The lower bound avoids dividing by zero.
    const float texelsPerMetre = 1 / std::max(fit.texelWorld, 1e-6f);
    // A shadow is followed through the whole of the sun's view volume.
    const Vector3 shadowWay = fit.light * fit.depth;
    for (const MeshRenderer* r : Singles(world, still)) {
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer >= 32 || !((cullingMask >> layer) & 1u)) continue;
        // See-through meshes and strongly glowing ones cast no shadow, whatever castShadows says.
        if (!r->castShadows || r->transparent || r->color.a < 1 || r->emission >= 0.5f) continue;
        const Mesh* mesh = r->mesh().get();
        if (!mesh || mesh->indices().empty()) continue;
        const Matrix4& model = r->ModelMatrix();
        const Vector3 centre = Vector3(model * Vector4(mesh->boundsCenter(), 1));
        const float radius = mesh->boundsRadius() * MaxScale(model);
        if (radius * texelsPerMetre < kSmallestCasterTexels || !frustum.Intersects(centre, radius) ||
            !receivers.IntersectsSweep(centre, radius, shadowWay))
            continue;
        // Detail is chosen by size in shadow texels, not in screen pixels, so it doesn't depend on
        // how far the camera is. The null texture lets casters with the same depth mesh share a
        // batch however they are textured.
        const Mesh& level = mesh->LevelFor(radius * texelsPerMetre).depthMesh();
        if (!level.indices().empty()) AddOpaque(&level, nullptr, {model, r->color, {0, 1, 1, 0}});
    }
    PruneOpaque();
    if (!still) return;
    AddMerged(*still, fit.light * -1e4f, true,
              [&](const StillGroup& g, const StillMember& m, std::span<const StillLevel> levels) -> const StillLevel* {
                  if (g.layer < 0 || g.layer >= 32 || !((cullingMask >> g.layer) & 1u) || !m.castsShadow)
                      return nullptr;
                  if (m.radius * texelsPerMetre < kSmallestCasterTexels || !frustum.Intersects(m.centre, m.radius) ||
                      !receivers.IntersectsSweep(m.centre, m.radius, shadowWay))
                      return nullptr;
                  return LevelFor(levels, m.radius * texelsPerMetre);
              });
}

// Fills all the lists for one camera. Meshes and still members are culled by layer, frustum and
// distance; terrains, decals, tracers and particle systems are not tested against the frustum or
// the draw distance here.
void DrawList::Collect(const World& world, const Camera& camera, Vector2 viewSize, float drawDistance,
                       const StaticGeometry* still) {
    Clear();

    const Vector3 eye = camera.transform().position();
    const float aspect = viewSize.y > 0 ? viewSize.x / viewSize.y : 1.0f;
    const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    // A sphere of radius 1 at distance 1 spans this many pixels of radius.
    const float pixelsPerUnit = viewSize.y / (2 * std::tan(glm::radians(camera.fieldOfView) * 0.5f));

    for (const MeshRenderer* r : Singles(world, still)) {
        if (!Visible(r, camera)) continue;
        const Mesh* mesh = r->mesh().get();
        if (!mesh || mesh->indices().empty()) continue;
        MeshInstance instance{
            r->ModelMatrix(), r->color, {r->emission, r->textureScale.x, r->textureScale.y, r->textureSize}};
        const Vector3 centre = Vector3(instance.model * Vector4(mesh->boundsCenter(), 1));
        const float radius = mesh->boundsRadius() * MaxScale(instance.model);
        if (!frustum.Intersects(centre, radius)) continue;
        const Vector3 away = centre - eye;
        // With a draw distance of 200, a mesh of radius 5 is kept up to 240. Comparing squares
        // spares the root for meshes that are culled.
        const float reach = drawDistance + radius * kReachPerRadius;
        const float distanceSquared = glm::dot(away, away);
        if (distanceSquared > reach * reach) continue;
        const float distance = std::sqrt(distanceSquared);
        // The lower bound on distance keeps the division finite when the eye is at the mesh's
        // centre, and then the finest level is picked.
        const Mesh& level = mesh->LevelFor(radius * pixelsPerUnit / std::max(distance, 1e-3f));
        // The coarsest stand-in of some meshes is nothing at all.
        if (level.indices().empty()) continue;
        const Texture* texture = r->texture.get();
        if (r->transparent || r->color.a < 1) {
            // Kept out of the batches, because blending needs one far-to-near order across all
            // meshes and textures.
            transparent_.push_back({distance, &level, texture, instance});
            continue;
        }
        AddOpaque(&level, texture, instance);
    }
    // Must come after the last AddOpaque: a group removed earlier could still have been filled by
    // a later renderer.
    PruneOpaque();
    // Near to far inside each group: hidden surfaces then fail the depth test before shading.
    for (auto& b : opaque_)
        std::sort(b.instances.begin(), b.instances.end(), [&](const MeshInstance& x, const MeshInstance& y) {
            const Vector3 dx = Vector3(x.model[3]) - eye, dy = Vector3(y.model[3]) - eye;
            return glm::dot(dx, dx) < glm::dot(dy, dy);
        });
    // Far to near, so that nearer surfaces blend over those behind them.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentMesh& a, const TransparentMesh& b) { return a.distance > b.distance; });
    if (still)
        AddMerged(
            *still, eye, false,
            [&](const StillGroup& g, const StillMember& m, std::span<const StillLevel> levels) -> const StillLevel* {
                // The same tests as for single meshes, so a member is culled at the same distance
                // and picks its level by the same measure whether merged or not.
                if (!camera.Sees(g.layer) || !frustum.Intersects(m.centre, m.radius)) return nullptr;
                const Vector3 away = m.centre - eye;
                const float reach = drawDistance + m.radius * kReachPerRadius;
                const float distanceSquared = glm::dot(away, away);
                if (distanceSquared > reach * reach) return nullptr;
                return LevelFor(levels, m.radius * pixelsPerUnit / std::max(std::sqrt(distanceSquared), 1e-3f));
            });

    for (const TerrainRenderer* t : RenderList<TerrainRenderer>::In(world))
        if (Visible(t, camera) && t->mesh()) terrains_.push_back(t);
    for (const Decal* d : RenderList<Decal>::In(world))
        if (Visible(d, camera)) decals_.push_back(d);
    for (const TracerRenderer* t : RenderList<TracerRenderer>::In(world))
        if (Visible(t, camera)) tracers_.push_back(t);
    std::vector<std::pair<float, const ParticleSystem*>> systems;
    for (const ParticleSystem* p : RenderList<ParticleSystem>::In(world))
        if (Visible(p, camera) && p->particleCount() > 0)
            systems.emplace_back(glm::length(p->transform().position() - eye), p);
    // Systems are ordered as wholes by the distance of their origin, far to near; those at equal
    // distance keep the list's order.
    std::stable_sort(systems.begin(), systems.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& s : systems) particles_.push_back(s.second);
}

// Counts only the instances in opaque_, so neither merged still geometry nor transparent meshes
// are included.
std::size_t DrawList::opaqueInstanceCount() const {
    std::size_t n = 0;
    for (const auto& b : opaque_) n += b.instances.size();
    return n;
}

}  // namespace engine
