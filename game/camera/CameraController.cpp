/*
 * Keeps one offset, `distance`, that the follow step in LateUpdate turns into a position each
 * frame, so a transition only has to change that offset while rotation and field of view are
 * tweened directly. Numbered set-ups arrive through AddData, and a notification or a direct
 * ChangeTo call picks one. The local and world conversions rewrite the stored set-ups along with
 * the parent, because both have to describe the same space. Shake and push tweens write their own
 * fields, which LateUpdate adds last.
 */
#include "game/camera/CameraController.h"

#include "framework/core/EventListenerDelegate.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <limits>

using TernFramework::Core::EventListenerDelegate;
using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyType;

namespace {
// Brings each angle into one positive turn. fmod keeps the sign, so -450 becomes -90 and the added
// 360 gives 270, while 725 gives 5.
Engine::Vector3 Wrap360(Engine::Vector3 e)
{
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.0f);
        if (e[i] < 0)
            e[i] += 360.0f;
    }
    return e;
}
} // namespace

void CameraController::Start()
{
    if (!camera)
        camera = GetComponent<Engine::Camera>();
    // The placement at start becomes the follow offset. This has to come before ConvertToLocal,
    // which replaces it with the local position when there is a target.
    if (target)
        distance = transform()->position() - target->position();
    if (isLocal)
        ConvertToLocal();
    if (autoFollow)
        status = 1;
    NotifacitionManager::AddObserver(
        NotifyType::Msg_CameraController, EventListenerDelegate(this, &CameraController::CameraMsg));
    observing_ = true;
}

void CameraController::OnDestroy()
{
    // The delegate is built again from the same object and method as in Start, to name the
    // registration being removed.
    if (observing_)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_CameraController, EventListenerDelegate(this, &CameraController::CameraMsg));
    observing_ = false;
}

void CameraController::CameraMsg(TernFramework::Core::NotifyEvent* evt)
{
    if (!evt)
        return;
    // The command must be a whole number: "2" selects set-up 2, while an empty text or "2x" stops
    // before the end check passes and is only logged.
    char* end = nullptr;
    const long id = std::strtol(evt->Cmd.c_str(), &end, 10);
    if (evt->Cmd.empty() || !end || *end != '\0') {
        Engine::Log::Warning("CameraController: '" + evt->Cmd + "' is not a set-up number");
        return;
    }
    ChangeTo(static_cast<int32_t>(id), true, 0.8f, nullptr);
}

void CameraController::ChangeTo(int32_t _id, bool _isAnimation, float _time, std::function<void()> callback)
{
    // Already selected counts as done, so the callback runs at once. As currentId changes when a
    // transition begins, asking again for the same set-up midway also lands here.
    if (_id == currentId) {
        if (callback)
            callback();
        return;
    }
    // A bad number moves nothing, yet the callback still runs so that a caller waiting on it can
    // continue.
    if (_id < 0 || _id >= static_cast<int32_t>(cameraDatas.size())) {
        Engine::Log::Error("CameraController: no set-up " + std::to_string(_id));
        if (callback)
            callback();
        return;
    }
    currentId = _id;
    const CameraData data = cameraDatas[static_cast<size_t>(_id)];
    ChangeTo(data, _isAnimation, _time, std::move(callback));
}

void CameraController::ChangeTo(const CameraData& data, bool _isAnimation, float _time, std::function<void()> callback)
{
    // Without animation the offset is only stored; the camera reaches it at the next Logic call,
    // which needs status 1.
    if (!_isAnimation) {
        distance = data.position;
        transform()->SetLocalEulerAngles(data.rotation);
        return;
    }
    // The tweens can outlive this component, so they hold a Ref and test it before each write.
    Engine::Ref<CameraController> self(this);
    distance_start = distance;
    distance_end = data.position;
    percent = 0.0f;
    auto offset = Engine::Tweens::Float(0.0f, 1.0f, _time, [self](float p) {
        if (!self)
            return;
        // With a start of 4 and an end of 10, p = 0.25 gives 5.5.
        self->percent = p;
        self->distance = self->distance_start + (self->distance_end - self->distance_start) * std::clamp(p, 0.0f, 1.0f);
    });
    offset->SetUpdate(Engine::UpdateType::Unscaled);
    Engine::Tweens::BindToObject(offset, this);
    if (Engine::Camera* cam = camera.Get()) {
        Engine::Ref<Engine::Camera> lens(cam);
        auto fov = Engine::Tweens::Float(cam->fieldOfView, data.fieldOfView, _time, [lens](float v) {
            if (lens)
                lens->fieldOfView = v;
        });
        fov->SetUpdate(Engine::UpdateType::Unscaled);
        Engine::Tweens::BindToObject(fov, cam);
    }
    // The callback hangs on the turn, the one tween here not switched to unscaled time, so the
    // offset and the lens may finish before it fires.
    auto turn = Engine::Tweens::TweenLocalRotate(transform(), data.rotation, _time);
    if (callback)
        turn->OnComplete(std::move(callback));
}

// Follows from wherever the camera stands now: its present place relative to the target becomes
// the offset, so following starts without a jump. currentId is left as it was.
void CameraController::BeginWithCurrent()
{
    CameraData data;
    Record(data, transform(), Engine::Vector3(0.0f), -1.0f);
    ChangeTo(data, false, 0.0f, nullptr);
    status = 1;
}

void CameraController::AddData(Engine::Transform* _trans, const Engine::Vector3& _offset, float _field)
{
    CameraData data;
    Record(data, _trans, _offset, _field);
    cameraDatas.push_back(data);
}

