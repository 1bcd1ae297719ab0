#include "ui/MenuPictureStudio.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/GrassPatch.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace tf {

using engine::Vector3;

namespace {

// A picture is drawn once and kept, so it may take the best the renderer has; its shadows
// reach as far as its camera sees, in a map finer than a frame's, as it covers far more ground.
engine::QualitySwitches PictureQuality() {
    engine::QualitySwitches q = engine::QualitySettings::Preset(engine::QualityLevel::High);
    q.shadowDistance = 600;
    q.shadowMapSize = 2048;
    q.drawDistance = 1000;
    return q;
}

bool IsScenery(const engine::Component& c) {
    return dynamic_cast<const engine::MeshRenderer*>(&c) || dynamic_cast<const engine::TerrainRenderer*>(&c) ||
           dynamic_cast<const engine::Terrain*>(&c) || dynamic_cast<const engine::Light*>(&c) ||
           dynamic_cast<const engine::RenderSettings*>(&c) || dynamic_cast<const engine::Decal*>(&c) ||
           dynamic_cast<const engine::GrassPatch*>(&c) || dynamic_cast<const engine::WaterSurface*>(&c);
}

struct Box {
    Vector3 min{1e30f}, max{-1e30f};
    bool empty() const { return min.x > max.x; }
    void Add(const Vector3& p) { min = glm::min(min, p), max = glm::max(max, p); }
    std::array<Vector3, 8> Corners() const {
        std::array<Vector3, 8> c;
        for (int i = 0; i < 8; ++i)
            c[static_cast<std::size_t>(i)] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                              (i & 4) ? max.z : min.z};
        return c;
    }
};

// What the picture's live meshes cover, kept within the terrains' boxes where there are
// terrains (a sea or sky dome reaching far beyond them does not count); the terrains' boxes
// alone when no mesh stands on them.
Box SceneryBounds(const engine::World& world) {
    Box ground;
    for (const auto* t : engine::RenderList<engine::TerrainRenderer>::In(world)) {
        ground.Add(t->transform().position());
        ground.Add(t->transform().position() + t->size);
    }
    Box box;
    for (const auto* r : engine::RenderList<engine::MeshRenderer>::In(world)) {
        const engine::Matrix4 m = r->ModelMatrix();
        for (const auto& v : r->mesh()->vertices()) {
            Vector3 p(m * engine::Vector4(v.position, 1));
            if (!ground.empty()) p = glm::clamp(p, ground.min, ground.max);
            box.Add(p);
        }
    }
    return box.empty() ? ground : box;
}

// Places the camera, turned as given, as near the box as it can while every corner stays in
// view with `margin` of the picture's half-size to spare.
void Frame(engine::Camera& camera, const Box& box, float aspect, float margin) {
    engine::Transform& t = camera.transform();
    const Vector3 centre = (box.min + box.max) * 0.5f;
    const Vector3 forward = t.forward(), right = t.right(), up = t.up();
    const float tanUp = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * (1 - margin);
    const float tanRight = tanUp * aspect;
    float distance = 0;
    for (const Vector3& corner : box.Corners()) {
        const Vector3 d = corner - centre;
        const float z = glm::dot(d, forward);
        distance =
            std::max({distance, std::abs(glm::dot(d, up)) / tanUp - z, std::abs(glm::dot(d, right)) / tanRight - z});
    }
    t.SetPosition(centre - forward * distance);
    float farthest = 0;
    for (const Vector3& corner : box.Corners()) farthest = std::max(farthest, glm::dot(corner - t.position(), forward));
    camera.nearClipPlane = std::max(0.01f, distance * 0.02f);
    camera.farClipPlane = std::max(farthest * 1.5f, camera.nearClipPlane * 10);
}

engine::Camera& AddCamera(engine::World& world, const Vector3& eulerAngles, float fieldOfView) {
    auto object = world.CreateDetached("PictureCamera");
    object->transform().SetRotation(engine::Euler(eulerAngles));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    world.Adopt(std::move(object));
    return *camera;
}

const engine::Object* FindByName(const engine::Object& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (const engine::Object* found = FindByName(*child, name)) return found;
    return nullptr;
}

}  // namespace

MenuPictureStudio::MenuPictureStudio(engine::RenderSystem& render, const engine::ContentLibrary& content)
    : render_(render), root_(content.root()), generated_(content.generated()) {}

