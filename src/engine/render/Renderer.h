#pragma once

// Draws a world through OpenGL: every enabled camera in depth order, then the 2D layer.
// Needs a current GL context (the Window's).

#include "engine/render/DrawList.h"
#include "engine/render/EdgeFilter.h"
#include "engine/render/GlProgram.h"
#include "engine/render/PassClock.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/StaticGeometry.h"
#include "engine/render/SunShadow.h"
#include "engine/render/TerrainLayerArrays.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Draw2DList;
class Texture;
class World;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int shadowDrawCalls = 0;
    Vector2 viewSize{0, 0};  // pixels the 3D view was drawn at
};

struct EffectVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

class Renderer {
public:
    explicit Renderer(bool gles);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the 2D layer's shader failed to build (the reason is in the log).
    bool ok() const { return ok_; }
    // The 3D view's shaders are built the first time a camera draws, or here: a start whose first
    // screen is 2D alone (the menus) shows it sooner. False when one failed to build.
    bool SceneReady();
    // The context draws on the CPU (Mesa's llvmpipe and the like).
    bool software() const { return software_; }

    // Draws into the window's framebuffer, or into `framebuffer` when one is given, with the
    // current quality switches unless others are given.
    void Render(const World& world, Vector2 size, const Draw2DList& overlay, unsigned framebuffer = 0,
                const QualitySwitches* quality = nullptr);
    // The same in three steps, so that a frame's view can be put into the window later, while
    // the next frame is under way: the sun's shadow map, the 3D view (into the framebuffer, or
    // apart when scaled or filtered), and Compose, which puts the last view drawn into its
    // framebuffer with a 2D layer over it. Compose may follow the next frame's shadow map, but
    // comes before its view.
    void DrawShadows(const World& world, Vector2 size, unsigned framebuffer = 0,
                     const QualitySwitches* quality = nullptr);
    void DrawView(const World& world);
    void Compose(const Draw2DList& overlay);
    const RenderStats& stats() const { return stats_; }
    PassClock& passClock() { return passClock_; }

private:
    struct Environment;
    struct EffectRun {
        std::size_t first, count;
        const Texture* texture;
        bool additive;
        bool decal;
    };

    void RenderCamera(const World& world, const Camera& camera, Vector2 size, const Environment& env,
                      const QualitySwitches& quality);
    void SetSceneUniforms(GlProgram& program, const Camera& camera, const Matrix4& viewProj, const Environment& env);
    void DrawSky(const Camera& camera, const Matrix4& projection, const Environment& env);
    // Draws the sun's shadow map for the world's first camera; false when there is none to draw.
    bool DrawShadowMap(const World& world, const Camera* camera, float aspect, const Environment& env,
                       const QualitySwitches& quality);
    void DrawOpaque();
    void DrawTransparent();
    void DrawTerrains(const Camera& camera, const Matrix4& viewProj, Vector2 size);
    void DrawEffects(const Camera& camera);
    void DrawOverlay(const Draw2DList& overlay, Vector2 size);
    void BindInstances(const MeshInstance* instances, std::size_t count);
    // The instances of every batch of a pass in the instance buffer at once: one upload a pass
    // rather than one a draw, each of which a software rasteriser pays for with a new buffer.
    // Those of the merged draws follow, one each.
    void UploadInstances(const std::vector<MeshBatch>& batches, const std::vector<MergedDraw>& merged);
    // Draws the merged still meshes of a pass, whose instances follow the batches' from `first` on.
    void DrawMerged(const DrawList& list, std::size_t first, bool shadowPass);
    // Points the bound vertex array's instance attributes at the uploaded instances from `first` on.
    void PointInstances(std::size_t first);
    void BindTexture(const Texture* texture, int unit);

    bool BuildScenePrograms();

    bool gles_ = false;
    bool ok_ = false;
    bool sceneTried_ = false;
    bool sceneOk_ = false;
    // The lit programs without ([0]) and with ([1]) the sun's shadow map and the ground's fine grain.
    struct LitPrograms {
        GlProgram mesh, terrain;
    };
    std::array<LitPrograms, 2> lit_;
    LitPrograms& Lit() { return lit_[shadowParams_.x > 0.5f ? 1 : 0]; }
    GlProgram effectProgram_, skyProgram_, sunProgram_, overlayProgram_, shadowProgram_;
    unsigned instanceBuffer_ = 0;
    unsigned terrainIndexBuffer_ = 0;
    // A software rasteriser bins on the calling thread and draws only when flushed: flushing
    // after the big opaque passes lets its threads draw them while the rest is binned.
    bool software_ = false;
    unsigned effectVao_ = 0, effectBuffer_ = 0;
    unsigned overlayVao_ = 0, overlayBuffer_ = 0;
    unsigned skyVao_ = 0, skyBuffer_ = 0, skyIndexBuffer_ = 0, sunVao_ = 0;
    int skyIndexCount_ = 0;
    std::shared_ptr<Texture> white_;
    SceneTarget sceneTarget_;
    EdgeFilter edgeFilter_;
    SunShadow sunShadow_;
    DrawList shadowCasters_;
    StaticGeometry still_;
    unsigned mergedIndexBuffer_ = 0;
    unsigned casterIndexBuffer_ = 0;
    std::vector<std::uint32_t> casterIndices_;
    Matrix4 shadowMatrix_{1};
    Vector4 shadowParams_{0, 0, 1, 0};
    unsigned framebuffer_ = 0;  // where the frame being drawn goes
    // The frame being drawn, from its shadow map to its view.
    Vector2 size_{0, 0};
    QualitySwitches quality_;
    std::vector<Camera*> cameras_;
    std::unique_ptr<Environment> env_;
    bool scene_ = false;
    // How the last view drawn is put into its framebuffer.
    struct Composition {
        bool apart = false, filtered = false;
        Vector2 size{0, 0};
        unsigned framebuffer = 0;
    };
    Composition composition_;
    DrawList drawList_;
    std::vector<EffectVertex> effectVertices_;
    std::vector<EffectRun> effectRuns_;
    std::vector<std::uint32_t> terrainIndices_;
    TerrainLayerArrays terrainLayers_;
    std::vector<MeshInstance> passInstances_;
    RenderStats stats_;
    PassClock passClock_;
};

}  // namespace engine
