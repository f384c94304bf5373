// The level camera: follows a target at an offset and moves between numbered set-ups
// (offset, rotation, field of view) with a smooth transition. The offset and the field of
// view move in real time, so a paused game still finishes a transition; the rotation
// follows game time.
#pragma once

#include "game/camera/CameraData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine
namespace TernFramework::Core {
class NotifyEvent;
}

class CameraController : public Engine::Behaviour {
public:
    bool autoFollow = true;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::Transform> lookAtTarget;
    Engine::Vector3 freezon { 1.0f, 1.0f, 1.0f };
    bool isSmoothFollow = false;
    bool isLocal = false;
    float smoothTime = 0.2f;
    Engine::Ref<Engine::Camera> camera;
    Engine::Vector3 distance { 0.0f };
    Engine::Vector3 updatePos { 0.0f };
    Engine::Vector3 smoothSpeed { 0.0f };
    int32_t currentId = 0;
    int32_t status = 0;
    std::vector<CameraData> cameraDatas;
    float percent = 0.0f;
    Engine::Vector3 distance_start { 0.0f };
    Engine::Vector3 distance_end { 0.0f };

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void CameraMsg(TernFramework::Core::NotifyEvent* evt);
    void ChangeTo(int32_t _id, bool _isAnimation, float _time, std::function<void()> callback = nullptr);
    void ChangeTo(const CameraData& data, bool _isAnimation, float _time, std::function<void()> callback = nullptr);
    void Begin() { status = 1; }
    void Stop() { status = 0; }
    void BeginWithCurrent();
    void AddData(Engine::Transform* _trans, const Engine::Vector3& _offset, float _field);
    void Record(CameraData& _data, Engine::Transform* _trans, const Engine::Vector3& _offset, float _field);
    void ConvertToLocal();
    void ConvertToWorld();
    void Logic();

    // Feel on top of wherever the camera is put: a shake around its place (the tweening
    // library's position shake, fading out) and a lean toward where it looks and back
    // (`distance` world units at the middle of `seconds`). Both are offsets added after the
    // follow step and taken back before the next one, so following, transitions and a
    // parent's motion go on underneath.
    void Shake(float duration, float strength, int vibrato = 10, float randomness = 90.0f);
    void PushIn(float distance, float seconds);
    [[nodiscard]] Engine::Vector3 feelOffset() const { return applied_; }

private:
    bool observing_ = false;
    Engine::Vector3 shake_ { 0.0f };
    float push_ = 0.0f;
    Engine::Vector3 applied_ { 0.0f };
    // The shakes' swings come from here, not the game's shared generator: the feel of the
    // camera never changes what the game does next.
    std::mt19937 feelRandom_ { 0x5EEDu };
};
