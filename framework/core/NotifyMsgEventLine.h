// A timeline of bus posts and callbacks on a scene object: each node fires once per
// run when the line's progress reaches it.
#pragma once

#include "framework/core/CallbackList.h"
#include "framework/core/NotifyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TernFramework::Core {

class NotifyMsgEventLineNode {
public:
    std::string name;
    float progress = 0; // 0..1, when it fires
    bool isDo = false; // fired in this run
    NotifyType cmd = NotifyType::Msg_None; // Msg_None posts nothing
    Engine::Ref<Engine::GameObject> sender;
    std::string SubCmd;
    std::optional<CallbackList> mEvent;
};

class NotifyMsgEventLine : public Engine::Behaviour {
public:
    std::vector<NotifyMsgEventLineNode> events;
    float duration = 1;
    float percent = 0;
    float time = 0;
    bool ignoreTimeScale = false;
    bool autoStart = true;
    int32_t status = 0; // 1 playing, 0 stopped

    void Start() override;
    void Update() override;

    // From the start: progress and time 0, every node armed again.
    void Play();
    void AddEventByPercent(std::string _name, float _progress, std::function<void()> callback);
    void AddEventByTime(std::string _name, float _time, std::function<void()> callback);

private:
    void Fire();
};

} // namespace TernFramework::Core
