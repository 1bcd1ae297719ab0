/*
 * Places an object in the world by combining its local position, rotation and scale with those of
 * its parents, which are looked up through the owning Object. Setters store local values only, so
 * world positions and rotations are first converted through the parent. Each change marks the kept
 * matrix stale from here down, and localToWorldMatrix rebuilds it on demand. The position,
 * rotation and point functions walk the parents on each call instead of using that matrix.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    Object* p = object_->parent();
    return p ? &p->transform() : nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

int Transform::childCount() const { return static_cast<int>(object_->children().size()); }

// A negative index becomes a huge unsigned one, so at() throws for it just as for one past the
// end.
Transform& Transform::GetChild(int index) const {
    return object_->children().at(static_cast<std::size_t>(index))->transform();
}

// Takes one name at a time: for "Arm/Hand" it asks this object for Arm, then Arm for Hand. An
// empty path gives this transform itself, and a single slash at the end changes nothing.
Transform* Transform::Find(std::string_view path) const {
    const Object* current = object_;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        Object* next = current->FindChild(part);
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&current->transform());
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    object_->world().Reparent(*object_, newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

void Transform::Changed() {
    if (worldStale_) return;
    worldStale_ = true;
    for (const auto& child : object_->children()) child->transform_.Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, so that rounding does not build up when Rotate multiplies onto the
    // stored value again and again.
    localRotation_ = glm::normalize(q);
    Changed();
}

Vector3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = Euler(e);
    Changed();
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Parents multiply from the left, nearest first: with parent P and grandparent G the result is
    // G * P * local.
    for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

// Multiplies the scales axis by axis and ignores the rotations between them. Under a parent scaled
// (2, 1, 1), a child turned 90 degrees about z is really stretched along its own y, yet this still
// gives (2, 1, 1).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }

Vector3 Transform::forward() const { return rotation() * kForward; }
Vector3 Transform::right() const { return rotation() * kRight; }
Vector3 Transform::up() const { return rotation() * kUp; }

const Matrix4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        const Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                              glm::scale(Matrix4(1), localScale_);
        const Transform* p = parent();
        // The parent brings its own matrix up to date first, so a fresh matrix has only fresh ones
        // above it.
        localToWorld_ = p ? p->localToWorldMatrix() * local : local;
        worldStale_ = false;
        // Counted on the rebuild, not on the change: worldVersion() stays the same after a setter
        // until the matrix is next asked for.
        ++worldVersion_;
    }
    return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 v = localRotation_ * (localScale_ * p) + localPosition_;
    const Transform* parentT = parent();
    return parentT ? parentT->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse: the parents from the top down, then position, rotation and
// scale.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Transform* parentT = parent();
    Vector3 local = parentT ? parentT->InverseTransformPoint(p) : p;
    Vector3 v = glm::inverse(localRotation_) * (local - localPosition_);
    // An axis scaled to 0 cannot be undone and gives 0 instead of a division by zero: with scale
    // (2, 0, 1), an offset of (4, 3, 1) becomes (2, 0, 1).
    auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    return {v.x * safe(localScale_.x), v.y * safe(localScale_.y), v.z * safe(localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion r = Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left.
        SetLocalRotation(localRotation_ * r);
    } else {
        Quaternion world = rotation();
        SetRotation(r * world);
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target closer than a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

}  // namespace engine
