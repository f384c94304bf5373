#include "game/map/Map_WaterTrigger.h"

#include "framework/audio/PellSoundPlay.h"
#include "game/data/GameHelper.h"
#include "game/map/MapResPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

#include <any>
#include <cstdint>

void Map_WaterTrigger::Awake()
{
    OnMessage("OnTriggerEnter", [this](const std::any& value) {
        auto* const* other = std::any_cast<Engine::Collider*>(&value);
        if (!other || !*other)
            return;
        Engine::Vector3 at = (*other)->transform()->position();
        // A body is found a physics step after it went in; its ripple and splash go on the
        // water where it went in, not under it.
        at.y = SurfaceHeight(at.y);
        GameHelper::CreateEffect(MapResPaths::WaterEffect, at);
        (*other)->gameObject()->SendMessage(FellInMessage, {}, Engine::SendMessageOptions::DontRequireReceiver);
        // Rivals dropping together make one splash, not a pile of them.
        const int64_t frame = Engine::Time::frameCount();
        if (frame != splashFrame_) {
            splashFrame_ = frame;
            TernFramework::Core::PellSoundPlay::Play(TernFramework::Core::SoundPack::Fall_Splash);
        }
    });
}

float Map_WaterTrigger::SurfaceHeight(float fallback) const
{
    const auto* volume = GetComponent<Engine::BoxCollider>();
    if (!volume)
        return fallback;
    const Engine::Transform* t = transform();
    const Engine::Vector3 top = t->TransformPoint(volume->center + Engine::Vector3(0, volume->size.y * 0.5f, 0));
    return top.y;
}
