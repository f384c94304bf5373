// PLACEHOLDER screens and gameplay display, until the finished screens replace them.
// Each keeps the finished screen's name, its public operations and the bus commands it
// posts; the looks are plain panels with a label. Screens are opened by name through
// GameScreens ("UI/<name>" templates in content/screens).
#pragma once

#include "framework/ui/UIRoot.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Label;
class RawImage;
class VideoPlayer;
} // namespace Engine
namespace TernFramework::Core {
class NotifyEvent;
}
class GameController;

// Returns every object handed out by the persistent pool (the characters lent to the
// level) before the scene changes.
void RecyclePersistentPool();

// The loading cover of the boot: closes 0.15 s (real time) after "Close" on
// Msg_OnLoadingUICmd.
class UILoading : public TernFramework::Core::UIRoot {
public:
    static constexpr float CloseDelay = 0.15f;
    int32_t max = 0;
    // 0 open, 2 closing, 3 closed.
    int32_t status = 0;

    void Awake() override;
    void OnDestroy() override;
    // The name the cover is open under in GameScreens.
    [[nodiscard]] virtual const char* ScreenName() const { return "UILoading"; }

private:
    void OnLoadingCmd(TernFramework::Core::NotifyEvent* evt);
};

// The scene-change cover: once up, clears the characters ("RecycleRole"), returns the
// persistent pool's objects and loads `sceneName` ("Game" when empty); closes like the
// loading cover when the level reports it is ready.
class UIChangeScene : public UILoading {
public:
    std::string sceneName;
    void OnOpen(const std::any& data) override;
    void Start() override;
    [[nodiscard]] const char* ScreenName() const override { return "UIChangeScene"; }
};

// Placed in the scene "LoadingScene": opens the scene-change cover.
class LoadingScene : public Engine::Behaviour {
public:
    void Start() override;
};

// The developer start screen: Space, Return or a tap starts the level behind the cover.
class UIGameEnter : public TernFramework::Core::UIRoot {
public:
    void Update() override;
    void Close();
};

// The tap-to-start overlay of the level scene: the first touch once no cover is up
// hides it and posts "GameStart".
class UI_GameStartInfo : public Engine::Behaviour {
public:
    void Update() override;
};

// The question clip panel. Show plays the clip; a timer of the clip's length (a fixed
// time when the clip is missing) brings the answer prompt in, whose end posts
// "BeginAnswer", so a clip that fails to play never holds the round up. Hide or a new
// Show cancels what is pending.
class UI_VideoPlayer : public Engine::Behaviour {
public:
    static constexpr float DefaultClipLength = 3.0f;
    static constexpr float QuestionTime = 0.5f;

    std::shared_ptr<Engine::Asset> clip;
    std::string questionText;
    Engine::Ref<Engine::Label> questionLabel;
    // The engine's clip player and the picture that shows its frames; either may be absent.
    Engine::Ref<Engine::VideoPlayer> videoPlayer;
    Engine::Ref<Engine::RawImage> screen;
    float videoVolume = 0.6f;
    bool shown = false;

    void LateUpdate() override;

    void SetData(std::shared_ptr<Engine::Asset> _clip, std::string _question);
    void Show();
    void Hide();
    void Replay();
    // Length of the current clip (DefaultClipLength without clip or player).
    [[nodiscard]] float ClipLength() const;

private:
    void Play();
    int32_t generation_ = 0;
};

// The round result bar: the share of characters still running after each question.
class UI_RoundTips : public Engine::Behaviour {
public:
    int32_t round = 0;
    float percent = 1;
    float destPercent = 1;
    bool playerDeath = false;
    bool shown = false;
    Engine::Ref<Engine::Label> label;

    void SetRoundData(int32_t _round, float _percent);
    void Show(float _percent, bool _playerDeath);
    void Hide();
};

// The heads-up display of the level scene.
class UI_GamePlay : public Engine::Behaviour {
public:
    Engine::Ref<UI_VideoPlayer> uI_VideoPlayer;
    Engine::Ref<GameController> controller;

    void ShowVideoPlayer();
    void HideVideoPlayer();
    // Skips the question after a rewarded advert "SkipRound": the right board is chosen.
    void OnSkip();
    // Replays the clip after a rewarded advert "Replay".
    void OnReplay();
};

// The skin list; its cards are made by the level pre-load under `content`.
class UIGameSkin : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<GameController> controller;
    void Init(GameController* _controller);
    // Wears the role at that table position when the player owns it; posts "ChangeRole".
    bool Choose(int32_t _id);
};

// The win screen: pays the level's coins and title progress when it opens; Close
// clears the characters and goes on to the next level.
class UIGameWin : public TernFramework::Core::UIRoot {
public:
    int32_t levelCoins = 0;
    void OnOpen(const std::any& data) override { Pay(); }
    // Opened without the UI manager.
    void Start() override { Pay(); }
    void Close();

private:
    void Pay();
    bool paid_ = false;
    bool closed_ = false;
};

// The fail screen: a rewarded advert revives ("GameReborn"), giving up posts "GameOver"
// and starts the level again.
class UIGameFail : public TernFramework::Core::UIRoot {
public:
    bool isReborn = false;
    void BtnReplay();
    void BtnGiveUp();

private:
    void Close();
    bool closed_ = false;
};
