// Posts a configured command when a physics collision with its object begins. The
// physics layer delivers contacts as the engine message "OnCollisionEnter" whose value
// is the collision record; the record is posted as the event's Sender (read it with
// evt->Sender.As<RecordType>(), valid during the dispatch only).
#pragma once

#include "framework/core/NotifyType.h"
#include "platform/engine/Component.h"

#include <any>
#include <string>

namespace TernFramework::Core {

class ItemMsgCollider : public Engine::Behaviour {
public:
    NotifyType type = NotifyType::Msg_None;
    std::string _cmd;
    bool isOnce = false;
    bool isHit = false;
    bool isHideAfterTrigger = false;

    ItemMsgCollider();
    void OnCollisionEnter(const std::any& collision);
};

} // namespace TernFramework::Core
