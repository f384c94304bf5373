// Bus observers placed in scenes: NotifyMsgTrigger maps command words of one channel
// to callbacks; NotifyMsgTrigger_SetActive shows or hides its object when a show/hide
// command names it. Both register when they first become active and stay registered,
// also while their object is inactive, until they are destroyed.
#pragma once

#include "framework/core/CallbackList.h"
#include "framework/core/NotifyType.h"
#include "platform/engine/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace TernFramework::Core {

class NotifyEvent;

class NotifyMsgTriggerData {
public:
    std::string key;
    std::optional<CallbackList> callback;
};

class NotifyMsgTrigger : public Engine::Behaviour {
public:
    std::optional<CallbackList> startEvent;
    NotifyType type = NotifyType::Msg_None;
    std::vector<NotifyMsgTriggerData> eventArr;

    void Start() override;
    void OnDestroy() override;

private:
    // Every record whose key equals the command, in list order.
    void OnNotify(NotifyEvent* evt);
};

class NotifyMsgTrigger_SetActive : public Engine::Behaviour {
public:
    bool autoHide = false;
    std::optional<CallbackList> showEvent;

    void Start() override;
    void OnDestroy() override;

private:
    void OnShow(NotifyEvent* evt);
    void OnHide(NotifyEvent* evt);
};

} // namespace TernFramework::Core
