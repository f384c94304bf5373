// Collision-begin poster.
#include "framework/core/ItemMsgCollider.h"

#include "framework/core/NotifacitionManager.h"
#include "platform/engine/GameObject.h"

namespace TernFramework::Core {

// Turns the engine's collision message into one bus post, with the collision record as sender.
ItemMsgCollider::ItemMsgCollider()
{
    OnMessage("OnCollisionEnter", [this](const std::any& value) { OnCollisionEnter(value); });
}

void ItemMsgCollider::OnCollisionEnter(const std::any& collision)
{
    if (isOnce && isHit)
        return;
    // Set before the post, so a collision raised while observers run is already ignored.
    if (isOnce)
        isHit = true;
    NotifacitionManager::Post(type, NotifySender::FromAny(collision), _cmd);
    if (isHideAfterTrigger)
        gameObject()->SetActive(false);
}

} // namespace TernFramework::Core
