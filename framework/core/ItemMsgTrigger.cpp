// Trigger-entry poster.
#include "framework/core/ItemMsgTrigger.h"

#include "framework/core/NotifacitionManager.h"
#include "platform/engine/GameObject.h"

namespace TernFramework::Core {

// Turns a trigger entry into a bus post that names this component as sender.
ItemMsgTrigger::ItemMsgTrigger()
{
    OnMessage("OnTriggerEnter", [this](const std::any& value) { OnTriggerEnter(value); });
}

void ItemMsgTrigger::OnTriggerEnter(const std::any&)
{
    NotifacitionManager::Post(type, NotifySender(this), _cmd);
    // A one-shot trigger keeps no flag of its own; it relies on the collider being switched off.
    if (isOnce)
        gameObject()->SendMessage("SetColliderEnabled", false, Engine::SendMessageOptions::DontRequireReceiver);
    if (isHideAfterTrigger)
        gameObject()->SetActive(false);
}

} // namespace TernFramework::Core
