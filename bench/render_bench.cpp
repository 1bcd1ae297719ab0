// Frame rate of the renderer at 1280x720 on a virtual X display (Xvfb, Mesa's software
// rasteriser): 3,000 static boxes, 30 moving capsules, 20 particle systems, a terrain and a
// full UI canvas (images with fills, labels, buttons, sliders). Each frame is a whole world
// step: updates, particle simulation, UI layout and drawing, the 3D passes and the buffer
// swap, without vsync. Ends with the headline figures fps=<x> and draw_calls=<n>.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Simulated time moves on by this fixed amount per step however long the step takes to draw, so a
// slow renderer lowers the fps figure but does not change what a given frame simulates.
constexpr float kFrame = 1.0f / 60;

// Walks its object round a circle, as soldiers and cars keep the scene moving.
class Circler final : public Component {
public:
    Vector3 centre{0, 0, 0};
    float radius = 5;
    float speed = 1;
    // The angle on the circle in radians. It sets the starting point and then grows with time.
    float phase = 0;
    void Update() override {
        phase += speed * Time::deltaTime();
        transform().SetPosition(centre + Vector3(std::cos(phase), 0, std::sin(phase)) * radius);
        // At phase 0 the object stands at centre + (radius, 0, 0) and moves towards +Z with no
        // yaw. Negating the angle keeps its +Z axis along the direction of travel for a positive
        // speed. Euler takes degrees, hence the conversion.
        transform().SetRotation(Euler(0, -glm::degrees(phase), 0));
    }
};

// Creates a child of parent whose anchors and pivot all sit at (0, 0), so position is the offset
// between the parent's corner and the element's own matching corner. Nested elements, such as
// captions and slider parts, are therefore placed relative to their button or slider, not to the
// canvas.
RectTransform& Element(World& world, Object& parent, const std::string& name, Vector2 position, Vector2 size) {
    Object& o = world.CreateObject(name, &parent);
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return *rt;
}

// A HUD-like canvas: bars, icons, a radial timer, labels, buttons with captions and sliders.
void BuildCanvas(World& world) {
    Object& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    auto icon = Texture::Load("BulletHole");
    for (int i = 0; i < 24; ++i) {
        // Two rows of twelve. The row is an integer division made before the float multiply, so
        // icon 13 lands in column 1, row 1, at (46, 46).
        auto& rt =
            Element(world, root, "Icon", {10.0f + static_cast<float>(i % 12) * 36, 10.0f + (i / 12) * 36.0f}, {32, 32});
        auto* img = rt.gameObject().AddComponent<Image>();
        img->sprite = icon;
        img->color = {1, 1, 1, 0.9f};
    }
    for (int i = 0; i < 6; ++i) {
        auto& rt = Element(world, root, "Bar", {10, 90.0f + i * 18.0f}, {200, 12});
        auto* img = rt.gameObject().AddComponent<Image>();
        img->color = {0.2f, 0.8f, 0.3f, 0.9f};
        img->fillMethod = Image::FillMethod::Horizontal;
        // The bars run from 0.3 to 0.8 full, so each is cut at a different width.
        img->fillAmount = 0.3f + 0.1f * static_cast<float>(i);
    }
    auto& timer = Element(world, root, "Timer", {760, 20}, {64, 64});
    auto* pie = timer.gameObject().AddComponent<Image>();
    pie->fillMethod = Image::FillMethod::Radial360;
    pie->fillAmount = 0.7f;
    for (int i = 0; i < 20; ++i) {
        // Four columns by five rows: label 6 is in column 2, row 1, at (500, 120).
        auto& rt = Element(world, root, "Label", {240.0f + static_cast<float>(i % 4) * 130, 90.0f + (i / 4) * 30.0f},
                           {125, 26});
        auto* text = rt.gameObject().AddComponent<Text>();
        text->text = "Kills " + std::to_string(i * 7) + " / 120";
        // The remainder is taken first and then doubled, so the sizes cycle through 14, 16 and 18
        // and the text is laid out at three font sizes.
        text->fontSize = 14 + i % 3 * 2;
    }
    for (int i = 0; i < 8; ++i) {
        auto& rt = Element(world, root, "Button", {20.0f + static_cast<float>(i) * 102, 400}, {96, 40});
        auto* img = rt.gameObject().AddComponent<Image>();
        img->color = {0.15f, 0.2f, 0.3f, 0.85f};
        auto* button = rt.gameObject().AddComponent<Button>();
        button->targetGraphic = img;
        // The caption is a child at offset (0, 0) with the button's own size, so centring the text
        // in it centres it on the button.
        auto& caption = Element(world, rt.gameObject(), "Caption", {0, 0}, {96, 40});
        auto* text = caption.gameObject().AddComponent<Text>();
        text->text = "Button " + std::to_string(i);
        text->alignment = Text::Anchor::MiddleCenter;
        text->fontSize = 16;
    }
    for (int i = 0; i < 2; ++i) {
        auto& rt = Element(world, root, "Slider", {560, 300.0f + static_cast<float>(i) * 40}, {250, 20});
        rt.gameObject().AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
        auto& fill = Element(world, rt.gameObject(), "Fill", {0, 0}, {250, 20});
        fill.gameObject().AddComponent<Image>()->color = {0.9f, 0.7f, 0.2f, 1};
        auto& handle = Element(world, rt.gameObject(), "Handle", {0, 0}, {20, 28});
        handle.gameObject().AddComponent<Image>();
        auto* slider = rt.gameObject().AddComponent<Slider>();
        // The slider refers to the rects of its two child elements, so both children have to be
        // made before it is wired up.
        slider->fillRect = &fill;
        slider->handleRect = &handle;
        slider->SetValue(0.4f + 0.3f * static_cast<float>(i));
    }
}

