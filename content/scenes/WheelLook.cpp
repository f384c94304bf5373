/*
 * Small per-frame behaviours that dress the lottery wheel and prize screens by writing rotation,
 * scale or alpha directly. They share no state: each reads its own transform or the object it
 * refers to in LateUpdate and keeps its own timer or last-seen value. The timed ones run on
 * unscaled time, so slowing or pausing the game's time scale does not stop them.
 */
#include "content/scenes/WheelLook.h"

#include "game/screens/LotteryScreen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Content {
using namespace Engine;

void KeepUpright::LateUpdate()
{
    transform()->SetRotation(QuaternionFromEuler({ 0, 0, 0 }));
}

void PointerTicker::LateUpdate()
{
    const Transform* turning = wheel.Get();
    if (!turning)
        return;
    // Sector edges lie at 30 + 60 k degrees of the wheel's angle.
    const float angle = turning->localEulerAngles().z;
    // The modulo joins both sides of zero: 345 gives 6 % 6 = 0 and 15 gives 0, so wrapping causes
    // no flick.
    const int edge = static_cast<int>(std::floor((angle + 30.0f) / 60.0f)) % 6;
    // The first frame only records the sector, so the pointer doesn't flick on appearing.
    if (started_ && edge != edge_)
        kick_ = 1;
    started_ = true;
    edge_ = edge;
    transform()->SetLocalEulerAngles({ 0, 0, flick * kick_ });
    // Exponential decay settles alike at any frame rate: about 30% is left after 0.1 s.
    kick_ *= std::exp(-12.0f * Time::unscaledDeltaTime());
}

void SlowSpin::LateUpdate()
{
    angle_ = std::fmod(angle_ + degreesPerSecond * Time::unscaledDeltaTime(), 360.0f);
    transform()->SetLocalEulerAngles({ 0, 0, angle_ });
}

void PopIn::OnEnable()
{
    time_ = 0;
    transform()->SetLocalScale(Vector3(0.2f));
}

void PopIn::LateUpdate()
{
    time_ = std::min(length, time_ + Time::unscaledDeltaTime());
    // An eased rise past full size and back: 0.2 -> 1.15 -> 1.
    const float t = time_ / length;
    const float grow = 1 - (1 - t) * (1 - t);
    const float scale = 0.2f + 0.8f * grow + 0.6f * std::sin(3.14159265f * t) * (1 - t);
    transform()->SetLocalScale(Vector3(scale));
}

void FollowAlphaOf::LateUpdate()
{
    const Graphic* shown = source.Get();
    auto* self = gameObject()->GetComponent<Graphic>();
    if (shown && self)
        self->color.a = shown->color.a > 0.5f ? 1.0f : 0.0f;
}

void WheelWinPulse::LateUpdate()
{
    const UIGameLototer_Rotate* wheel = rotate.Get();
    if (!wheel)
        return;
    // Fires only on the change from non-zero to 0, so a wheel already at rest doesn't pulse.
    if (lastStatus_ != 0 && wheel->status == 0) {
        left_ = length;
        // Clamped because it indexes the six faces; sector 2 turns the light to -120 degrees.
        sector_ = std::clamp(wheel->id, 0, 5);
        if (Image* lit = light.Get())
            lit->transform()->SetLocalEulerAngles({ 0, 0, -60.0f * static_cast<float>(sector_) });
    }
    lastStatus_ = wheel->status;
    // A new spin cuts the pulse short, and the writes below return the old face to scale 1 before
    // sector_ can change.
    if (wheel->status != 0)
        left_ = 0;
    const float t = left_ > 0 ? 1 - left_ / length : 1;
    // Up and back down once, twice over for the light.
    const float swell = left_ > 0 ? std::sin(3.14159265f * t) : 0;
    if (Image* lit = light.Get())
        lit->color.a = left_ > 0 ? 0.45f * std::abs(std::sin(2 * 3.14159265f * t)) : 0;
    if (Transform* face = faces[static_cast<size_t>(sector_)].Get())
        face->SetLocalScale(Vector3(1 + 0.25f * swell));
    left_ = std::max(0.0f, left_ - Time::unscaledDeltaTime());
}

} // namespace Content
