#include "game/map/Map_WaterTrigger.h"

#include "framework/audio/PellSoundPlay.h"
#include "game/data/GameHelper.h"
#include "game/map/MapResPaths.h"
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
        GameHelper::CreateEffect(MapResPaths::WaterEffect, (*other)->transform()->position());
        // Rivals dropping together make one splash, not a pile of them.
        const int64_t frame = Engine::Time::frameCount();
        if (frame != splashFrame_) {
            splashFrame_ = frame;
            TernFramework::Core::PellSoundPlay::Play(TernFramework::Core::SoundPack::Fall_Splash);
        }
    });
}
