// The clips an animated object can play, by name: the animator's clip set that the frame-event
// components and TernLerpAnimator look clips up in. It sits on the same object as the
// AnimationPlayer it serves.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class AnimationPlayer;
}

namespace Tern::Lerp {

class ClipLibrary : public Engine::Component {
public:
    std::vector<std::shared_ptr<Engine::AnimationClip>> clips;

    // The first clip whose name equals name, or null.
    [[nodiscard]] std::shared_ptr<Engine::AnimationClip> Find(std::string_view name) const;

    // The first clip called name in the library on the player's object; null without a
    // player, a library or such a clip.
    [[nodiscard]] static std::shared_ptr<Engine::AnimationClip> FindFor(
        const Engine::AnimationPlayer* player, std::string_view name);
};

} // namespace Tern::Lerp
