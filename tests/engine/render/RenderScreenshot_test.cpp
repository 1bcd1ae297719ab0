// Draws small scenes into a real window on a virtual X display and reads the screenshot back.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/FileReplace.h"
#include "engine/io/Picture.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureTarget.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/render/Window.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace engine;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// A layer number, not a mask: the culling masks below shift it into place, 1u << 8 being 256.
constexpr int kWeaponLayer = 8;

// Run on both kinds of context the shaders are written for.
class RenderScreenshotTest : public ::testing::TestWithParam<bool> {
protected:
    // One display serves the whole suite and has to be up before SetUp opens a window on it.
    // release() gives up the smart pointer's ownership, so TearDownTestSuite must delete it.
    // Without Xvfb nothing is started and SetUp skips each test.
    static void SetUpTestSuite() {
        if (!VirtualDisplay::Available()) return;
        std::string error;
        display_ = VirtualDisplay::Start(1280, 720, &error).release();
        ASSERT_NE(display_, nullptr) << error;
    }
    // The level outlives a test, so a test that lowers it would change the next one's pictures if
    // it were not put back here.
    void TearDown() override { QualitySettings::SetLevel(QualityLevel::High); }

    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    // Builds the scene the tests start from. The camera at z = -5 and the box at z = 0 share x = 0
    // and y = 1, so the box covers the middle of the picture, where the tests look for red.
    void SetUp() override {
        if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
        Log::SetConsole(false);
        std::string error;
        window = Window::Create({"render test", kWidth, kHeight, false, false, GetParam()}, &error);
        ASSERT_TRUE(window) << error;
        // Getting the other kind of context would let both parameter runs test the same shaders,
        // so this ends the test.
        ASSERT_EQ(window->gles(), GetParam());
        render = &world.AddSystem(std::make_unique<RenderSystem>(world, *window));
        ASSERT_TRUE(render->ok());

        Object& camObject = world.CreateObject("Main Camera");
        camObject.SetTag("MainCamera");
        camObject.transform().SetPosition({0, 1, -5});
        mainCamera = camObject.AddComponent<Camera>();
        // Every bit but the weapon layer's stays set, so this camera draws the whole scene except
        // objects on layer 8.
        mainCamera->cullingMask = ~(1u << kWeaponLayer);

        world.CreateObject("Settings").AddComponent<RenderSettings>();
        Object& sun = world.CreateObject("Sun");
        sun.transform().SetRotation(Euler(50, 30, 0));
        sun.AddComponent<Light>()->intensity = 1;

        Object& box = world.CreateObject("Red box");
        box.transform().SetPosition({0, 1, 0});
        auto* r = box.AddComponent<MeshRenderer>();
        r->color = {1, 0, 0, 1};
        r->emission = 1;
    }

    // Takes the picture the long way round, through a file and the decoder, so saving is tested
    // too. It returns a value, which rules out ASSERT in here: a failure is recorded, the test
    // runs on, and the caller gets a default Picture. Tests that depend on the size assert it
    // themselves.
    io::Picture Shoot() {
        const tf_test::TempFolder folder("tf_render_");
        const auto file = folder.path() / "shot.png";
        EXPECT_TRUE(render->SaveScreenshot(file));
        // 16u << 20 is 16 MiB, far above the 230,400 bytes that 320 x 180 pixels take even
        // uncompressed.
        auto bytes = io::ReadWholeFile(file, 16u << 20);
        auto picture = bytes ? io::DecodePicture(*bytes) : std::nullopt;
        EXPECT_TRUE(picture);
        return picture ? *picture : io::Picture{};
    }

    // Reads one pixel at fractions of the picture, u from the left and v from the top, both within
    // 0 to 1. Scaling by width - 1 makes 1 land on the last pixel instead of one past it. In a 320
    // x 180 shot (0.5, 0.5) gives 159.5 and 89.5, cut to pixel (159, 89), whose bytes start at (89
    // * 320 + 159) * 4 = 114556. Alpha is not read but set to 1.
    static Color At(const io::Picture& p, float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(p.width - 1));
        const int y = static_cast<int>(v * static_cast<float>(p.height - 1));
        const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }

    static inline VirtualDisplay* display_ = nullptr;
    World world;
    std::unique_ptr<Window> window;
    // Both pointers only borrow: the system was moved into the world and the camera belongs to an
    // object there.
    RenderSystem* render = nullptr;
    Camera* mainCamera = nullptr;
};

