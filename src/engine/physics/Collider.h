#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
struct ColliderRecord;

// Where a collider's shape sits in the world, scale excluded (the shape carries the scale).
struct ShapePose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    friend bool operator==(const ShapePose&, const ShapePose&) = default;
};

// Where a shape is and the scale baked into it.
struct ShapePlacement {
    ShapePose pose;
    Vector3 scale{1, 1, 1};
};

// A Bullet shape and whatever it references.
struct BuiltShape {
    std::shared_ptr<const void> keepAlive;    // data the shape points into (triangles, heights)
    std::unique_ptr<btCollisionShape> shape;  // declared last: goes before the data it uses
};

// The common base of the colliders. A collider takes part in physics while it is enabled on an
// object active in the hierarchy. Under a Rigidbody (on its object or an ancestor) a convex,
// solid collider becomes part of that body; otherwise it is static, and moving its transform in
// code teleports it at the next physics step. Triggers are never part of a body's shape: they
// follow their transform like static colliders and report enter and exit instead of colliding.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The enabled Rigidbody on this object or the nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape as physics sees it; empty at the object's position while the
    // collider is not in the physics world.
    Bounds bounds() const;
    // The point of the collider nearest to position; position itself when it is inside.
    // Mesh and terrain colliders answer for their bounds.
    Vector3 ClosestPoint(const Vector3& position) const;

    // The order in which colliders went live (or were first asked for it), for stable orderings
    // of query results and contacts. Not the order they were made in: copies made ahead of
    // their use (a reserve's) then leave the order of the others as it was.
    std::uint64_t serial() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape's centre in the object's space, before scale.
    virtual Vector3 shapeCenter() const { return {0, 0, 0}; }
    // Convex shapes can be part of a rigid body and can contain points; meshes and terrain cannot.
    virtual bool isConvex() const { return true; }
    // Where the shape is now according to the transform, and the scale to bake into it.
    virtual ShapePlacement Placement() const;
    // A Bullet shape for the given scale; an empty result (with the reason logged) when the
    // authored data cannot make one.
    virtual BuiltShape BuildShape(const Vector3& scale) const = 0;
    // Nearest point of the shape to p, both in the shape's frame (see Placement), with
    // the given scale baked in; p itself when it is inside.
    virtual Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const = 0;

protected:
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    mutable std::uint64_t serial_ = 0;  // none yet
    ColliderRecord* record_ = nullptr;  // set while the collider is in a physics world

public:
    // The authored field every collider has, for the subclasses' field lists.
    static constexpr auto isTriggerField() { return field("isTrigger", &Collider::isTrigger_); }
};

}  // namespace engine
