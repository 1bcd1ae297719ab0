#pragma once

// A light. A directional light shines along its object's forward axis; the scene's sun is the
// render settings' sun when set, else the brightest enabled directional light. A point light
// shines from its object's position and fades out to nothing at its range; a few of them, the
// nearest the camera, light the scene's meshes (muzzle flashes, explosions). A light with a
// flash time fades from its intensity to nothing over that time each time it is enabled.

#include "engine/core/Fields.h"
#include "engine/render/NamedEnum.h"
#include "engine/render/RenderList.h"

#include <array>
#include <span>

namespace engine {

enum class LightKind { Directional, Point };
inline constexpr std::array<std::pair<LightKind, std::string_view>, 2> kLightKindNames{
    {{LightKind::Directional, "Directional"}, {LightKind::Point, "Point"}}};
template <>
struct FieldCodec<LightKind> : NamedEnumCodec<LightKind, kLightKindNames> {};

class Light final : public Listed<Light> {
public:
    LightKind kind = LightKind::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    float range = 10;  // a point light's reach
    float flash = 0;   // seconds; 0: steady

    // Most point lights drawn in one frame.
    static constexpr int kMaxPointLights = 4;

    void OnEnable() override;
    // The direction the light travels.
    Vector3 direction() const;
    // The intensity now: a flash's fades with the game time since it was enabled.
    float currentIntensity() const;

    static Light* Sun(const World& world);
    // Fills out with the lit point lights nearest to eye, nearest first, at most out's size of
    // them; returns how many.
    static int NearestPoints(const World& world, const Vector3& eye, std::span<const Light*> out);

    static constexpr auto fields =
        authored(field("kind", &Light::kind), field("color", &Light::color), field("intensity", &Light::intensity),
                 field("range", &Light::range), field("flash", &Light::flash));

private:
    double enabledAt_ = 0;
};

}  // namespace engine
