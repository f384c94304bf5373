// Shows effect objects when animation clips reach given points: each entry becomes a clip
// event that calls "FrameEvent" with the entry's index on the animated object.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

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

struct AnimationFrameEvent {
    std::string name; // clip name
    float progress = 0.0f; // seconds, or a fraction of the clip with isPercent
    Engine::Ref<Engine::GameObject> effect;
    std::string effectFun; // message sent to effect when shown; empty for none
    float effectLive = 0.0f; // real seconds until effect is hidden again; 0 keeps it
};

// Sits on the object the player animates (clip events are sent there). Clips are looked up in
// the ClipLibrary beside `animator`. Destroying this component clears every event of the clips
// its entries name, whoever added them.
class AnimationFrameController : public Engine::Behaviour {
public:
    AnimationFrameController();

    std::vector<AnimationFrameEvent> events;
    Engine::Ref<Engine::AnimationPlayer> animator;
    bool isPercent = false;

    void Awake() override;
    void OnDestroy() override;

    // Shows events[id].effect, sends its effectFun, and hides it after effectLive real seconds.
    void FrameEvent(int32_t id);
    Engine::Routine DelayHide(float time, Engine::Ref<Engine::GameObject> obj);
    [[nodiscard]] std::shared_ptr<Engine::AnimationClip> GetAnimationClip(std::string_view name) const;
};

} // namespace Tern