TEST_P(RenderScreenshotTest, ShowsTheBoxInTheCentreUnderTheSky) {
    world.Step(1.0f / 60);
    const io::Picture shot = Shoot();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    const Color centre = At(shot, 0.5f, 0.5f);
    EXPECT_GT(centre.r, 0.8f);
    EXPECT_LT(centre.g, 0.25f);
    EXPECT_LT(centre.b, 0.25f);

    // v = 0.02 is row 3 of 180, close under the upper edge and clear of the box.
    const Color top = At(shot, 0.5f, 0.02f);
    EXPECT_GT(top.b, top.r + 0.1f) << "the sky at the top is blue";
    EXPECT_GT(top.b, 0.3f);

    EXPECT_GT(render->stats().drawCalls, 1);
}

// The merged still geometry lets the CPU copy of its vertices go once the GL context holds them,
// the view still shows the merged box, and a new context has the vertices merged again.
TEST_P(RenderScreenshotTest, MergedStillGeometryLetsItsVerticesGoOnceUploadedAndMergesThemAgainForANewContext) {
    // The bound is inclusive, so this is kSettleFrames + 2 steps, one more than the updates given
    // to `still` below. The shot is thus taken after the box has had time to be merged and drawn
    // from the merge.
    for (int i = 0; i <= StaticGeometry::kSettleFrames + 1; ++i) world.Step(1.0f / 60);
    const Color centre = At(Shoot(), 0.5f, 0.5f);
    EXPECT_GT(centre.r, 0.8f);
    EXPECT_LT(centre.g, 0.25f);

    // A second instance, driven by hand, whose groups the test can look into between one update
    // and the next.
    StaticGeometry still;
    for (int i = 0; i <= StaticGeometry::kSettleFrames; ++i) still.Update(world);
    ASSERT_EQ(still.groups().size(), 1u);
    const Mesh& merged = *still.groups()[0].mesh;
    ASSERT_FALSE(merged.vertices().empty());
    // Binding uploads the mesh but leaves the CPU copy alone; it is the next Update that finds it
    // uploaded and drops the vertices. The indices stay.
    GpuMeshes::Bind(merged);
    still.Update(world);
    EXPECT_TRUE(merged.vertices().empty());
    EXPECT_FALSE(merged.indices().empty());

    std::string error;
    const auto another = Window::Create({"another context", kWidth, kHeight, false, false, GetParam()}, &error);
    ASSERT_TRUE(another) << error;
    GpuTextures::BeginContext();  // as a renderer on the new window does
    // The vertices were dropped and the old context's buffers are of no use to the new one, so
    // this update has to build them from the renderers again. The mesh is then fetched from the
    // group afresh, since `merged` may refer to the one before.
    still.Update(world);
    EXPECT_FALSE(still.groups()[0].mesh->vertices().empty());
}

TEST_P(RenderScreenshotTest, TheSunsDiscShinesWhiteInItsGlowInTheBlueSky) {
    // Looking straight into the sun: the light shines 50 degrees down, turned 30 about the vertical.
    mainCamera->transform().SetRotation(Euler(-50, 210, 0));
    // The camera's turn is the sun's reversed: the pitch 50 becomes -50 and the yaw 30 becomes 30
    // + 180 = 210. That puts the disc in the centre of the picture.
    world.Step(1.0f / 60);
    const io::Picture shot = Shoot();
    // On the middle row these are pixels 159, 178 and 303: the disc's centre, 19 pixels beside it
    // and 144 pixels away.
    const Color disc = At(shot, 0.5f, 0.5f), glow = At(shot, 0.56f, 0.5f), sky = At(shot, 0.95f, 0.5f);
    // White needs all three channels high, so the smallest of them is tested.
    EXPECT_GT(std::min({disc.r, disc.g, disc.b}), 0.95f) << "the disc";
    EXPECT_LT(glow.b, 0.98f) << "the disc is small";
    EXPECT_GT(glow.r + glow.g + glow.b, sky.r + sky.g + sky.b + 0.1f) << "the glow round it";
    EXPECT_GT(sky.b, sky.r + 0.1f) << "the sky away from it is blue";
}

