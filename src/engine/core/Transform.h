#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <string_view>

namespace engine {

class Object;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent.
class Transform : public Trackable {
public:
    explicit Transform(Object& owner) : object_(&owner) {}

    Object& gameObject() const { return *object_; }
    Transform* parent() const;
    Transform& root();
    int childCount() const;
    Transform& GetChild(int index) const;
    // A descendant by a path of names separated by '/', inactive ones included.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& other) const;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Changed();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    // Kept from one call to the next until this transform or one above it changes.
    const Matrix4& localToWorldMatrix() const;
    // Counts the times the matrix above was worked out anew: equal counts, the same matrix.
    std::uint64_t worldVersion() const { return worldVersion_; }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = kUp);

private:
    friend class Object;
    friend class World;

    // Marks the kept world matrix of this transform and of all below it as out of date. One that is
    // already out of date has all below it so too: the matrices are worked out from the top down.
    void Changed();

    Object* object_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 localToWorld_{1};
    mutable std::uint64_t worldVersion_ = 0;
    mutable bool worldStale_ = true;
};

}  // namespace engine
