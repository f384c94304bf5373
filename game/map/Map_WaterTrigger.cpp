/*
 * Answers a trigger-enter message with a ripple at the entering collider's own position.
 */
#include "game/map/Map_WaterTrigger.h"

#include "game/data/GameHelper.h"
#include "game/map/MapResPaths.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

#include <any>

void Map_WaterTrigger::Awake()
{
    OnMessage("OnTriggerEnter", [](const std::any& value) {
        // This form of any_cast yields null for another payload type instead of throwing.
        auto* const* other = std::any_cast<Engine::Collider*>(&value);
        if (!other || !*other)
            return;
        GameHelper::CreateEffect(MapResPaths::WaterEffect, (*other)->transform()->position());
    });
}