TEST_P(RenderScreenshotTest, TranslucentSheetBlendsOverTheBoxBehindIt) {
    Object& sheet = world.CreateObject("Blue glass");
    // At z = -2 the sheet stands between the camera at -5 and the box at 0, on the line through
    // the picture's centre.
    sheet.transform().SetPosition({0, 1, -2});
    auto* r = sheet.AddComponent<MeshRenderer>();
    r->size = {2, 2, 0.05f};
    r->color = {0, 0, 1, 0.5f};
    r->emission = 1;
    r->transparent = true;

    world.Step(1.0f / 60);
    const Color centre = At(Shoot(), 0.5f, 0.5f);
    // Half of blue (0, 0, 1) over half of red (1, 0, 0) makes (0.5, 0, 0.5). The red half is there
    // only if the box was drawn before the sheet.
    EXPECT_NEAR(centre.r, 0.5f, 0.1f) << "half the red box shows through";
    EXPECT_NEAR(centre.b, 0.5f, 0.1f) << "half the sheet's blue";
}

TEST_P(RenderScreenshotTest, WeaponCameraDrawsItsLayerOverTheMainViewAndTheOverlayGoesOnTop) {
    Object& weaponCam = world.CreateObject("Weapon Camera");
    weaponCam.transform().SetPosition({0, 1, -5});
    auto* cam = weaponCam.AddComponent<Camera>();
    cam->depth = 1;
    // Clearing depth alone keeps the main camera's colours and forgets its distances. With those
    // kept, the gun at z = 2 would fail the depth test against the box in front of it.
    cam->clearFlags = CameraClearFlags::Depth;
    cam->cullingMask = 1u << kWeaponLayer;
    cam->fieldOfView = 50;

    // A green gun barrel that sits behind the red box: only the weapon camera draws it, and
    // over everything, since it starts from a cleared depth.
    Object& gun = world.CreateObject("Gun");
    gun.SetLayer(kWeaponLayer);
    gun.transform().SetPosition({0, 1, 2});
    auto* g = gun.AddComponent<MeshRenderer>();
    g->size = {0.5f, 0.5f, 0.5f};
    g->color = {0, 1, 0, 1};
    g->emission = 1;

    world.Step(1.0f / 60);
    // Queued between the step and the shot, so it belongs to the picture Shoot saves. It covers x
    // 300 to 319 and y 0 to 19, and the corner sample below reads pixel (315, 3) inside it.
    Draw2D::Quad(Rect(kWidth - 20, 0, 20, 20), {1, 1, 0, 1});
    const io::Picture shot = Shoot();
    const Color centre = At(shot, 0.5f, 0.5f);
    EXPECT_GT(centre.g, 0.8f);
    EXPECT_LT(centre.r, 0.25f);
    const Color corner = At(shot, 0.99f, 0.02f);
    EXPECT_GT(corner.r, 0.9f);
    EXPECT_GT(corner.g, 0.9f);
    EXPECT_LT(corner.b, 0.1f);

    cam->SetEnabled(false);
    // No Step comes between switching the camera off and this shot: saving a screenshot draws the
    // world as it stands at the call.
    const Color withoutWeapon = At(Shoot(), 0.5f, 0.5f);
    EXPECT_GT(withoutWeapon.r, 0.8f) << "the main camera's mask leaves the gun out";
}

TEST_P(RenderScreenshotTest, TerrainShowsItsLayersWhereTheirWeightsAre) {
    // Flat ground (drawn at its coarsest level: two triangles a chunk) seen from straight above,
    // a layer to each quarter: red south-west, green south-east, blue north-west and the fourth,
    // which takes what the others leave, yellow north-east. The layers' textures differ in size
    // (none is plain white).
    TerrainSurface surface;
    // 33 samples a side make 32 cells, each 40 / 32 = 1.25 units wide.
    surface.resolution = 33;
    surface.size = {40, 4, 40};
    surface.heights.assign(33 * 33, 0.0f);
    surface.alphamapResolution = 2;
    surface.layerCount = 4;
    // Four weights for each of the 2 x 2 texels, with x running fastest and then z: south-west,
    // south-east, north-west, north-east. Each texel gives its full weight to one layer.
    surface.weights = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Object& ground = world.CreateObject("Ground");
    // The terrain spreads from its corner toward +X and +Z, so half its 40 units is taken off to
    // centre it under the camera.
    ground.transform().SetPosition({-20, 0, -20});
    auto* terrain = ground.AddComponent<TerrainRenderer>();
    const auto white4 = Texture::FromPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
    terrain->layers = {{nullptr, {1, 0, 0, 1}, 8},
                       {Texture::Solid({1, 1, 1, 1}), {0, 1, 0, 1}, 6},
                       {white4, {0, 0, 1, 1}, 5},
                       {nullptr, {1, 1, 0, 1}, 4}};
    terrain->SetSurface(surface);
    mainCamera->transform().SetPosition({0, 30, 0});
    // Looking straight down, +X is to the right and +Z is up in the picture, so south lies at the
    // larger v. The red box still stands in the middle, and the samples keep to the quarters
    // around it.
    mainCamera->transform().SetRotation(Euler(90, 0, 0));

    world.Step(1.0f / 60);
    const io::Picture shot = Shoot();
    const Color southWest = At(shot, 0.3f, 0.75f), southEast = At(shot, 0.7f, 0.75f), northWest = At(shot, 0.3f, 0.25f),
                northEast = At(shot, 0.7f, 0.25f);
    // The ground is lit, so its brightness is not fixed; what is checked is the lead of the
    // layer's own colour over the other channels.
    EXPECT_GT(southWest.r, std::max(southWest.g, southWest.b) + 0.2f);
    EXPECT_GT(southEast.g, std::max(southEast.r, southEast.b) + 0.2f);
    EXPECT_GT(northWest.b, std::max(northWest.r, northWest.g) + 0.2f);
    EXPECT_GT(std::min(northEast.r, northEast.g), northEast.b + 0.2f);
}

