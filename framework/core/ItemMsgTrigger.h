// Posts a configured command when a collider enters its object's trigger volume. The
// physics layer delivers the entry as the engine message "OnTriggerEnter" (value: the
// other collider) and answers the message "SetColliderEnabled" (value: bool) sent to
// this object, which is how a one-shot trigger switches its own collider off.
#pragma once

#include "framework/core/NotifyType.h"
#include "platform/engine/Component.h"

#include <any>
#include <string>

namespace TernFramework::Core {

class ItemMsgTrigger : public Engine::Behaviour {
public:
    NotifyType type = NotifyType::Msg_None;
    std::string _cmd;
    bool isOnce = false;
    bool isHideAfterTrigger = false;

    ItemMsgTrigger();
    void OnTriggerEnter(const std::any& other);
};

} // namespace TernFramework::Core
