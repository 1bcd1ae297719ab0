#pragma once

// The scene's lighting environment: ambient light, fog and the sky material. One per scene;
// the one enabled last is current. Plain state: the renderer only reads it, so game code
// (the day-night cycle) drives it the same way with or without a renderer.

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/NamedEnum.h"
#include "engine/render/RenderList.h"

namespace engine {

class Light;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

inline constexpr std::array<std::pair<FogMode, std::string_view>, 3> kFogModeNames{
    {{FogMode::Linear, "Linear"},
     {FogMode::Exponential, "Exponential"},
     {FogMode::ExponentialSquared, "ExponentialSquared"}}};
template <>
struct FieldCodec<FogMode> : NamedEnumCodec<FogMode, kFogModeNames> {};

class RenderSettings final : public Listed<RenderSettings> {
public:
    Color ambientLight{0.55f, 0.6f, 0.7f, 1};
    float ambientIntensity = 1;
    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    Color fogColor{0.6f, 0.68f, 0.76f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    // The sky drawn by cameras that clear to the skybox; a procedural sky when none is
    // authored.
    std::shared_ptr<Material> skybox;
    Handle<Light> sun;

    void Awake() override;

    // How much of a surface's colour the fog leaves at a distance (1: no fog).
    float FogFactor(float distance) const;

    // The current settings of a world: the one enabled last; none without any.
    static RenderSettings* Current(const World& world);
    static RenderSettings* Current();

    static constexpr auto fields = authored(
        field("ambientLight", &RenderSettings::ambientLight),
        field("ambientIntensity", &RenderSettings::ambientIntensity), field("fog", &RenderSettings::fog),
        field("fogMode", &RenderSettings::fogMode), field("fogColor", &RenderSettings::fogColor),
        field("fogDensity", &RenderSettings::fogDensity), field("fogStartDistance", &RenderSettings::fogStartDistance),
        field("fogEndDistance", &RenderSettings::fogEndDistance), field("skybox", &RenderSettings::skybox),
        field("sun", &RenderSettings::sun));
};

}  // namespace engine
