#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

namespace engine {

class Rigidbody;
struct JointRecord;

// Holds the Rigidbody on this object to connectedBody at a shared point, the way a shoulder or a
// knee holds a limb: the limb swings up to swingLimit degrees off its axis and twists up to
// twistLimit degrees about it. The pose the two bodies have when the joint comes into the
// physics world is its rest pose. It holds while it is enabled on an active object and both
// bodies are in the physics world.
class CharacterJoint final : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    Handle<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};  // the shared point, in this object's space
    Vector3 axis{0, -1, 0};   // the limb's axis, in this object's space
    float swingLimit = 40;
    float twistLimit = 20;

    static constexpr auto fields =
        authored(field("connectedBody", &CharacterJoint::connectedBody), field("anchor", &CharacterJoint::anchor),
                 field("axis", &CharacterJoint::axis), field("swingLimit", &CharacterJoint::swingLimit),
                 field("twistLimit", &CharacterJoint::twistLimit));

    // Whether the joint holds its two bodies now.
    bool holding() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    JointRecord* record_ = nullptr;
};

}  // namespace engine