TEST_P(RenderScreenshotTest, EveryPresetDrawsTheSceneAtItsScaleIntoTheWholeWindow) {
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        SCOPED_TRACE(std::string(QualitySettings::NameOf(level)));
        QualitySettings::SetLevel(level);
        world.Step(1.0f / 60);
        const io::Picture shot = Shoot();
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);
        const float scale = QualitySettings::current().renderScale;
        // The scene is drawn at the scaled size while the shot keeps the window's: low, at 50 %,
        // draws 160 x 90 and still yields 320 x 180.
        EXPECT_EQ(render->stats().viewSize, glm::round(Vector2(kWidth, kHeight) * scale));
        const Color centre = At(shot, 0.5f, 0.5f);
        EXPECT_GT(centre.r, 0.8f);
        EXPECT_LT(centre.g, 0.25f);
        const Color top = At(shot, 0.5f, 0.02f);
        EXPECT_GT(top.b, top.r + 0.1f) << "the sky fills the window up to its edge";
        const Color corner = At(shot, 0.99f, 0.98f);
        EXPECT_GT(corner.r + corner.g + corner.b, 0.05f) << "no black border where the scaled view ends";
    }
}

TEST_P(RenderScreenshotTest, AViewIsComposedUnderItsOwn2DLayerAfterTheNextFramesShadowMap) {
    // As a software rasteriser's frames are drawn: a view is put into its framebuffer once
    // the next frame has drawn its shadow map, and that frame's scene has moved on.
    Renderer renderer(window->gles());
    PictureTarget target;
    ASSERT_TRUE(target.Begin(kWidth, kHeight));
    auto* box = world.Find("Red box")->GetComponent<MeshRenderer>();
    world.Step(1.0f / 60);
    // Records one corner quad into a list of its own. The drawing target is shared, so the former
    // one is put back afterwards; otherwise later 2D calls would land in this list too.
    const auto layer = [](const Color& color) {
        auto list = std::make_unique<Draw2DList>();
        Draw2DList* drawn = Draw2DList::Target();
        Draw2DList::SetTarget(list.get());
        Draw2D::Quad(Rect(kWidth - 20, 0, 20, 20), color);
        Draw2DList::SetTarget(drawn);
        return list;
    };
    const auto yellow = layer({1, 1, 0, 1}), cyan = layer({0, 1, 1, 1});
    // With high's scale of 1 and no filter, neither scaling nor filtering needs a picture in
    // between.
    QualitySwitches straight = QualitySettings::Preset(QualityLevel::High);
    straight.antiAliasing = false;
    // Scaled up; filtered; drawn straight into the framebuffer.
    for (const QualitySwitches& quality :
         {QualitySettings::Preset(QualityLevel::Medium), QualitySettings::Preset(QualityLevel::High), straight}) {
        SCOPED_TRACE(testing::Message() << quality.renderScale << " scale, filtered " << quality.antiAliasing);
        const Vector2 size(kWidth, kHeight);
        // Red marks the first frame and blue the second. The box turns blue and the second frame's
        // shadows are drawn before the first view is composed, so blue in the centre would mean
        // the view was taken from the wrong frame.
        box->color = {1, 0, 0, 1};
        renderer.DrawShadows(world, size, target.framebuffer(), &quality);
        renderer.DrawView(world);
        box->color = {0, 0, 1, 1};
        renderer.DrawShadows(world, size, target.framebuffer(), &quality);
        renderer.Compose(*yellow);
        io::Picture shown = target.Read();
        EXPECT_GT(At(shown, 0.5f, 0.5f).r, 0.8f) << "the first frame's view";
        EXPECT_LT(At(shown, 0.5f, 0.5f).b, 0.25f);
        // Yellow has no blue and cyan no red, so one channel tells whose 2D layer lies in the
        // corner.
        EXPECT_LT(At(shown, 0.99f, 0.02f).b, 0.1f) << "under the first frame's 2D layer";
        EXPECT_GT(At(shown, 0.99f, 0.02f).r, 0.9f);

        ASSERT_TRUE(target.Begin(kWidth, kHeight));
        renderer.DrawView(world);
        renderer.Compose(*cyan);
        shown = target.Read();
        EXPECT_GT(At(shown, 0.5f, 0.5f).b, 0.8f) << "the second frame's view";
        EXPECT_LT(At(shown, 0.99f, 0.02f).r, 0.1f) << "under its own 2D layer";
        // Readies the target for the next quality's first frame, as the Begin before the loop did
        // for the first quality.
        ASSERT_TRUE(target.Begin(kWidth, kHeight));
    }
}