std::optional<engine::io::Picture> MenuPictureStudio::Weapon(std::string_view weaponName, std::string* error,
                                                             std::string_view playerTemplate) {
    engine::World world;
    engine::ContentLibrary content(world, root_, generated_);
    const engine::Object* player = content.LoadTemplate(playerTemplate);
    const engine::Object* weapon = player ? FindByName(*player, weaponName) : nullptr;
    const engine::Object* model = weapon ? FindByName(*weapon, "Model") : nullptr;
    if (!model) {
        if (error)
            *error = player ? fmt::format("weapon \"{}\" has no model in templates/{}.json", weaponName, playerTemplate)
                            : fmt::format("templates/{}.json cannot be loaded", playerTemplate);
        return std::nullopt;
    }
    auto copy = world.Clone(*model, IsScenery);
    copy->SetActive(true);
    copy->transform().SetLocalPosition({0, 0, 0});
    copy->transform().SetLocalRotation(engine::IdentityRotation());
    world.Adopt(std::move(copy));
    const Box box = SceneryBounds(world);
    if (box.empty()) {
        if (error) *error = fmt::format("weapon \"{}\" has a model without meshes", weaponName);
        return std::nullopt;
    }

    auto settings = world.CreateDetached("Lighting");
    auto* ambient = settings->AddComponent<engine::RenderSettings>();
    ambient->ambientLight = {0.9f, 0.93f, 1, 1};
    ambient->ambientIntensity = 1.1f;
    world.Adopt(std::move(settings));
    // Key light from above, behind the eye's right shoulder.
    auto sun = world.CreateDetached("Key light");
    sun->transform().SetRotation(engine::Euler(50, -55, 0));
    sun->AddComponent<engine::Light>()->intensity = 1.7f;
    world.Adopt(std::move(sun));

    // Seen from the right side (the barrel points right), a little from above and in front; a
    // narrow view keeps the proportions close to a side drawing.
    engine::Camera& camera = AddCamera(world, {18, -76, 0}, 12);
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 0};
    Frame(camera, box, static_cast<float>(kWeaponWidth) / kWeaponHeight, 0.08f);
    auto picture = render_.DrawPicture(world, kWeaponWidth, kWeaponHeight, PictureQuality());
    if (!picture && error) *error = "no picture could be drawn off-screen";
    return picture;
}

std::optional<engine::io::Picture> MenuPictureStudio::Map(const std::string& scene, std::string* error) {
    engine::World world;
    engine::ContentLibrary content(world, root_, generated_);
    auto built = content.BuildScene(scene);
    if (!built) {
        if (error)
            *error = content.lastErrors().empty() ? fmt::format("scene \"{}\" cannot be built", scene)
                                                  : content.lastErrors().front();
        return std::nullopt;
    }
    for (const auto& root : *built) world.Adopt(world.Clone(*root, IsScenery));
    built->clear();
    // Scenery that builds its mesh as it starts (grass, water) does so in one still frame.
    world.Step(0);
    const Box box = SceneryBounds(world);
    if (box.empty()) {
        if (error) *error = fmt::format("scene \"{}\" has nothing to show", scene);
        return std::nullopt;
    }
    // Seen from afar the scene's haze would grey it out; a little of it keeps the depth. Below
    // the horizon, past the terrain's edge, the sky takes the haze's colour, so the land seems
    // to fade into it.
    if (engine::RenderSettings* settings = engine::RenderSettings::Current(world)) {
        settings->fogDensity *= 0.3f;
        auto sky = settings->skybox ? std::make_shared<engine::Material>(*settings->skybox)
                                    : std::make_shared<engine::Material>();
        if (settings->fog) sky->SetColor("_GroundColor", settings->fogColor);
        settings->skybox = std::move(sky);
    }
    // From high over the south-west corner, looking across the battle toward the north-east,
    // near enough that the ground fills the picture and the far corners are cut.
    engine::Camera& camera = AddCamera(world, {20, 45, 0}, 40);
    camera.clearFlags = engine::CameraClearFlags::Skybox;
    Frame(camera, box, static_cast<float>(kMapWidth) / kMapHeight, -0.3f);
    auto picture = render_.DrawPicture(world, kMapWidth, kMapHeight, PictureQuality());
    if (!picture && error) *error = "no picture could be drawn off-screen";
    return picture;
}

bool RefreshMenuPictures(engine::RenderSystem& render, const engine::ContentLibrary& content,
                         const std::vector<std::string>& weaponNames, MenuPictureCache& cache) {
    const std::string key = MenuPictureCache::KeyOf(content);
    if (cache.Holds(key)) return true;
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!cache.Open(&error)) {
        engine::Log::Errorf("menu pictures: {}", error);
        return false;
    }
    MenuPictureStudio studio(render, content);
    int drawn = 0;
    auto keep = [&](const std::string& name, std::optional<engine::io::Picture> picture) {
        if (!picture) {
            engine::Log::Errorf("menu pictures: {}", error);
            return true;
        }
        if (!cache.Store(name, *picture, &error)) {
            engine::Log::Errorf("menu pictures: {}", error);
            return false;
        }
        ++drawn;
        return true;
    };
    for (const std::string& weapon : weaponNames)
        if (!keep(MenuPictureCache::WeaponPicture(weapon), studio.Weapon(weapon, &error))) return false;
    const auto& scenes = content.BuildList();
    for (int id = 0; id < 4; ++id)
        if (std::find(scenes.begin(), scenes.end(), std::to_string(id)) != scenes.end() &&
            !keep(MenuPictureCache::MapPicture(id), studio.Map(std::to_string(id), &error)))
            return false;
    if (!cache.Seal(key, &error)) {
        engine::Log::Errorf("menu pictures: {}", error);
        return false;
    }
    engine::Log::Infof(
        "menu pictures: {} drawn into {} in {} ms", drawn, cache.folder().string(),
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    return true;
}

}  // namespace tf
