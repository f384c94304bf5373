/*
 * Stores only the local pose and derives the world pose through the parent chain. Points and
 * vectors go through a matrix cached by World(), while rotation and lossy scale are combined from
 * the parents on each call. World setters convert into the parent's space and end in the local
 * setters, which mark the subtree's matrices stale. Changes of parent or order detach the owning
 * GameObject and attach it again.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Vector3 Transform::localEulerAngles() const
{
    return EulerFromQuaternion(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees)
{
    // Written straight to the field, so the cached matrices have to be marked stale by hand.
    localRotation_ = QuaternionFromEuler(degrees);
    LocalPoseChanged();
}

void Transform::LocalPoseChanged() const
{
    InvalidateWorld(false);
}

void Transform::InvalidateWorld(bool force) const
{
    // World() refreshes the parent before the child, so nothing below a stale, once computed
    // matrix can be fresh. Several setters in a row thus walk the subtree once. A forced call
    // walks it regardless.
    if (worldDirty_ && worldComputed_ && !force)
        return;
    worldDirty_ = true;
    GameObject* self = gameObject();
    if (!self)
        return;
    for (size_t i = 0, n = self->childCount(); i < n; ++i)
        if (GameObject* child = self->GetChild(i); child && child->transform())
            child->transform()->InvalidateWorld(force);
}

Transform* Transform::parent() const
{
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

const Matrix4& Transform::World() const
{
    if (!worldDirty_)
        return world_;
    // Applied right to left: scale, rotation, then translation. With scale 2, no rotation and
    // position (5,0,0), the local point (1,0,0) lands at (7,0,0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_)
        * glm::scale(Matrix4(1.0f), localScale_);
    Transform* p = parent();
    world_ = p ? p->World() * local : local;
    ++worldVersion_;
    worldDirty_ = false;
    worldComputed_ = true;
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const
{
    // Needs a non-zero scale on every axis up the chain, since a flattened matrix has no inverse.
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const
{
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world)
{
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const
{
    Transform* p = parent();
    // Built from quaternions rather than the matrix, which also carries scale; normalising stops
    // rounding errors from growing along the chain.
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& world)
{
    Transform* p = parent();
    // Solves parent * local = world for the local rotation.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vector3 Transform::eulerAngles() const
{
    return EulerFromQuaternion(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees)
{
    SetRotation(QuaternionFromEuler(degrees));
}

Vector3 Transform::lossyScale() const
{
    Transform* p = parent();
    // Multiplied per axis without regard to rotation, so it is only approximate below a rotated
    // parent with uneven scale.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const
{
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const
{
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const
{
    return rotation() * Vector3(0, 1, 0);
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    // w = 1 lets the translation apply; TransformVector uses 0 to leave it out but keep the scale.
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const
{
    return rotation() * local;
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const
{
    return glm::inverse(rotation()) * world;
}
Vector3 Transform::TransformVector(const Vector3& local) const
{
    return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace)
{
    // A local delta is turned by the rotation but not scaled, so its length stays in world units.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace)
{
    Quaternion q = QuaternionFromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp)
{
    Vector3 direction = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // kept.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject* self = gameObject();
    if (!self)
        return;
    if (newParent == parent())
        return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("SetParent: '" + self->name() + "' cannot become a child of itself or of its own child");
        return;
    }
    // Read before detaching, because these values depend on the old parent chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self->activeInHierarchy();

    Scene* scene = self->scene();
    auto owned = self->DetachFromOwner();
    if (!owned)
        return;
    GameObject* parentObject = newParent ? newParent->gameObject() : nullptr;
    size_t end = parentObject ? parentObject->childCount() : scene->rootCount();
    self->AttachTo(parentObject, scene, std::move(owned), end);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1);
        // World scale 6 under parent scale 2 becomes local 3. Under a zero parent scale the world
        // value is stored unchanged.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        SetLocalScale(Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
            safeDiv(worldScale.z, parentScale.z)));
    }
    // Hooks run only when the move changes the effective state, for example from an active parent
    // to an inactive one, and only once the new pose is set.
    const bool nowActive = self->activeInHierarchy();
    if (wasActive && !nowActive)
        self->DeactivateSubtree();
    else if (!wasActive && nowActive)
        self->ActivateSubtree();
}

size_t Transform::childCount() const
{
    return gameObject() ? gameObject()->childCount() : 0;
}

Transform* Transform::GetChild(size_t index) const
{
    GameObject* child = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return child ? child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (size_t i = 0; i < current->childCount(); ++i) {
            Transform* child = current->GetChild(i);
            // The first child with the name is taken without backtracking: if two are called "a"
            // and only the second holds "b", "a/b" finds nothing.
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null; so does a missing name.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

size_t Transform::GetSiblingIndex() const
{
    GameObject* self = gameObject();
    const auto& list = self->parent() ? self->parent()->children() : self->scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self)
            return i;
    return 0;
}

void Transform::SetSiblingIndex(size_t index)
{
    GameObject* self = gameObject();
    GameObject* parentObject = self->parent();
    Scene* scene = self->scene();
    auto owned = self->DetachFromOwner();
    // The index counts the list without this object: moving A to 1 in A, B, C gives B, A, C.
    if (owned)
        self->AttachTo(parentObject, scene, std::move(owned), index);
}

void Transform::SetAsLastSibling()
{
    GameObject* self = gameObject();
    // The count still includes this object, so with three siblings AttachTo gets 3 when two
    // remain, and must take that as the end.
    SetSiblingIndex(self->parent() ? self->parent()->childCount() : self->scene()->rootCount());
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->parent())
        t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const
{
    // Starts at this transform, so it counts as its own child; SetParent relies on the walk to
    // refuse cycles.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other)
            return true;
    return false;
}

} // namespace Engine