TEST_P(RenderScreenshotTest, TheEdgeFilterSmoothsSlantedEdgesAndLeavesTheRestAsDrawn) {
    // The red box turned about the view's axis: its edges cross the pixel rows on a slant.
    Object& box = *world.Find("Red box");
    box.transform().SetRotation(Euler(0, 0, 30));
    box.GetComponent<MeshRenderer>()->size = {2, 2, 2};
    QualitySwitches rough = QualitySettings::Preset(QualityLevel::High);
    rough.renderScale = 1;
    rough.antiAliasing = false;
    QualitySwitches filtered = rough;
    filtered.antiAliasing = true;
    // Both pictures come from the same unstepped world with the switches passed in, so the filter
    // is the only difference between them.
    const auto plain = render->DrawPicture(world, kWidth, kHeight, rough);
    const auto smooth = render->DrawPicture(world, kWidth, kHeight, filtered);
    ASSERT_TRUE(plain && smooth);

    // Over 200 of 255 in the red channel counts as the box.
    const auto red = [&](int x, int y) { return plain->rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4] > 200; };
    int changed = 0;
    // The two-pixel margin keeps the 5 x 5 search below inside the picture.
    for (int y = 2; y < kHeight - 2; ++y)
        for (int x = 2; x < kWidth - 2; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
            bool moved = false;
            // The bytes widen to int before the subtraction, so a negative difference is handled.
            // Up to 24 of 255 passes as unchanged.
            for (int c = 0; c < 3; ++c) moved = moved || std::abs(plain->rgba[i + c] - smooth->rgba[i + c]) > 24;
            if (!moved) continue;
            ++changed;
            // Only where the box's edge runs: red and not red within two pixels.
            bool inside = false, outside = false;
            // The conditional picks which flag to set; only a mix of red and other pixels in the
            // block sets both.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) (red(x + dx, y + dy) ? inside : outside) = true;
            EXPECT_TRUE(inside && outside) << "changed away from an edge at " << x << "," << y;
        }
    // The box's outline is some 200 pixels long on this screen; most of it gets smoothed.
    EXPECT_GT(changed, 100);
}

TEST_P(RenderScreenshotTest, ABlocksSideTakesLessAmbientLightTowardTheGroundThanABoxs) {
    world.Find("Red box")->SetActive(false);
    world.Find("Sun")->GetComponent<Light>()->intensity = 0;  // ambient light alone
    // A block on the left and a plain box on the right, 3 m tall, standing on y = 0.
    for (const auto& [x, primitive] : {std::pair(-1.6f, PrimitiveType::Block), std::pair(1.6f, PrimitiveType::Box)}) {
        Object& o = world.CreateObject("Wall");
        // Centred at 1.5 and 3 high, each wall reaches from y = 0 to 3. At x = -1.6 and 1.6 they
        // mirror each other about the camera, with a gap of 0.2 between them.
        o.transform().SetPosition({x, 1.5f, 2});
        auto* r = o.AddComponent<MeshRenderer>();
        r->primitive = primitive;
        r->size = {3, 3, 1};
    }
    mainCamera->transform().SetPosition({0, 1.5f, -6});
    world.Step(1.0f / 60);
    const io::Picture shot = Shoot();
    // Reads a point on the walls' near face, which lies at z = 2 - 0.5 = 1.5. The projection gives
    // pixels, and dividing by the window's size turns them into the fractions At takes.
    const auto brightness = [&](float x, float y) {
        const Vector3 p = mainCamera->WorldToScreenPoint({x, y, 1.5f}, {kWidth, kHeight});
        const Color c = At(shot, p.x / kWidth, p.y / kHeight);
        return c.r + c.g + c.b;
    };
    EXPECT_LT(brightness(-1.6f, 0.1f), brightness(-1.6f, 2.5f) * 0.8f) << "the block darkens at its foot";
    EXPECT_NEAR(brightness(1.6f, 0.1f), brightness(1.6f, 2.5f), 0.05f) << "the box does not";
    EXPECT_NEAR(brightness(-1.6f, 2.5f), brightness(1.6f, 2.5f), 0.05f) << "out of the ground's reach both are alike";
}