void CameraController::Record(
    CameraData& _data, Engine::Transform* _trans, const Engine::Vector3& _offset, float _field)
{
    // With no transform to read, the set-up keeps the values it came with.
    if (!_trans)
        return;
    _data.fieldOfView = _field > 0 ? _field : (camera ? camera->fieldOfView : 60.0f);
    const Engine::Vector3 targetPos = target ? target->position() : Engine::Vector3(0.0f);
    _data.position = _offset + (_trans->position() - targetPos);
    Engine::Quaternion q = _trans->rotation();
    // Rotations are stored relative to this camera's own parent, since ChangeTo applies them as
    // local angles.
    if (Engine::Transform* parent = transform()->parent())
        q = glm::inverse(parent->rotation()) * q;
    _data.rotation = Wrap360(Engine::EulerFromQuaternion(q));
}

void CameraController::ConvertToLocal()
{
    isLocal = true;
    if (!target)
        return;
    Engine::Transform* parent = target->parent();
    const Engine::Quaternion parentRot = parent ? parent->rotation() : Engine::Quaternion(1, 0, 0, 0);
    for (auto& data : cameraDatas) {
        const Engine::Quaternion q = glm::inverse(parentRot) * Engine::QuaternionFromEuler(data.rotation);
        data.rotation = Wrap360(Engine::EulerFromQuaternion(q));
    }
    transform()->SetParent(target.Get(), true);
    // Read after the change of parent, because the local position is then measured from the
    // target.
    distance = transform()->localPosition();
}

void CameraController::ConvertToWorld()
{
    // A second call would turn the stored offsets and rotations again, so it stops here.
    if (!isLocal)
        return;
    isLocal = false;
    const Engine::Quaternion targetRot = target ? target->rotation() : Engine::Quaternion(1, 0, 0, 0);
    for (auto& data : cameraDatas) {
        data.rotation = Wrap360(Engine::EulerFromQuaternion(targetRot * Engine::QuaternionFromEuler(data.rotation)));
        data.position = targetRot * data.position;
    }
    transform()->SetParent(nullptr, true);
    const int32_t previous = currentId;
    // -1 matches no set-up, which gets past the same-number return in ChangeTo and applies the
    // converted values of the previous one.
    currentId = -1;
    ChangeTo(previous, false, 0.0f, nullptr);
}

void CameraController::LateUpdate()
{
    Engine::Transform* t = transform();
    // Last frame's feel offset comes off first. Otherwise it would pile up frame after frame on a
    // stopped camera, and smooth following would start from a shaken place.
    if (applied_ != Engine::Vector3(0.0f))
        t->SetPosition(t->position() - applied_);
    if (status == 1)
        Logic();
    // Computed after Logic, so the push follows the direction the camera has after any LookAt.
    applied_ = shake_ + t->forward() * push_;
    if (applied_ != Engine::Vector3(0.0f))
        t->SetPosition(t->position() + applied_);
}

void CameraController::Shake(float duration, float strength, int vibrato, float randomness)
{
    Engine::Ref<CameraController> self(this);
    // The tween swings around a constant zero and writes to shake_, not to the transform, which
    // leaves the position to LateUpdate.
    auto tween = Engine::Tweens::Shake([] { return Engine::Vector3(0.0f); },
        [self](const Engine::Vector3& v) {
            if (self)
                self->shake_ = v;
        },
        duration, strength, feelRandom_, vibrato, randomness, false, true);
    tween->OnComplete([self] {
        if (self)
            self->shake_ = Engine::Vector3(0.0f);
    });
    Engine::Tweens::BindToObject(tween, this);
}

void CameraController::PushIn(float distance, float seconds)
{
    Engine::Ref<CameraController> self(this);
    auto tween = Engine::Tweens::Float(0.0f, 1.0f, seconds, [self, distance](float p) {
        // Half a sine wave: zero at both ends and the full distance at p = 0.5. With a distance of
        // 2, p = 1/6 gives 1.
        if (self)
            self->push_ = distance * std::sin(3.14159265f * std::clamp(p, 0.0f, 1.0f));
    });
    tween->SetEase(Engine::Ease::InOutSine);
    tween->OnComplete([self] {
        if (self)
            self->push_ = 0.0f;
    });
    Engine::Tweens::BindToObject(tween, this);
}

void CameraController::Logic()
{
    Engine::Transform* t = transform();
    if (isLocal) {
        t->SetLocalPosition(distance);
        return;
    }
    if (!target)
        return;
    if (lookAtTarget)
        t->LookAt(lookAtTarget->position());
    const Engine::Vector3 current = t->position();
    Engine::Vector3 goal = (target->position() + distance) * freezon;
    // A zero factor in freezon makes that axis of the goal zero, and the axis then keeps its
    // current value. With factors (1, 0, 1) the camera follows in x and z and holds its height.
    for (int i = 0; i < 3; ++i)
        if (goal[i] == 0.0f)
            goal[i] = current[i];
    updatePos = goal;
    if (!isSmoothFollow) {
        t->SetPosition(goal);
        return;
    }
    // Damping aims at the halfway point, so from 0 toward 10 it heads for 5 this frame.
    // smoothSpeed carries the velocity from one frame to the next and must persist between calls.
    goal = current + (goal - current) * 0.5f;
    t->SetPosition(Engine::Mathf::SmoothDamp(
        current, goal, smoothSpeed, smoothTime, std::numeric_limits<float>::infinity(), Engine::Time::deltaTime()));
}
