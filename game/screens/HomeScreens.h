// The covers around the levels, the developer start screen, the tap-to-start overlay and
// the two settings surfaces (the screen and the fold-out control of the heads-up layer).
#pragma once

#include "framework/ui/UIRoot.h"
#include "game/screens/ScreenRoot.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Label;
} // namespace Engine
namespace Tern::Lerp {
class TernLerpAnimation;
}
namespace TernFramework::Core {
class NotifyEvent;
class TernSwitchButton;
class UIProgressBar_Fill;
} // namespace TernFramework::Core

// Returns every object handed out by the persistent pool (the characters lent to the
// level) before the scene changes.
void RecyclePersistentPool();

// The boot's loading cover; closes 0.15 s after "Close" on Msg_OnLoadingUICmd.
class UILoading : public GameScreenRoot {
public:
    static constexpr float CloseTick = 0.85f;

    Engine::Ref<TernFramework::Core::UIProgressBar_Fill> fill;
    // The line under the bar; the boot's cover opens before the language table is in.
    Engine::Ref<Engine::Label> tip;
    // The line instead when the boot cannot go on ("Damaged" on the loading channel).
    static constexpr const char* DamagedKey = "boot_files_damaged";
    static constexpr const char* DamagedText = "The game's files are damaged. Please install the game again.";
    bool damaged = false;
    int32_t max = 0;
    float tick = 0;
    // 0 idle, 1 settling after the open animation, 2 closing, 3 closed.
    int32_t status = 0;

    void OnOpen(const std::any& data) override;
    void OnClose() override;
    void OnOpenAnimationEnd() override;
    void OnLogic() override;
    void OnDestroy() override;

private:
    void OnLoadingCmd(TernFramework::Core::NotifyEvent* evt);
    bool observing_ = false;
};

// The scene-change cover: once it covers the screen it clears the characters, returns the
// persistent pool's objects and loads `sceneName` (the level scene when none).
class UIChangeScene : public UILoading {
public:
    std::optional<std::string> sceneName;

    void OnOpen(const std::any& data) override;
    void OnOpenAnimationEnd() override;

private:
    bool loading_ = false;
};

// In the scene "LoadingScene": opens the scene-change cover.
class LoadingScene : public Engine::Behaviour {
public:
    void Start() override;
};

// The developer start screen: Space or Return (or its play button) starts the level.
class UIGameEnter : public TernFramework::Core::UIRoot {
public:
    // Shown for a developer; nothing reads them.
    std::string Input_Screen_Width;
    std::string Input_Screen_Height;
    std::vector<std::string> LevelSelect;
    std::vector<std::string> AnimationSelect;

    void OnOpen(const std::any& data) override;
    void OnLogic() override;
    void OnClose() override;
};

// The tap-to-start overlay of the level scene.
class UI_GameStartInfo : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnButtonClik(Engine::GameObject* button);
};

// The settings screen.
class UISetting : public GameScreenRoot {
public:
    Engine::Ref<TernFramework::Core::TernSwitchButton> Shake;
    Engine::Ref<TernFramework::Core::TernSwitchButton> Sound;

    void OnOpen(const std::any& data) override;
};

// The fold-out settings control of the heads-up layer.
class UI_SettingButton : public Engine::Behaviour {
public:
    Engine::Ref<TernFramework::Core::TernSwitchButton> Shake;
    Engine::Ref<TernFramework::Core::TernSwitchButton> Sound;
    // Folded out at progress 1, in at 0.
    Engine::Ref<Tern::Lerp::TernLerpAnimation> settingController;

    void Start() override;
    void OnBtnClick();
};