// Seen from above: lit ground with a pillar in the open and a low block in the shade of a wall.
// The sun falls toward +Z, so shadows reach out on the +Z side of what casts them.
class SunShadowScene {
public:
    explicit SunShadowScene(World& world) {
        // The fixture's sun is the only light, so it is the one found. At 60 degrees down a shadow
        // is height / tan 60 long, about 0.58 of the height.
        world.FindObjectOfType<Light>()->transform().SetRotation(Euler(60, 0, 0));
        Box(world, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        Box(world, "Pillar", {-3, 1, 0}, {1, 2, 1});
        Box(world, "Wall", {3, 1.5f, -1}, {3, 3, 0.4f});
        Box(world, "Block", {3, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
    }

private:
    static void Box(World& world, const char* name, Vector3 position, Vector3 size) {
        Object& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        auto* r = o.AddComponent<MeshRenderer>();
        r->size = size;
        // Plain grey with no emission set, so that light and shadow decide how bright it looks.
        r->color = {0.8f, 0.8f, 0.8f, 1};
    }
};

TEST_P(RenderScreenshotTest, SunShadowFallsBehindABoxInSunlightAndAddsNothingInAWallsShade) {
    // Only the constructor matters: the objects it makes belong to the world.
    const SunShadowScene scene(world);
    mainCamera->transform().SetPosition({0, 14, 0.5f});
    mainCamera->transform().SetRotation(Euler(90, 0, 0));
    const auto brightness = [&](const io::Picture& shot, Vector3 ground) {
        const Vector3 p = mainCamera->WorldToScreenPoint(ground, {kWidth, kHeight});
        const Color c = At(shot, p.x / kWidth, p.y / kHeight);
        return c.r + c.g + c.b;
    };
    // The pillar's shadow runs from its back at z = 0.5 about 1.15 further, to 1.65, so 1.1 is
    // inside. The wall's runs from -0.8 to about 0.93, and holds both 0.2 and 0.45. The second of
    // these also lies in the reach of the block, 0.3 to about 0.65. The open point is on the
    // sunward side.
    const Vector3 open{-3, 0, -2.5f}, behindPillar{-3, 0, 1.1f}, wallShade{2, 0, 0.2f}, behindBlock{3, 0, 0.45f};

    QualitySettings::SetLevel(QualityLevel::Medium);
    world.Step(1.0f / 60);
    const io::Picture shot = Shoot();
    EXPECT_GT(render->stats().shadowDrawCalls, 0);
    EXPECT_LT(brightness(shot, behindPillar), brightness(shot, open) * 0.75f) << "the pillar's shadow";
    EXPECT_LT(brightness(shot, wallShade), brightness(shot, open) * 0.75f) << "the wall's shadow";
    EXPECT_NEAR(brightness(shot, behindBlock), brightness(shot, wallShade), 0.06f)
        << "a shadow inside the wall's shade is no darker than the shade";

    // Same scene and same points, with the shadow pass gone: the ground behind the pillar must now
    // match the open ground.
    QualitySettings::SetLevel(QualityLevel::Low);
    world.Step(1.0f / 60);
    const io::Picture flat = Shoot();
    EXPECT_EQ(render->stats().shadowDrawCalls, 0);
    EXPECT_NEAR(brightness(flat, behindPillar), brightness(flat, open), 0.06f) << "no shadow map at low";
}

// Runs each test twice. The parameter is the last field handed to Window::Create, and the lambda
// puts the context's kind into the test's name.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderScreenshotTest, ::testing::Values(false, true),
                         [](const auto& context) { return context.param ? "GLES3" : "GL33Core"; });

}  // namespace
