// What the simulator's adverts look like: a full-screen house advert with a countdown
// and a close control that appears when the countdown ends (a rewarded one can be
// skipped before, for no reward), and the banner strip at the bottom centre. The screen
// only reads the simulator's state and forwards the player's taps to it.
#pragma once

#include "framework/ui/UIRoot.h"
#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
class Image;
class Label;
namespace Sdk {
class SimulatedAdSdk;
}
} // namespace Engine

namespace Tern::Sdk::Helper {

class HouseAdPanel : public TernFramework::Core::UIRoot {
public:
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Label> title;
    Engine::Ref<Engine::Label> body;
    Engine::Ref<Engine::Label> countdown;
    Engine::Ref<Engine::Label> network;
    Engine::Ref<Engine::GameObject> closeButton;
    Engine::Ref<Engine::Label> closeLabel;

    // The panel on screen, if any.
    static inline Engine::Ref<HouseAdPanel> current;
    // Open or being opened through the UI manager.
    [[nodiscard]] static bool IsOpen();

    void OnOpen(const std::any& data) override;
    void OnLogic() override;
    void OnClickClose();
    void OnClickAd();

    // The texts for an advert `remaining` seconds from its end.
    [[nodiscard]] static std::string CountdownText(bool rewarded, float remaining);

private:
    void Refresh();
};

// The banner strip: shown and hidden with the simulator's banner, in its colour.
class HouseBanner : public Engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "Sdk/HouseBanner";
    Engine::Ref<Engine::Image> strip;

    // Creates, shows or hides the strip to match the simulator's banner.
    static void Sync(Engine::Sdk::SimulatedAdSdk* sdk);
};

} // namespace Tern::Sdk::Helper
