#pragma once

// A camera: draws the layers of its culling mask with its field of view, after the cameras
// of lower depth. A camera that clears only depth draws over the ones before it (the weapon
// camera over the main one).

#include "engine/core/Fields.h"
#include "engine/render/NamedEnum.h"
#include "engine/render/RenderList.h"

#include <cstdint>

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

inline constexpr std::array<std::pair<CameraClearFlags, std::string_view>, 4> kCameraClearFlagsNames{
    {{CameraClearFlags::Skybox, "Skybox"},
     {CameraClearFlags::SolidColor, "SolidColor"},
     {CameraClearFlags::Depth, "Depth"},
     {CameraClearFlags::Nothing, "Nothing"}}};
template <>
struct FieldCodec<CameraClearFlags> : NamedEnumCodec<CameraClearFlags, kCameraClearFlagsNames> {};

class Camera final : public Listed<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const { return ProjectionMatrix(aspect, farClipPlane); }
    // The same view ending at `farPlane` instead of the far clip plane.
    Matrix4 ProjectionMatrix(float aspect, float farPlane) const;

    // A world point on a screen of the given size: x, y in pixels from the top-left corner and
    // z the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& point, Vector2 screenSize) const;

    // The enabled camera tagged "MainCamera", or none.
    static Camera* main();
    // The enabled cameras of a world in drawing order: by depth, then in order of enabling.
    static std::vector<Camera*> DrawOrder(const World& world);

    static constexpr auto fields =
        authored(field("fieldOfView", &Camera::fieldOfView), field("nearClipPlane", &Camera::nearClipPlane),
                 field("farClipPlane", &Camera::farClipPlane), field("depth", &Camera::depth),
                 field("cullingMask", &Camera::cullingMask), field("clearFlags", &Camera::clearFlags),
                 field("backgroundColor", &Camera::backgroundColor));
};

}  // namespace engine
