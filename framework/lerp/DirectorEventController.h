// Invokes callbacks as a timeline plays through given fractions of its duration. The nodes
// re-arm whenever the timeline starts playing; a stop before the end fires every node still
// due, so listeners always hear each node once per play.
#pragma once

#include "framework/core/CallbackList.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class PlayableDirector;
}

namespace Tern {

struct DirectorEventNode {
    std::string name;
    float progress = 0.0f; // fraction of the timeline
    bool isDo = false; // fired in this play
    std::unique_ptr<TernFramework::Core::CallbackList> mEvent;
};

class DirectorEventController : public Engine::Behaviour {
public:
    std::vector<DirectorEventNode> events;
    Engine::Ref<Engine::PlayableDirector> director; // linked: the director of the same object
    float percent = 0.0f;
    float time = 0.0f;
    int32_t status = 0; // 1 tracking the director, 0 not

    void Awake() override;
    void OnEnable() override { FixEnable(); }
    // Drops the subscriptions; a play-on-awake director keeps none for play and pause, so
    // tracking simply stops.
    void OnDisable() override;
    void Update() override;

    void OnPlay(Engine::PlayableDirector& _director);
    void OnPause(Engine::PlayableDirector& _director);
    void OnEnd(Engine::PlayableDirector& _director);
    void ExecEvent(float _percent);
    void Clear();
    void AddEventByTime(std::string _name, float _time, std::function<void()> _event);
    void AddEventByPercent(std::string _name, float _progress, std::function<void()> _event);
    void SetDirector(Engine::PlayableDirector* _director, bool fixEnable);
    // Starts tracking a play-on-awake director at once; otherwise follows its play and pause
    // notifications. Either way its stop fires what is left.
    void FixEnable();
    void _Update();

private:
    void Unsubscribe();
    std::vector<int> subscriptions_;
    Engine::Ref<Engine::PlayableDirector> subscribed_; // the director the ids belong to
};

} // namespace Tern
