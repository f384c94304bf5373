#include "game/camera/CameraTrack.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void CameraTrack::Start()
{
    if (startEvent)
        startEvent();
    if (autoBegin)
        Begin(nullptr);
}

void CameraTrack::Begin(std::function<void()> _callback)
{
    for (auto& p : trackData)
        p += offset;
    if (isBack)
        trackData.push_back(transform()->position());
    Engine::Ref<CameraTrack> self(this);
    Engine::Tweens::TweenPath(transform(), trackData, time, Engine::PathType::Linear)
        ->SetEase(Engine::Ease::Linear)
        ->OnComplete([self, _callback] {
            if (_callback)
                _callback();
            if (self && self->endEvent)
                self->endEvent();
        });
}
