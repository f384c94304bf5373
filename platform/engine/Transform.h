// Transform: local position, rotation and scale relative to the parent, and the world
// pose derived from them. Left-handed: +x right, +y up, +z forward; Euler angles in
// degrees applied z, then x, then y.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string_view>

namespace Engine {

class Transform : public Component {
public:
    Transform() = default;

    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p)
    {
        localPosition_ = p;
        LocalPoseChanged();
    }
    void SetLocalRotation(const Quaternion& q)
    {
        localRotation_ = glm::normalize(q);
        LocalPoseChanged();
    }
    void SetLocalScale(const Vector3& s)
    {
        localScale_ = s;
        LocalPoseChanged();
    }
    [[nodiscard]] Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 forward() const;
    [[nodiscard]] Vector3 right() const;
    [[nodiscard]] Vector3 up() const;

    // Kept until this transform's or an ancestor's local pose or the parent chain changes.
    [[nodiscard]] Matrix4 localToWorldMatrix() const { return World(); }
    // Changes each time the world matrix is worked out anew (after a change of this
    // transform or one above it), so a reader can tell an unchanged pose without comparing.
    [[nodiscard]] uint64_t worldVersion() const
    {
        World();
        return worldVersion_;
    }
    [[nodiscard]] Matrix4 worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy.
    [[nodiscard]] Transform* parent() const;
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    // A null parent makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] size_t childCount() const;
    [[nodiscard]] Transform* GetChild(size_t index) const;
    // Direct child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] bool IsChildOf(const Transform* other) const;

protected:
    // Subclasses that write the local values directly call this afterwards, so the cached
    // world matrices of this transform and everything below it are rebuilt.
    void LocalPoseChanged() const;

    Vector3 localPosition_ { 0, 0, 0 };
    Quaternion localRotation_ { 1, 0, 0, 0 };
    Vector3 localScale_ { 1, 1, 1 };

private:
    friend class GameObject; // a re-parented object drops its cached world matrices
    void InvalidateWorld(bool force) const;

    const Matrix4& World() const;
    mutable Matrix4 world_ { 1.0f };
    mutable uint64_t worldVersion_ = 0;
    // A dirty transform that has been computed before has only dirty descendants, so marking
    // stops there; one never computed (new, or swapped in under existing children) walks on.
    mutable bool worldDirty_ = true;
    mutable bool worldComputed_ = false;
};

} // namespace Engine