void BuildScene(World& world) {
    Object& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 14, -40});
    // The camera is 14 units up and pitched 18 degrees down. Its centre line meets y = 0 about 43
    // units ahead, near z = 3, where the rows of boxes begin.
    cam.transform().SetRotation(Euler(18, 0, 0));
    cam.AddComponent<Camera>()->farClipPlane = 500;

    auto* settings = world.CreateObject("Render Settings").AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogDensity = 0.006f;
    Object& sun = world.CreateObject("Sun");
    sun.transform().SetRotation(Euler(40, -30, 0));
    sun.AddComponent<Light>()->intensity = 1.1f;

    Object& terrain = world.CreateObject("Terrain");
    terrain.transform().SetPosition({-100, -3, -60});
    auto* t = terrain.AddComponent<TerrainRenderer>();
    t->flatRadius = 60;
    t->flatHeight = 0.15f;
    t->layers = {{Texture::Load("Grass"), {1, 1, 1, 1}, 6},
                 {Texture::Load("Rock"), {1, 1, 1, 1}, 8},
                 {Texture::Load("Sand"), {1, 1, 1, 1}, 6},
                 {Texture::Load("Dirt"), {1, 1, 1, 1}, 5}};

    // 3,000 static boxes: walls and crates of a town, 60 x 50 on a 2-unit grid.
    for (int i = 0; i < 3000; ++i) {
        Object& box = world.CreateObject("Box");
        const int x = i % 60, z = i / 60;
        // Heights come from the grid position, not from a random source, so every run draws the
        // same town. There are five, 0.5 to 2.5 in steps of 0.5. Box 125 has x = 5 and z = 2: (35
        // + 26) % 5 = 1, which gives a height of 1.
        const float h = 0.5f + static_cast<float>((x * 7 + z * 13) % 5) * 0.5f;
        // Raising the centre by half the height puts the foot of every box at y = 0, whatever its
        // height.
        box.transform().SetPosition({static_cast<float>(x) * 2 - 60, h * 0.5f, static_cast<float>(z) * 2});
        auto* r = box.AddComponent<MeshRenderer>();
        r->size = {1.2f, h, 1.2f};
        r->color = {0.5f + 0.1f * static_cast<float>(x % 4), 0.45f, 0.4f + 0.1f * static_cast<float>(z % 3), 1};
    }
    for (int i = 0; i < 30; ++i) {
        Object& walker = world.CreateObject("Capsule");
        auto* r = walker.AddComponent<MeshRenderer>();
        r->primitive = PrimitiveType::Capsule;
        r->size = {0.6f, 0.9f, 0.6f};
        r->center = {0, 0.9f, 0};
        r->color = i % 2 ? Color{0.23f, 0.43f, 0.72f, 1} : Color{0.72f, 0.23f, 0.23f, 1};
        auto* c = walker.AddComponent<Circler>();
        // Six columns 15 apart and five rows 18 apart. With a radius of 4 the circles never
        // overlap.
        c->centre = {static_cast<float>(i % 6) * 15 - 40, 0, static_cast<float>(i / 6) * 18 + 5};
        c->radius = 4;
        c->speed = 0.5f + 0.05f * static_cast<float>(i);
        // Walker i starts i radians round its circle, so together with the differing speeds the
        // walkers do not move in step.
        c->phase = static_cast<float>(i);
    }
    for (int i = 0; i < 20; ++i) {
        Object& fx = world.CreateObject("Smoke");
        fx.transform().SetPosition({static_cast<float>(i % 5) * 25 - 50, 1, static_cast<float>(i / 5) * 25 + 5});
        // Turns the emitter's +Z axis straight up.
        fx.transform().SetRotation(Euler(-90, 0, 0));
        auto* ps = fx.AddComponent<ParticleSystem>();
        // At 20 particles a second living 2 to 3 seconds, a system holds about 50 once it levels
        // off, roughly 1,000 over the twenty. That takes up to three simulated seconds, or 180
        // frames.
        ps->rateOverTime = 20;
        ps->startLifetime = {2, 3};
        ps->startSize = {1, 2};
        ps->startSpeed = {1, 2};
        ps->startColor = {0.4f, 0.4f, 0.4f, 0.6f};
        ps->texture = Texture::Load("Smoke");
        // Systems 0, 4, 8, 12 and 16 are additive and the other fifteen alpha blended, so both
        // blend modes occur in a frame.
        ps->blend = i % 4 == 0 ? ParticleBlend::Additive : ParticleBlend::Alpha;
        // Keys are time and alpha: a particle fades in over the first fifth of its life and out
        // over the rest.
        ps->colorOverLifetime.alphaKeys = {{0, 0}, {0.2f, 1}, {1, 0}};
    }
    BuildCanvas(world);
}

