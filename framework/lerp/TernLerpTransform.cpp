// Pose interpolation of the transform targets.
#include "framework/lerp/TernLerpTransform.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace Tern::Lerp {

using Type = TernLerpTransformType;

namespace {
// These predicates split a type into the values it drives. The 3D Apply does not ask SetsAnchored
// and the UI Apply does not ask the two position predicates, so a type meant for the other target
// moves nothing.
bool SetsPosition(Type t)
{
    return t == Type::Position || t == Type::TransAll;
}
bool SetsLocalPosition(Type t)
{
    return t == Type::PositionLocal || t == Type::TransAllLocal;
}
// Both combined types count here, so on a UI object TransAll and TransAllLocal differ only in
// whether the rotation is world or local.
bool SetsAnchored(Type t)
{
    return t == Type::AnchoredPosition || t == Type::TransAll || t == Type::TransAllLocal;
}
bool SetsRotation(Type t)
{
    return t == Type::Rotation || t == Type::TransAll;
}
bool SetsLocalRotation(Type t)
{
    return t == Type::RotationLocal || t == Type::TransAllLocal;
}
bool SetsScale(Type t)
{
    return t == Type::Scale || t == Type::TransAll || t == Type::TransAllLocal;
}

// The clamped flag has to match how t was prepared: the unclamped form lets a curve turn past
// either end rotation.
Engine::Quaternion Rotation(const std::array<Engine::Quaternion, 2>& q, float t, bool clamped)
{
    return clamped ? Engine::QuaternionLerp(q[0], q[1], t) : Engine::QuaternionLerpUnclamped(q[0], q[1], t);
}
} // namespace

void TernLerpTransform::_Lerp(float _per)
{
    if (isValueCurve)
        _LerpCurve(_per);
    else
        _LerpNoCurve(_per);
}

void TernLerpTransform::_LerpCurve(float _per)
{
    Apply(_per, false);
}

void TernLerpTransform::_LerpNoCurve(float _per)
{
    // Progress 1.2 becomes 1 here and stops at entry 1, while _LerpCurve passes 1.2 on unchanged.
    Apply(std::clamp(_per, 0.0f, 1.0f), true);
}

void TernLerpTransform::Apply(float t, bool clamped)
{
    Engine::Transform* target = transform();
    // World position before world rotation before local scale, as TransAll promises.
    if (SetsPosition(type) || SetsLocalPosition(type)) {
        // Moving x from 0 to 10, t = 0.5 gives 5, and t = 1.2, possible only through _LerpCurve,
        // gives 12.
        const Engine::Vector3 p = moveData[0] + (moveData[1] - moveData[0]) * t;
        if (SetsPosition(type))
            target->SetPosition(p);
        else
            target->SetLocalPosition(p);
    }
    // No type belongs to both rotation groups, so at most one of the two writes happens.
    if (SetsRotation(type))
        target->SetRotation(Rotation(rotationData, t, clamped));
    else if (SetsLocalRotation(type))
        target->SetLocalRotation(Rotation(rotationData, t, clamped));
    if (SetsScale(type))
        target->SetLocalScale(scaleData[0] + (scaleData[1] - scaleData[0]) * t);
}

void TernLerpRectTransform::_Lerp(float _per)
{
    if (isValueCurve)
        _LerpCurve(_per);
    else
        _LerpNoCurve(_per);
}

void TernLerpRectTransform::_LerpCurve(float _per)
{
    Apply(_per, false);
}

void TernLerpRectTransform::_LerpNoCurve(float _per)
{
    Apply(std::clamp(_per, 0.0f, 1.0f), true);
}

void TernLerpRectTransform::Apply(float t, bool clamped)
{
    Engine::Transform* target = transform();
    if (SetsAnchored(type)) {
        // A missing RectTransform skips only the anchored position; rotation and scale below are
        // still applied. The exchange returns the old flag while setting it, so only the first
        // failure logs.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(target))
            rect->SetAnchoredPosition(moveData[0] + (moveData[1] - moveData[0]) * t);
        else if (!std::exchange(warned_, true))
            Engine::Log::Warning("TernLerpRectTransform on " + name() + ": the object has no RectTransform");
    }
    if (SetsRotation(type))
        target->SetRotation(Rotation(rotationData, t, clamped));
    else if (SetsLocalRotation(type))
        target->SetLocalRotation(Rotation(rotationData, t, clamped));
    if (SetsScale(type))
        target->SetLocalScale(scaleData[0] + (scaleData[1] - scaleData[0]) * t);
}

} // namespace Tern::Lerp
