// Plays one animation state when the object first becomes active; the state name can be
// overridden per key from the persisted group "PellPlayAnimatorState".
#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <string_view>

namespace TernFramework::Core {

// What this component needs of an animator: play a state by name. The animation layer's
// animator (or an adapter component beside it) implements this.
class IAnimatorStatePlayer {
public:
    virtual ~IAnimatorStatePlayer() = default;
    virtual void Play(const std::string& state) = 0;
};

class PellPlayAnimatorState : public Engine::Behaviour {
public:
    static constexpr std::string_view GroupName = "PellPlayAnimatorState";

    // A component implementing IAnimatorStatePlayer.
    Engine::Ref<Engine::Component> animator;
    std::string state;
    std::string readFromData;

    void Start() override;

    // Creates the persisted group GroupName (needs the data manager).
    static void GolbalInit();
    static void GolbalSet(std::string_view _key, std::string_view _value);
    static void GolbalDel(std::string_view _key);
};

} // namespace TernFramework::Core