// The member order matters. Members are destroyed in reverse, so on any return from main the world
// goes first, then the window, then the display it was opened on.
struct Stage {
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    // Not owned: the world holds the render system, so this pointer is dead once the world is
    // reset.
    RenderSystem* render = nullptr;
};

// A benchmark function receives only its State, so main hands over its local stage through this
// pointer. It must be set before the benchmarks run.
Stage* g_stage = nullptr;
// Google Benchmark may call BM_Frame several times while it settles on an iteration count. Each
// call overwrites this, so the last one is reported. It stays 0 if a filter leaves BM_Frame out.
double g_fps = 0;

void BM_Frame(benchmark::State& state) {
    World& world = *g_stage->world;
    std::int64_t frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    g_fps = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    // kIsRate makes the library divide the frame count by the elapsed time, which is wall time
    // here because of UseRealTime.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// Wall time is used because CPU time of the calling thread would miss rasterising on other threads
// and waiting at the buffer swap.
BENCHMARK(BM_Frame)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsole(false);
    std::string error;
    Stage stage;
    // The display has to be running before a window can be opened on it.
    stage.display = VirtualDisplay::Start(kWidth, kHeight, &error);
    if (!stage.display) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    stage.window = Window::Create({"render_bench", kWidth, kHeight, false, false}, &error);
    if (!stage.window) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    stage.world = std::make_unique<World>();
    World& world = *stage.world;
    Input::SetWindowSize(stage.window->drawableSize());
    world.AddSystem(std::make_unique<UiSystem>(world));
    stage.render = &world.AddSystem(std::make_unique<RenderSystem>(world, *stage.window));
    BuildScene(world);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // particles fill in, textures upload
    // Set only after the scene is built and warmed up, so none of that cost falls inside the timed
    // loop.
    g_stage = &stage;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // A reference into the render system, so the figures have to be printed before the world is
    // reset below.
    const RenderStats& stats = stage.render->stats();
    std::printf("mesh_instances=%d\nparticles=%d\n", stats.meshInstances, stats.particles);
    std::printf("draw_calls=%d\nfps=%.1f\n", stats.drawCalls, g_fps);
    // The world goes before the window: its renderer needs the GL context to clean up.
    stage.world.reset();
    return 0;
}
