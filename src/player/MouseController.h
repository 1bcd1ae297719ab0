#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <cstdint>

namespace tf {

class MoveController;

enum class XY : std::int32_t { X = 0, Y = 1 };

// Turns its object from touch drags: the body's controller (X) turns about the vertical axis,
// the head's (Y) tilts up and down, each within its limits. Aiming halves the sensitivity.
class MouseController final : public engine::Component {
public:
    XY xy = XY::X;
    float sensitivityX = 4;
    float sensitivityY = 4;
    float maximumY = 60;
    float minimumY = -60;
    float maximumX = 60;
    float minimumX = -60;
    engine::Handle<MoveController> controller;
    float rotationX = 0;
    float rotationY = 0;
    engine::Quaternion xQuaternion{1, 0, 0, 0};
    engine::Quaternion yQuaternion{1, 0, 0, 0};
    engine::Quaternion originalRotation{1, 0, 0, 0};

    static constexpr auto fields = engine::authored(
        engine::field("xy", &MouseController::xy), engine::field("sensitivityX", &MouseController::sensitivityX),
        engine::field("sensitivityY", &MouseController::sensitivityY),
        engine::field("maximumY", &MouseController::maximumY), engine::field("minimumY", &MouseController::minimumY),
        engine::field("maximumX", &MouseController::maximumX), engine::field("minimumX", &MouseController::minimumX),
        engine::field("controller", &MouseController::controller));

    // Keeps the starting local rotation.
    void Awake() override;
    void PlayerRotate(float x, float y);

    // Wrapped once into -360..360, then clamped.
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace tf
