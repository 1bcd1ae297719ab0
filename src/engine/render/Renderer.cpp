/*
 * Draws a world through its cameras in three steps: DrawShadows gathers the frame's light, fog and
 * cameras and draws the sun's shadow map, DrawView draws the 3D view, and Compose puts that view
 * into the target framebuffer with the 2D layer on top. Render runs them in a row, but a caller
 * may put the previous frame's Compose between a new frame's first two steps. What passes between
 * them lives in members: quality_, cameras_, env_ and the shadow values go from the first step to
 * the second, composition_ from the second to the third.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Draw2DList.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TracerRenderer.h"
#include "engine/render/VertexAttributes.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>
#include <string>
#include <string_view>

namespace engine {

namespace {

// Screen pixels a terrain may be off its full detail by: far or flat ground is drawn coarser.
constexpr float kTerrainPixelError = 4;
// The texture unit of the sun's shadow map in the lit shaders.
constexpr int kShadowUnit = 5;
// The terrain's detail texture: its unit, the metres its fine grain repeats over and how
// strongly it darkens and lightens the ground; how strongly the broad mottle the splat map
// carries does.
constexpr int kDetailUnit = 6;
const Vector4 kTerrainDetail{1.7f, 0.35f, 0, 0.3f};
// Share of the shadow map's half-width from which shadows fade out toward its rim.
constexpr float kShadowFadeStart = 0.8f;
// Cells of the grid the sky is worked out on.
constexpr int kSkyColumns = 24, kSkyRows = 36;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
Vector4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

const Texture* DefaultTexture(const char* name) {
    // Generated textures live in the texture library for the whole run.
    return Texture::Load(name).get();
}

// The corners go round the quad, which is split along a-c into two triangles. Shared corners are
// repeated rather than indexed, so a run of effects is just a first vertex and a count for
// glDrawArrays.
void AddQuad(std::vector<EffectVertex>& out, const std::array<Vector3, 4>& p, const std::array<Vector2, 4>& uv,
             const Color& color) {
    const EffectVertex a{p[0], uv[0], color}, b{p[1], uv[1], color}, c{p[2], uv[2], color}, d{p[3], uv[3], color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

// The frame's lighting, filled once by DrawShadows and read for every camera in DrawView. The
// initial values stand when the world has no settings or no sun.
struct Renderer::Environment {
    Vector3 sunDir{0.3f, -0.8f, 0.5f};
    // Black until a sun is found, which also makes DrawShadowMap skip the map.
    Vector3 sunColor{0, 0, 0};       // colour x intensity
    Vector3 sunLightColor{1, 1, 1};  // colour alone, for the sky's sun disc
    Vector3 ambient{0.4f, 0.4f, 0.45f};
    Vector3 fogColor{0.5f, 0.5f, 0.5f};
    // Mode, density, start and end distance; mode 0 means no fog, as FogMode counts from 1.
    Vector4 fog{0, 0, 0, 0};
    // Borrowed from the world's settings, so they must keep the material until DrawView is done.
    const Material* sky = nullptr;
    // The point lights drawn this frame.
    int pointCount = 0;
    // Position with the range in w, and colour x intensity with w unused; entries from pointCount
    // on are not filled.
    std::array<Vector4, Light::kMaxPointLights> pointPos{}, pointColor{};
};

// Needs a current GL context. Just the overlay's program is built here, so the 2D layer can draw
// early; the scene's programs wait for SceneReady. If the overlay program fails, ok_ is false and
// neither the 3D view nor the overlay is drawn.
Renderer::Renderer(bool gles) : gles_(gles), env_(std::make_unique<Environment>()) {
    ok_ = overlayProgram_.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, gles);
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &terrainIndexBuffer_);
    glGenBuffers(1, &mergedIndexBuffer_);
    glGenBuffers(1, &casterIndexBuffer_);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which must not reach the string_view.
    const std::string_view name = renderer ? renderer : "";
    // These names mark rasterisers that run on the CPU. The flag adds the flushes between passes
    // here and makes RenderSystem put off presenting.
    software_ = name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
                name.find("SwiftShader") != std::string_view::npos;

    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectBuffer_);
    // The vertex array records the layout together with the buffer bound now, so drawing later
    // needs to bind only the array and refill the buffer.
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    SetVertexAttributes(sizeof(EffectVertex), {{0, 3, offsetof(EffectVertex, position)},
                                               {1, 2, offsetof(EffectVertex, uv)},
                                               {2, 4, offsetof(EffectVertex, color)}});

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    SetVertexAttributes(
        sizeof(Vertex2D),
        {{0, 2, offsetof(Vertex2D, position)}, {1, 2, offsetof(Vertex2D, uv)}, {2, 4, offsetof(Vertex2D, color)}});

    // A grid of points over the screen, finer across the height, where the sky changes most.
    std::vector<Vector2> points;
    // One more point than cells each way: 25 x 37 = 925 points for 24 x 36 cells.
    points.reserve(static_cast<std::size_t>(kSkyColumns + 1) * (kSkyRows + 1));
    for (int k = 0; k <= kSkyRows; ++k)
        for (int i = 0; i <= kSkyColumns; ++i)
            points.emplace_back(-1 + 2 * static_cast<float>(i) / kSkyColumns,
                                -1 + 2 * static_cast<float>(k) / kSkyRows);
    std::vector<std::uint32_t> cells;
    cells.reserve(static_cast<std::size_t>(kSkyColumns) * kSkyRows * 6);
    for (int k = 0; k < kSkyRows; ++k)
        for (int i = 0; i < kSkyColumns; ++i) {
            // The corners of a cell: a, b to its right, c above a and d above b. In row 1, column
            // 2, a = 1 * 25 + 2 = 27, b = 28, c = 52 and d = 53.
            const auto a = static_cast<std::uint32_t>(k * (kSkyColumns + 1) + i), b = a + 1,
                       c = a + static_cast<std::uint32_t>(kSkyColumns + 1), d = c + 1;
            cells.insert(cells.end(), {a, b, d, a, d, c});
        }
    skyIndexCount_ = static_cast<int>(cells.size());
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyBuffer_);
    glGenBuffers(1, &skyIndexBuffer_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(Vector2)), points.data(),
                 GL_STATIC_DRAW);
    SetVertexAttributes(2 * sizeof(float), {{0, 2, 0}});
    // The index buffer's binding belongs to the vertex array, so it has to be made while skyVao_
    // is bound; DrawSky then binds skyVao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(std::uint32_t)), cells.data(),
                 GL_STATIC_DRAW);
    // The sun's square takes its corners from the vertex's number alone.
    glGenVertexArrays(1, &sunVao_);
    // Unbound so that a later index buffer binding cannot land in the sun's vertex array.
    glBindVertexArray(0);

    // Takes the place of a null texture in BindTexture.
    white_ = Texture::Solid({1, 1, 1, 1});
}

// Builds the scene's programs the first time they are needed. The outcome is kept either way:
// after a failure later calls return false at once instead of compiling again each frame.
bool Renderer::SceneReady() {
    if (!sceneTried_) {
        sceneTried_ = true;
        sceneOk_ = BuildScenePrograms();
    }
    return sceneOk_;
}

// Joins the shared shader pieces into the scene's programs. The && chains stop at the first
// failure, leaving the programs after it unbuilt, so nothing of the scene may be drawn unless this
// returned true.
bool Renderer::BuildScenePrograms() {
    const std::string lighting(shaders::kLighting);
    const std::string meshInputs = lighting + std::string(shaders::kMeshVaryings);
    const std::string sky = lighting + std::string(shaders::kSunShows);
    // Each lit program in two forms: a frame without the sun's shadow map (the cheapest preset's,
    // or a night's) does no shadow look-ups, and its ground goes without the fine grain.
    constexpr std::array<const char*, 2> forms{"", "#define SUN_SHADOW 1\n#define FINE_GRAIN 1\n"};
    bool lit = true;
    for (std::size_t f = 0; f < lit_.size(); ++f) {
        // The defines go ahead of the other fragment pieces so that conditions in those see them.
        // Form 0 defines nothing, form 1 both; forms needs an entry for every one in lit_.
        const std::string form = forms[f];
        lit = lit &&
              lit_[f].mesh.Build("mesh", lighting + std::string(shaders::kMeshVertex),
                                 form + meshInputs + std::string(shaders::kMeshFragment), gles_) &&
              lit_[f].terrain.Build("terrain", lighting + std::string(shaders::kMeshVertex),
                                    form + meshInputs + std::string(shaders::kTerrainFragment), gles_);
    }
    // Without its filter the view's edges stay rough; the scene still draws.
    edgeFilter_.Build(gles_);
    return lit &&
           effectProgram_.Build("effect", lighting + std::string(shaders::kEffectVertex),
                                lighting + std::string(shaders::kEffectFragment), gles_) &&
           skyProgram_.Build("sky", sky + std::string(shaders::kSkyVertex),
                             lighting + std::string(shaders::kSkyFragment), gles_) &&
           sunProgram_.Build("sun", lighting + std::string(shaders::kSunVertex),
                             sky + std::string(shaders::kSunFragment), gles_) &&
           shadowProgram_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, gles_);
}

Renderer::~Renderer() {
    // When the context is gone its objects went with it, and the numbers held here could name
    // nothing, or objects of another context.
    if (!GpuTextures::contextLive()) return;
    const GLuint vaos[] = {effectVao_, overlayVao_, skyVao_, sunVao_};
    const GLuint buffers[] = {instanceBuffer_, terrainIndexBuffer_, mergedIndexBuffer_, casterIndexBuffer_,
                              effectBuffer_,   overlayBuffer_,      skyBuffer_,         skyIndexBuffer_};
    // The counts are written out by hand and must match the two arrays above.
    glDeleteVertexArrays(4, vaos);
    glDeleteBuffers(8, buffers);
}

void Renderer::BindTexture(const Texture* texture, int unit) { GpuTextures::Bind(texture ? *texture : *white_, unit); }

// The whole frame in one go, for a caller that has no reason to put Compose off. Null switches
// mean the current quality settings.
void Renderer::Render(const World& world, Vector2 size, const Draw2DList& overlay, unsigned framebuffer,
                      const QualitySwitches* switches) {
    DrawShadows(world, size, framebuffer, switches);
    DrawView(world);
    Compose(overlay);
}

// First step of a frame. It also settles what DrawView will use, so the same world must be passed
// to both and its cameras must outlive the gap between them.
void Renderer::DrawShadows(const World& world, Vector2 size, unsigned framebuffer, const QualitySwitches* switches) {
    stats_ = {};
    passClock_.Begin();
    framebuffer_ = framebuffer;
    size_ = size;
    // Copied, so both steps work with the same switches even if the player's setting changes
    // between them.
    quality_ = switches ? *switches : QualitySettings::current();
    const QualitySwitches& quality = quality_;
    cameras_ = Camera::DrawOrder(world);
    const auto& cameras = cameras_;
    Environment& env = *env_;
    // Back to the defaults, or a sun or sky that has left the world would linger from the last
    // frame.
    env = {};
    if (const RenderSettings* s = RenderSettings::Current(world)) {
        env.ambient = Rgb(s->ambientLight) * s->ambientIntensity;
        env.fogColor = Rgb(s->fogColor);
        // Mode 0 switches the fog off whatever the distances say; otherwise the enum's own number,
        // 1 to 3, goes to the shaders.
        env.fog = {s->fog ? static_cast<float>(s->fogMode) : 0.0f, s->fogDensity, s->fogStartDistance,
                   s->fogEndDistance};
        env.sky = s->skybox.get();
    }
    if (const Light* sun = Light::Sun(world)) {
        env.sunDir = glm::normalize(sun->direction());
        env.sunColor = Rgb(sun->color) * sun->intensity;
        env.sunLightColor = Rgb(sun->color);
    }
    if (!cameras.empty()) {
        // Lower quality draws fewer of them: one at the lowest effects density.
        std::array<const Light*, Light::kMaxPointLights> points{};
        // Clamped to at least 1, so even a density of zero keeps the nearest light.
        const auto room = static_cast<std::size_t>(std::clamp(
            static_cast<int>(std::lround(Light::kMaxPointLights * quality.effectsDensity)), 1, Light::kMaxPointLights));
        // Chosen round the first camera; the later ones draw with the same lights.
        env.pointCount = Light::NearestPoints(world, cameras.front()->transform().position(),
                                              std::span<const Light*>(points.data(), room));
        for (int i = 0; i < env.pointCount; ++i) {
            const Light& l = *points[static_cast<std::size_t>(i)];
            env.pointPos[static_cast<std::size_t>(i)] = Vector4(l.transform().position(), l.range);
            env.pointColor[static_cast<std::size_t>(i)] = Vector4(Rgb(l.color) * l.currentIntensity(), 0);
        }
    }
    // A window without height gets a square aspect instead of a division by zero.
    const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    // SceneReady comes last, so the scene's programs are not compiled until a frame has a camera
    // to draw.
    scene_ = ok_ && !cameras.empty() && SceneReady();
    // Before the shadow map and before DrawView, as both collect their meshes with the help of
    // still_.
    if (scene_) still_.Update(world);
    // x is the switch for shadows. DrawShadowMap fills the whole vector when it succeeds; when it
    // does not, the old matrix and values remain but are switched off by this 0.
    shadowParams_.x = scene_ && DrawShadowMap(world, cameras.front(), aspect, env, quality) ? 1.0f : 0.0f;
    passClock_.Mark(RenderPass::Shadow);
}

// Second step: draws every camera into sceneTarget_ or straight into the framebuffer, with what
// DrawShadows left in the members.
void Renderer::DrawView(const World& world) {
    const QualitySwitches& quality = quality_;
    const Vector2 size = size_;
    const auto& cameras = cameras_;
    // Below full scale or with its edges filtered, the 3D view is drawn apart and then put into
    // the window; the 2D layer is always drawn at the window's own resolution.
    const Vector2 viewSize = glm::max(glm::round(size * std::clamp(quality.renderScale, 0.25f, 1.0f)), Vector2(1));
    // Without a camera there is no 3D view to scale, only the clear: drawn straight into the window.
    const bool filtered = quality.antiAliasing && edgeFilter_.valid();
    // At 1280 x 720 and a scale of 0.75 the view is drawn at 960 x 540. The edge filter needs the
    // separate target even at full scale. If the target cannot be made, the view is drawn at full
    // size into the framebuffer, without the filter.
    const bool apart = scene_ && (viewSize != size || filtered) && sceneTarget_.Begin(viewSize);
    const Vector2 drawSize = apart ? viewSize : size;
    if (!apart) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, static_cast<GLsizei>(drawSize.x), static_cast<GLsizei>(drawSize.y));
    // glClear obeys the scissor and the write masks, so leftovers of an earlier pass would leave
    // parts of the picture uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // When the first camera does not clear the colour, the last picture would show through, so it
    // is wiped to black here. Later cameras may keep the colour on purpose, to draw over the
    // first.
    if (cameras.empty() || !cameras.front() || cameras.front()->clearFlags == CameraClearFlags::Depth ||
        cameras.front()->clearFlags == CameraClearFlags::Nothing) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (ok_ && scene_) {
        // Bound once for all cameras; the unit is kept apart from those the passes below bind
        // their own textures to.
        sunShadow_.BindTexture(kShadowUnit);
        for (const Camera* camera : cameras) RenderCamera(world, *camera, drawSize, *env_, quality);
    }
    // Compose may run after the next DrawShadows has changed size_ and framebuffer_, so it gets
    // its own copy.
    composition_ = {apart, filtered, size, framebuffer_};
    stats_.cameras = static_cast<int>(cameras.size());
    stats_.viewSize = drawSize;
}

// Last step: brings the view into its framebuffer if it was drawn apart, then draws the 2D layer
// over it. It relies on composition_ alone, never on size_ or framebuffer_, which may belong to
// the next frame by now.
void Renderer::Compose(const Draw2DList& overlay) {
    const Composition& c = composition_;
    if (ok_) {
        if (c.apart) {
            sceneTarget_.Present(c.size, c.framebuffer, c.filtered ? &edgeFilter_ : nullptr);
        } else {
            // The next frame's shadow map may have been drawn since, with its own framebuffer
            // and viewport.
            glBindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
            glViewport(0, 0, static_cast<GLsizei>(c.size.x), static_cast<GLsizei>(c.size.y));
        }
        passClock_.Mark(RenderPass::Present);
        DrawOverlay(overlay, c.size);
        passClock_.Mark(RenderPass::Overlay);
    }
    // Ends what DrawShadows began, also when nothing could be drawn.
    passClock_.End();
}

// Draws the depth of everything that can throw a visible shadow, as seen from the sun, and keeps
// the matrix and parameters the lit shaders look it up with. False, with the shadows left off,
// when the preset, the camera or the sun gives no reason for a map or its target cannot be made.
bool Renderer::DrawShadowMap(const World& world, const Camera* camera, float aspect, const Environment& env,
                             const QualitySwitches& quality) {
    // The first camera draws the world; later ones (the weapon's) are near enough to take its map.
    if (!quality.shadows || !camera || quality.shadowDistance <= 0 || glm::dot(env.sunColor, env.sunColor) <= 0)
        return false;
    const Transform& eye = camera->transform();
    // The map covers the view up to the shadow distance or the far plane, whichever is nearer: no
    // texels are spent on ground the camera cannot show.
    const ShadowFit fit =
        SunShadow::Fit(eye.position(), eye.forward(), camera->fieldOfView, aspect,
                       std::min(quality.shadowDistance, camera->farClipPlane), env.sunDir, quality.shadowMapSize);
    // What the camera sees as far as the map reaches: shadows falling anywhere else are not seen.
    const Frustum seen(camera->ProjectionMatrix(aspect, std::min(fit.ahead, camera->farClipPlane)) *
                       camera->ViewMatrix());
    shadowCasters_.CollectCasters(world, fit, seen, camera->cullingMask, &still_);
    if (!sunShadow_.Begin(quality.shadowMapSize)) return false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // A slope-scaled offset: lit faces do not shadow themselves. Open shapes cast from both
    // faces; closed ones only from the faces toward the sun, which hide the others.
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Depth is all the map holds. The mask is global state and is opened again below, or the view
    // would get no colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadowProgram_.Use();
    shadowProgram_.Set("uViewProj", fit.viewProj);
    // Instances of the batches come first, then those of the merged draws; the count in first
    // follows the same order.
    UploadInstances(shadowCasters_.opaque(), shadowCasters_.merged());
    // Depth needs the positions alone: each mesh is drawn by its indices folded by position,
    // those of every batch up in one buffer.
    casterIndices_.clear();
    for (const MeshBatch& batch : shadowCasters_.opaque()) {
        const auto& folded = batch.mesh->positionIndices();
        casterIndices_.insert(casterIndices_.end(), folded.begin(), folded.end());
    }
    std::size_t first = 0, firstIndex = 0;
    for (const MeshBatch& batch : shadowCasters_.opaque()) {
        if (batch.mesh->solid())
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        GpuMeshes::BindWithIndices(*batch.mesh, casterIndexBuffer_);
        // The index buffer can be filled only once it is bound, which happens with a mesh, so the
        // upload waits for the first batch, where firstIndex is 0.
        if (firstIndex == 0)
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(casterIndices_.size() * sizeof(std::uint32_t)), casterIndices_.data(),
                         GL_STREAM_DRAW);
        PointInstances(first);
        first += batch.instances.size();
        // Stepping by the mesh's own index count relies on positionIndices() being just as long.
        // After a mesh of 36 indices the next starts at index 36, which is byte 144.
        const std::size_t count = batch.mesh->indices().size();
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(batch.instances.size()));
        firstIndex += count;
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    // By now first has passed all the batches' instances and stands at the first merged one.
    DrawMerged(shadowCasters_, first, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Drawing goes back to the frame's own target; the viewport is still the map's until DrawView
    // or Compose sets it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Clip space -1..1 to the picture's coordinates and stored depth, 0..1.
    const Matrix4 toPicture = glm::scale(glm::translate(Matrix4(1), Vector3(0.5f)), Vector3(0.5f));
    shadowMatrix_ = toPicture * fit.viewProj;
    // Shadows on, a look-up step of three quarters of a texel (0.75 / 1536, about 0.0005, on the
    // high preset), and where the fade to the rim starts.
    shadowParams_ = {1, 0.75f / static_cast<float>(sunShadow_.size()), kShadowFadeStart, 0};
    // Lets the rasteriser's threads start on the map while this thread goes on.
    if (software_) glFlush();
    return true;
}

// Uniforms stay with their program, so setting them once per camera lets the passes merely call
// Use. Values go to the program in use, hence Use comes first here too.
void Renderer::SetSceneUniforms(GlProgram& p, const Camera& camera, const Matrix4& viewProj, const Environment& env) {
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uEye", camera.transform().position());
    p.Set("uSunDir", env.sunDir);
    p.Set("uSunColor", env.sunColor);
    p.Set("uAmbient", env.ambient);
    p.Set("uFogColor", env.fogColor);
    p.Set("uFog", env.fog);
    // Only the lit programs in the form this frame uses take point lights and shadows. The arrays
    // are left alone at a count of zero, when there is nothing to send.
    if (&p == &Lit().mesh || &p == &Lit().terrain) {
        p.Set("uPointCount", env.pointCount);
        if (env.pointCount > 0) {
            p.Set("uPointPos", env.pointPos.data(), env.pointCount);
            p.Set("uPointColor", env.pointColor.data(), env.pointCount);
        }
        p.Set("uShadowMatrix", shadowMatrix_);
        p.Set("uShadowParams", shadowParams_);
        p.Set("uShadowMap", kShadowUnit);
    }
}

// Draws one camera's view in a fixed order: terrain, opaque meshes, sky, transparent meshes,
// effects. The blended passes come last because they mix with the colour already there and are
// hidden by the depth of the solid ones.
void Renderer::RenderCamera(const World& world, const Camera& camera, Vector2 size, const Environment& env,
                            const QualitySwitches& quality) {
    const float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    const Matrix4 projection = camera.ProjectionMatrix(aspect);
    const Matrix4 viewProj = projection * camera.ViewMatrix();

    glDepthMask(GL_TRUE);
    // The skybox leaves the colour uncleared, since the sky fills what the scene leaves open.
    // Clearing just the depth lets a later camera draw over the view before it without being
    // hidden by it.
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            // The background's alpha stays in a picture drawn off-screen.
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // The passes below draw from this list, so it has to be collected for this camera before any
    // of them.
    drawList_.Collect(world, camera, size, quality.drawDistance, &still_);
    for (GlProgram* p : {&Lit().mesh, &Lit().terrain, &effectProgram_, &skyProgram_, &sunProgram_})
        SetSceneUniforms(*p, camera, viewProj, env);
    passClock_.Mark(RenderPass::Collect);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes too, so something at the very far plane is still drawn over cleared
    // depth.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // The terrain first: a software rasteriser shades it on its threads while the meshes are
    // binned (GPUs that remove hidden surfaces lose nothing by the order).
    DrawTerrains(camera, viewProj, size);
    if (software_) glFlush();
    passClock_.Mark(RenderPass::Terrain);
    DrawOpaque();
    if (software_) glFlush();
    passClock_.Mark(RenderPass::Opaque);
    // After the opaque scene, so that only the sky left uncovered is shaded.
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, projection, env);
    passClock_.Mark(RenderPass::Sky);
    DrawTransparent();
    passClock_.Mark(RenderPass::Transparent);
    DrawEffects(camera);
    passClock_.Mark(RenderPass::Effects);
    // The 2D layer and the step that puts the view into the window follow, with neither culling
    // nor depth.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Draws the sky over a grid covering the screen, then adds the sun's disc. It expects culling on
// and blending off, and leaves them so.
void Renderer::DrawSky(const Camera& camera, const Matrix4& projection, const Environment& env) {
    // An empty material, so each property below falls back to the default given beside it.
    static const Material fallback;
    const Material& sky = env.sky ? *env.sky : fallback;
    // The view without its position: the sky is infinitely far.
    Matrix4 view = camera.ViewMatrix();
    // The last column holds the translation; without it just the camera's turn is left.
    view[3] = Vector4(0, 0, 0, 1);
    skyProgram_.Use();
    // Takes a point on the screen back to a direction in the world.
    skyProgram_.Set("uInvViewProj", glm::inverse(projection * view));
    skyProgram_.Set("uThickness", sky.GetFloat("_AtmosphereThickness", 1.0f));
    skyProgram_.Set("uExposure", sky.GetFloat("_Exposure", 1.3f));
    skyProgram_.Set("uSkyTint", Rgb(sky.GetColor("_SkyTint", {0.5f, 0.5f, 0.5f, 1})));
    skyProgram_.Set("uGroundColor", Rgb(sky.GetColor("_GroundColor", {0.37f, 0.35f, 0.34f, 1})));
    // The sun fades out as it sets.
    const float set = std::clamp((-env.sunDir.y + 0.1f) / 0.15f, 0.0f, 1.0f);
    // A smooth step over the sun's height, which is -sunDir.y: full light from 0.05 up, none at
    // -0.1. Halfway, at -0.025, set is 0.5 and the light 0.25 * 2 = 0.5.
    const Vector3 sunLight = env.sunLightColor * (set * set * (3 - 2 * set));
    skyProgram_.Set("uSunLight", sunLight);
    glDisable(GL_CULL_FACE);
    // The sky must not write depth, or it could hide what is drawn after it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;

    // The disc on a square just round it, added to the sky.
    const float sunSize = sky.GetFloat("_SunSize", 0.04f);
    const Vector3 toSun = -env.sunDir;
    // A sun that has set, has no light or has no size would add nothing, so its square is skipped.
    if (glm::dot(sunLight, sunLight) > 0 && sunSize > 0) {
        // The helper axis must not be parallel to the sun's direction: near the zenith the cross
        // product with Y shrinks to nothing and cannot be normalised, so X is taken there.
        const Vector3 across = std::abs(toSun.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
        // A little wider than the disc, so the square does not cut its soft rim: at a size of 0.04
        // the half-width spans 0.024 radians and the rim ends at 0.022.
        const float half = std::tan(sunSize * 0.6f);
        const Vector3 right = glm::normalize(glm::cross(toSun, across)) * half;
        sunProgram_.Use();
        sunProgram_.Set("uSkyViewProj", projection * view);
        // The square stands one unit away toward the sun. right and its cross product with the
        // sun's direction are perpendicular and equally long, so the corner minus both and sides
        // of twice each centre it on the sun.
        sunProgram_.Set("uSunCorner", toSun - right - glm::cross(right, toSun));
        sunProgram_.Set("uSunRight", right * 2.0f);
        sunProgram_.Set("uSunUp", glm::cross(right, toSun) * 2.0f);
        sunProgram_.Set("uSunLight", sunLight);
        // Cosines of the rim's outer and inner angle; the outer comes first and is the smaller, as
        // the cosine falls with the angle.
        sunProgram_.Set("uSunDisc", Vector2(std::cos(sunSize * 0.55f), std::cos(sunSize * 0.45f)));
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glBindVertexArray(sunVao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisable(GL_BLEND);
        ++stats_.drawCalls;
    }
    // Depth writes and culling go back on for the passes after the sky.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Replaces the whole instance buffer, including what UploadInstances put there, so it must not be
// called while a pass is still drawing from that upload. The mesh has to be bound before, see
// PointInstances.
void Renderer::BindInstances(const MeshInstance* instances, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), instances, GL_STREAM_DRAW);
    PointInstances(0);
}

// Puts the instances of a whole pass into one buffer, which saves an upload for every batch. The
// callers find a batch by counting instances in this same order: all batches, then one for each
// merged draw.
void Renderer::UploadInstances(const std::vector<MeshBatch>& batches, const std::vector<MergedDraw>& merged) {
    passInstances_.clear();
    for (const MeshBatch& b : batches)
        passInstances_.insert(passInstances_.end(), b.instances.begin(), b.instances.end());
    // Merged vertices are in the world already, in their own colours and texture coordinates.
    for (const MergedDraw& m : merged) passInstances_.push_back({Matrix4(1), {1, 1, 1, 1}, {m.emission, 1, 1, 0}});
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(passInstances_.size() * sizeof(MeshInstance)),
                 passInstances_.data(), GL_STREAM_DRAW);
}

// Draws the merged meshes of a list as one instance each. first is the place of the first one's
// instance: after batches of 3 and 5 instances it is 8.
void Renderer::DrawMerged(const DrawList& list, std::size_t first, bool shadowPass) {
    if (list.merged().empty()) return;
    const auto& indices = list.mergedIndices();
    for (const MergedDraw& m : list.merged()) {
        // Only the shadow pass switches culling by mesh, as it draws open shapes from both sides;
        // in the view the setting made by RenderCamera holds.
        if (shadowPass) {
            if (m.solid)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        GpuMeshes::BindWithIndices(*m.mesh, mergedIndexBuffer_);
        // The indices of all of the pass's merged draws go up once, with the first.
        if (&m == &list.merged().front())
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_STREAM_DRAW);
        // The pointers move on by one instance for every merged draw, in the order they were
        // uploaded.
        PointInstances(first++);
        if (!shadowPass) BindTexture(m.texture, 0);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(m.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(m.firstIndex * sizeof(std::uint32_t)), 1);
        ++stats_.drawCalls;
        if (shadowPass) ++stats_.shadowDrawCalls;
    }
}

// An instanced draw reads its instances from where the attributes point, so a batch further on is
// reached by moving the pointers to it. They are stored in the vertex array bound at the time,
// which is why the mesh must be bound first.
void Renderer::PointInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // An attribute holds at most four floats, so the model matrix takes four of them, 5 to 8, one
    // column each.
    constexpr std::size_t column = sizeof(Vector4);
    const std::size_t base = first * sizeof(MeshInstance), model = base + offsetof(MeshInstance, model);
    SetVertexAttributes(sizeof(MeshInstance),
                        {{5, 4, model},
                         {6, 4, model + column},
                         {7, 4, model + 2 * column},
                         {8, 4, model + 3 * column},
                         {9, 4, base + offsetof(MeshInstance, color)},
                         {10, 4, base + offsetof(MeshInstance, params)}},
                        1);
}

// Draws the solid meshes, one instanced call for all copies in a batch. Everything is uploaded
// ahead of the loop, so each batch only moves the pointers.
void Renderer::DrawOpaque() {
    Lit().mesh.Use();
    Lit().mesh.Set("uTexture", 0);
    UploadInstances(drawList_.opaque(), drawList_.merged());
    std::size_t first = 0;
    for (const MeshBatch& batch : drawList_.opaque()) {
        GpuMeshes::Bind(*batch.mesh);
        PointInstances(first);
        first += batch.instances.size();
        BindTexture(batch.texture, 0);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.mesh->indices().size()), GL_UNSIGNED_INT,
                                nullptr, static_cast<GLsizei>(batch.instances.size()));
        ++stats_.drawCalls;
        // Counts the instances of batches; what DrawMerged draws adds to the draw calls alone.
        stats_.meshInstances += static_cast<int>(batch.instances.size());
    }
    DrawMerged(drawList_, first, false);
}

// Draws see-through meshes one at a time in the order of the list, since grouping copies of a mesh
// would change which sheet is blended over which.
void Renderer::DrawTransparent() {
    if (drawList_.transparent().empty()) return;
    // The sky is drawn between the opaque meshes and these, with a program of its own.
    Lit().mesh.Use();
    Lit().mesh.Set("uTexture", 0);
    glEnable(GL_BLEND);
    // Coverage adds up: what stood behind a sheet stays opaque in a picture drawn off-screen.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Sheets are still hidden by solid things but write no depth, so one does not cut out another
    // drawn later.
    glDepthMask(GL_FALSE);
    for (const TransparentMesh& t : drawList_.transparent()) {
        GpuMeshes::Bind(*t.mesh);
        // Overwrites the opaque pass's instances, which are no longer needed here.
        BindInstances(&t.instance, 1);
        BindTexture(t.texture, 0);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(t.mesh->indices().size()), GL_UNSIGNED_INT, nullptr,
                                1);
        ++stats_.drawCalls;
        ++stats_.meshInstances;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws each terrain with indices picked afresh for this camera, so that distant or flat ground
// takes fewer triangles while its vertices stay as they are.
void Renderer::DrawTerrains(const Camera& camera, const Matrix4& viewProj, Vector2 size) {
    if (drawList_.terrains().empty()) return;
    GlProgram& terrainProgram = Lit().terrain;
    terrainProgram.Use();
    // Pixels that one metre covers at a distance of one metre. At 720 rows and 60 degrees this is
    // 720 / (2 * 0.577), about 624, so at 156 metres a metre is down to 4 pixels, the error
    // allowed.
    const float pixelsPerUnit = size.y / (2 * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    for (const TerrainRenderer* terrain : drawList_.terrains()) {
        const Mesh& mesh = *terrain->mesh();
        if (mesh.indices().empty()) continue;
        // Placed by its corner only, as the physics terrain is.
        const Vector3 origin = terrain->transform().position();
        const Matrix4 model = glm::translate(Matrix4(1), origin);
        // Both the frustum and the eye are moved into the terrain's own space, where its vertices
        // lie, so nothing has to be transformed while picking.
        const TerrainLod::View view{Frustum(viewProj * model), camera.transform().position() - origin, pixelsPerUnit,
                                    kTerrainPixelError};
        terrain->lod().Select(view, terrainIndices_);
        // Nothing of this terrain was picked for the view, so its textures and buffers are left
        // untouched.
        if (terrainIndices_.empty()) continue;
        BindTexture(terrain->splatMap().get(), 4);
        terrainProgram.Set("uSplat", 4);
        // The tiny lower bound keeps a size of zero from reaching the shader; the tile sizes below
        // are held the same way.
        terrainProgram.Set("uTerrainSize", Vector2(std::max(terrain->size.x, 1e-3f), std::max(terrain->size.z, 1e-3f)));
        Vector4 colours[4];
        Vector4 tiles(1);
        std::array<std::shared_ptr<Texture>, TerrainLayerArrays::kLayers> textures;
        for (std::size_t i = 0; i < textures.size(); ++i) {
            // A terrain may have fewer layers than the shader takes: the rest get no texture,
            // white and a tile of one metre. Layers past the last slot are ignored.
            const TerrainLayer* layer = i < terrain->layers.size() ? &terrain->layers[i] : nullptr;
            textures[i] = layer ? layer->texture : nullptr;
            colours[i] = layer ? Rgba(layer->color) : Vector4(1);
            tiles[static_cast<int>(i)] = layer ? std::max(layer->tileSize, 1e-3f) : 1.0f;
        }
        terrainLayers_.Bind(textures, 0);
        terrainProgram.Set("uLayers", 0);
        terrainProgram.Set("uLayerColor", colours, 4);
        terrainProgram.Set("uLayerTile", tiles);
        BindTexture(DefaultTexture("TerrainDetail"), kDetailUnit);
        terrainProgram.Set("uDetail", kDetailUnit);
        terrainProgram.Set("uDetailParams", kTerrainDetail);
        const MeshInstance instance{model, {1, 1, 1, 1}, {0, 1, 1, 0}};
        // Binding comes first: the index upload goes to the buffer bound here, and BindInstances
        // sets its pointers in this mesh's vertex array.
        GpuMeshes::BindWithIndices(mesh, terrainIndexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(terrainIndices_.size() * sizeof(std::uint32_t)),
                     terrainIndices_.data(), GL_STREAM_DRAW);
        BindInstances(&instance, 1);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(terrainIndices_.size()), GL_UNSIGNED_INT, nullptr,
                                1);
        ++stats_.drawCalls;
    }
    // Leaves unit 0 active, the one the later passes draw their textures from.
    glActiveTexture(GL_TEXTURE0);
}

// Builds decals, particles and tracers as quads in one vertex array, noting runs that share a
// texture and a blend, then uploads once and draws the runs in order. Decals come first, so smoke
// and tracers are drawn over them.
void Renderer::DrawEffects(const Camera& camera) {
    effectVertices_.clear();
    effectRuns_.clear();
    // Closes off the vertices added since first. They join the last run if its texture, blend and
    // kind match and it ends where they begin: two bullet holes of 6 vertices each become one run
    // of 12 and a single draw. An empty addition makes no run.
    auto run = [&](std::size_t first, const Texture* texture, bool additive, bool decal) {
        const std::size_t count = effectVertices_.size() - first;
        if (count == 0) return;
        if (!effectRuns_.empty()) {
            EffectRun& last = effectRuns_.back();
            if (last.texture == texture && last.additive == additive && last.decal == decal &&
                last.first + last.count == first) {
                last.count += count;
                return;
            }
        }
        effectRuns_.push_back({first, count, texture, additive, decal});
    };
    const std::array<Vector2, 4> quadUv{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};

    for (const Decal* d : drawList_.decals()) {
        const std::size_t first = effectVertices_.size();
        AddQuad(effectVertices_, d->Corners(), quadUv, d->color);
        run(first, d->texture ? d->texture.get() : DefaultTexture("BulletHole"), false, true);
    }

    const Transform& eye = camera.transform();
    // Particles are laid out along the camera's own right and up, so they face the screen wherever
    // they are.
    const Vector3 eyePos = eye.position(), right = eye.right(), up = eye.up();
    std::vector<std::size_t> order;
    for (const ParticleSystem* ps : drawList_.particles()) {
        const std::size_t first = effectVertices_.size();
        const auto& particles = ps->particles();
        order.resize(particles.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        const bool additive = ps->blend == ParticleBlend::Additive;
        // Worked out once for each particle, as the sort asks for positions many times and the
        // quads need them again.
        std::vector<Vector3> world(particles.size());
        for (std::size_t i = 0; i < particles.size(); ++i) world[i] = ps->WorldPosition(particles[i]);
        // Blending by alpha depends on order, so those particles go from far to near. Additive
        // ones sum to the same in any order and skip the sort. Squared distances compare the same
        // as real ones. Particles are sorted within their own system, not across systems.
        if (!additive) {
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return glm::dot(world[a] - eyePos, world[a] - eyePos) > glm::dot(world[b] - eyePos, world[b] - eyePos);
            });
        }
        for (std::size_t i : order) {
            const Particle& p = particles[i];
            const float half = p.size * 0.5f;
            // The half size is folded into the sine and cosine, so ax and ay are half edges
            // already. At 90 degrees c is 0 and s is the half size: ax points up and ay to the
            // left.
            const float r = glm::radians(p.rotation), c = std::cos(r) * half, s = std::sin(r) * half;
            const Vector3 ax = right * c + up * s, ay = up * c - right * s;
            const Vector3 centre = world[i];
            AddQuad(effectVertices_, {centre - ax + ay, centre + ax + ay, centre + ax - ay, centre - ax - ay}, quadUv,
                    p.color);
        }
        stats_.particles += static_cast<int>(particles.size());
        run(first, ps->texture ? ps->texture.get() : DefaultTexture("ParticleSoft"), additive, false);
    }

    for (const TracerRenderer* t : drawList_.tracers()) {
        const std::size_t first = effectVertices_.size();
        // The quad is built toward the eye's position, so that a thin line still shows its width
        // from the side.
        AddQuad(effectVertices_, LineQuad(t->tail(), t->head(), t->width, eyePos),
                {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}, t->color);
        run(first, t->texture ? t->texture.get() : DefaultTexture("Tracer"), true, false);
    }
    // Leaves before any GL state is touched.
    if (effectRuns_.empty()) return;

    effectProgram_.Use();
    effectProgram_.Set("uTexture", 0);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVertices_.size() * sizeof(EffectVertex)),
                 effectVertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Effects are tested against the scene's depth but write none, so they do not cut holes in
    // each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const EffectRun& r : effectRuns_) {
        if (r.additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // A decal lies in the surface it marks; the negative offset pulls it slightly toward the
        // camera, or the two would flicker at equal depth.
        if (r.decal) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1, -1);
        }
        // Tells the shader which blend it feeds, as GL_ONE does not apply the alpha for it.
        effectProgram_.Set("uAdditive", r.additive ? 1.0f : 0.0f);
        BindTexture(r.texture, 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        // Switched off at once, so that a following run of particles is not shifted.
        if (r.decal) glDisable(GL_POLYGON_OFFSET_FILL);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the 2D layer in batches, in the order they were added: without a depth test a later batch
// covers an earlier one. size is the window's, whatever scale the 3D view was drawn at.
void Renderer::DrawOverlay(const Draw2DList& overlay, Vector2 size) {
    if (overlay.batches().empty()) return;
    overlayProgram_.Use();
    overlayProgram_.Set("uScreen", size);
    overlayProgram_.Set("uTexture", 0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices().size() * sizeof(Vertex2D)),
                 overlay.vertices().data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Draw2DBatch& b : overlay.batches()) {
        if (b.clip) {
            // In a window 720 high, a clip rectangle whose lower edge is at 100 from the top
            // starts at scissor row 620.
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom.
            glScissor(static_cast<GLint>(std::floor(b.clip->x)),
                      static_cast<GLint>(std::floor(size.y - b.clip->yMax())),
                      static_cast<GLsizei>(std::ceil(b.clip->width)), static_cast<GLsizei>(std::ceil(b.clip->height)));
        } else {
            // Otherwise the clip of the batch before would go on cutting this one.
            glDisable(GL_SCISSOR_TEST);
        }
        BindTexture(b.texture.get(), 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    // The last batch may have been clipped, and a scissor left on would also limit later clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace engine
