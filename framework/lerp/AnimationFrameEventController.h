// Invokes configured callbacks at points of animation clips. Each entry becomes a clip event
// calling "FrameFunEvent" with "<instance id>,<index>": a clip may be shared by several
// animated objects and every listener on an object hears its events, so only the component
// that registered an event reacts to it.
#pragma once

#include "framework/core/CallbackList.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimationClip;
class AnimationPlayer;
} // namespace Engine

namespace Tern {

struct AnimationFrameFun {
    std::string name; // clip name
    float progress = 0.0f;
    std::unique_ptr<TernFramework::Core::CallbackList> mEvent; // null: nothing to call
};

class AnimationFrameEventController : public Engine::Behaviour {
public:
    AnimationFrameEventController();

    std::vector<AnimationFrameFun> events;
    Engine::Ref<Engine::AnimationPlayer> animator; // linked: the player of the same object
    bool isPercent = true;
    bool isQueue = true; // kept for the data; changes nothing
    bool isDebug = false; // kept for the data; changes nothing
    int32_t index = 0; // next entry for EventCall

    void Awake() override;
    void OnDestroy() override;

    // "<id>,<index>" from a clip event; ignored unless id is this component's.
    void FrameFunEvent(const std::string& _data);
    void FrameFunEventId(int32_t id);
    // Invokes the entries in turn, one per call, wrapping after the last; an unset entry
    // takes its turn without a call.
    void EventCall();
    [[nodiscard]] std::shared_ptr<Engine::AnimationClip> GetAnimationClip(std::string_view name) const;
    void Log(const std::string& _string) { }
};

} // namespace Tern
