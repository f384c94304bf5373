// A button-side poster: checks the network first, then posts its configured command
// and closes the panel that holds the button; offline it posts "ShowWuWang" instead.
#pragma once

#include "framework/core/NotifyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>

namespace TernFramework::Core {

class NotifyMsgSenderAgent : public Engine::Behaviour {
public:
    NotifyType type = NotifyType::Msg_None;
    std::string msg;
    Engine::Ref<Engine::Object> ParamsObj;
    int32_t ParamsInt = 0;
    float ParamsFloat = 0;
    Engine::Ref<Engine::Object> noInt; // the "no network" picture set in the scene; unused

    void Post();
};

} // namespace TernFramework::Core
