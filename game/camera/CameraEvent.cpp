/*
 * Turns "Shake" camera notifications into a shake of the main camera found in Awake. The listener
 * picks one of two routes, through the CameraController on that camera or by a tween on its
 * transform. Registration lasts from Awake to OnDestroy.
 */
#include "game/camera/CameraEvent.h"

#include "framework/core/EventListenerDelegate.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "game/camera/CameraController.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/TransformTweens.h"

namespace Tern::Game {

using TernFramework::Core::EventListenerDelegate;
using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyEvent;
using TernFramework::Core::NotifyType;

namespace {
// Awake and OnDestroy each build a listener here with the same `self`, so adding and removing
// describe the same registration. The lambda holds a Ref and does nothing once the component is
// gone.
EventListenerDelegate ShakeListener(CameraEvent* self)
{
    Engine::Ref<CameraEvent> keep(self);
    return EventListenerDelegate::FromCallable(
        self,
        [keep](NotifyEvent* evt) {
            if (!keep || !evt || evt->Cmd != "Shake" || !keep->camera)
                return;
            // A strength of zero or less means the sender gave none to use, and the default
            // applies.
            const float strength = evt->ParamsFloat > 0 ? evt->ParamsFloat : CameraEvent::DefaultStrength;
            // A camera that follows is placed anew every frame: its controller adds the shake
            // on top instead.
            if (auto* follow = keep->camera->GetComponent<CameraController>()) {
                follow->Shake(CameraEvent::Duration, strength, 10, 90.0f);
                return;
            }
            Engine::Tweens::TweenShakePosition(
                keep->camera->transform(), CameraEvent::Duration, strength, 10, 90.0f, false, true);
        },
        self);
}
} // namespace

void CameraEvent::Awake()
{
    // Looked up once, so a later change of main camera is not picked up. If there is none, the
    // listener ignores its messages.
    camera = Engine::Camera::main();
    NotifacitionManager::AddObserver(NotifyType::Msg_Camera, ShakeListener(this));
    observing_ = true;
}

void CameraEvent::OnDestroy()
{
    // Removal is skipped if Awake never registered, and clearing the flag makes a repeated call
    // harmless.
    if (observing_)
        NotifacitionManager::RemoveObserver(NotifyType::Msg_Camera, ShakeListener(this));
    observing_ = false;
}

} // namespace Tern::Game
