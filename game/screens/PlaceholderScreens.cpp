// The placeholder screens' behaviour.
#include "game/screens/PlaceholderScreens.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/SceneHelper.h"
#include "framework/core/TernDebug.h"
#include "framework/resources/PoolManager.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/RoleData.h"
#include "game/flow/GameController.h"
#include "game/flow/GameScreens.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "services/ads/PellAdHelper.h"
#include "services/ads/SdkHelper.h"

#include <fmt/format.h>

using namespace TernFramework::Core;
using Tern::Sdk::Helper::AdStatus;
using Tern::Sdk::Helper::AdType;
using Tern::Sdk::Helper::PellAdHelper;

void RecyclePersistentPool()
{
    if (auto* pools = PoolManager::instance.Get())
        pools->DontDestoryPool->RecycleUsing(true);
}

// ---- covers ----

void UILoading::Awake()
{
    UIRoot::Awake();
    // Registered for the object's whole life; OnDestroy removes the same pair of message and
    // method.
    NotifacitionManager::AddObserver(
        NotifyType::Msg_OnLoadingUICmd, EventListenerDelegate(this, &UILoading::OnLoadingCmd));
}

void UILoading::OnDestroy()
{
    if (NotifacitionManager::instance)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_OnLoadingUICmd, EventListenerDelegate(this, &UILoading::OnLoadingCmd));
}

void UILoading::OnLoadingCmd(NotifyEvent* evt)
{
    if (evt->Cmd == "Start") {
        max = evt->ParamsInt;
    } else if (evt->Cmd == "Close" && status < 2) {
        // Set at once rather than after the delay, so a second "Close" cannot schedule a second
        // closing.
        status = 2;
        DelayToDo(
            this, CloseDelay,
            [this] {
                status = 3;
                GameScreens::Close(ScreenName());
            },
            false);
    }
}

void UIChangeScene::OnOpen(const std::any& data)
{
    // Without a string payload `sceneName` keeps its value, and an empty one leads Start to load
    // the level.
    if (const auto* name = std::any_cast<std::string>(&data))
        sceneName = *name;
}

// OnOpen must have stored `sceneName` before this runs, because the load is chosen here.
// Characters and pooled objects are returned first, ahead of the scene change.
void UIChangeScene::Start()
{
    if (auto* audio = AudioManager::instance.Get())
        audio->StopAll(0.5f);
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "RecycleRole");
    RecyclePersistentPool();
    if (sceneName == "Reload")
        SceneHelper::Reload();
    else if (!sceneName.empty())
        SceneHelper::LoadSceneAsync(sceneName, {});
    else
        GameHelper::LoadLevelAsync({});
}

void LoadingScene::Start()
{
    GameScreens::Open("UIChangeScene");
}

void UIGameEnter::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space) || Engine::Input::GetKeyDown(Engine::KeyCode::Return)
        || Engine::Input::GetMouseButtonDown(0))
        Close();
}

// Both the keys and a click end here, and the cover opens only after this screen has been closed.
void UIGameEnter::Close()
{
    GameScreens::Close("UIGameEnter");
    GameScreens::Open("UIChangeScene");
}

// ---- level scene ----

void UI_GameStartInfo::Update()
{
    // The click is polled from the whole screen, so one meant for an advert, a consent panel or a
    // cover has to be filtered out here.
    if (!Engine::Input::GetMouseButtonDown(0) || Tern::Sdk::Helper::SdkHelper::IsCoveringGame())
        return;
    if (GameScreens::IsOpen("UIChangeScene") || GameScreens::IsOpen("UILoading"))
        return;
    // Hidden before the message goes out, so whoever handles "GameStart" finds the overlay gone.
    gameObject()->SetActive(false);
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "GameStart");
}

// Only stores the clip and the question; playback starts with Show.
void UI_VideoPlayer::SetData(std::shared_ptr<Engine::Asset> _clip, std::string _question)
{
    clip = std::move(_clip);
    questionText = std::move(_question);
    if (Engine::Label* text = questionLabel.Get())
        text->text = questionText;
}

// A missing clip, an asset that is not a video and a length of zero or less all give the default
// length, so the question timer in Play still has a usable time.
float UI_VideoPlayer::ClipLength() const
{
    if (const auto* video = dynamic_cast<const Engine::VideoClip*>(clip.get()); video && video->length() > 0)
        return static_cast<float>(video->length());
    return DefaultClipLength;
}

void UI_VideoPlayer::LateUpdate()
{
    Engine::VideoPlayer* player = videoPlayer.Get();
    Engine::RawImage* picture = screen.Get();
    // The player's target texture can change while the screen is up, so the picture follows it and
    // is assigned only when it differs.
    if (player && picture && picture->texture != player->targetTexture)
        picture->texture = player->targetTexture;
}

void UI_VideoPlayer::Show()
{
    // Set before Play, whose timer checks it when it fires.
    shown = true;
    gameObject()->SetActive(true);
    Play();
}

void UI_VideoPlayer::Replay()
{
    // A reward that arrives after the video was hidden must not start it again.
    if (shown)
        Play();
}

void UI_VideoPlayer::Play()
{
    if (Engine::VideoPlayer* player = videoPlayer.Get()) {
        player->Stop();
        // The cast gives null for a missing clip or one that is not a video. Nothing plays then,
        // but the timer below still runs and moves the round on.
        player->SetClip(std::dynamic_pointer_cast<Engine::VideoClip>(clip));
        if (Engine::AudioSource* sound = player->audioOutput.Get()) {
            const AudioManager* audio = AudioManager::instance.Get();
            // The mute state is read at each start. Without an audio manager the sound counts as
            // not muted.
            sound->SetVolume(audio && audio->muted() ? 0.0f : videoVolume);
        }
        if (player->clip())
            player->Play();
    }
    // Each start gets its own number, which makes older timers void. If Play takes 1 and a replay
    // takes 2, the first timer finds 1 != 2 and does nothing, so only the replay's timer posts
    // "BeginAnswer".
    const int32_t playing = ++generation_;
    DelayToDo(this, ClipLength() + QuestionTime, [this, playing] {
        if (playing != generation_ || !shown)
            return;
        NotifacitionManager::Post(NotifyType::Msg_GameCmd, "BeginAnswer");
    });
}

void UI_VideoPlayer::Hide()
{
    shown = false;
    // Voids the pending timer, so a hidden video cannot open the answer phase, even if it is shown
    // again before that timer fires.
    ++generation_;
    if (Engine::VideoPlayer* player = videoPlayer.Get())
        player->Stop();
    gameObject()->SetActive(false);
}

// Call this before Show, which puts `round` into its text.
void UI_RoundTips::SetRoundData(int32_t _round, float _percent)
{
    round = _round;
    percent = _percent;
}

void UI_RoundTips::Show(float _percent, bool _playerDeath)
{
    destPercent = _percent;
    playerDeath = _playerDeath;
    shown = true;
    if (Engine::Label* text = label.Get()) {
        // The share is a fraction: round 3 with 0.4 reads "Round 3: 40% still running".
        text->text = fmt::format("Round {0}: {1:.0f}% still running", round, destPercent * 100);
        text->gameObject()->SetActive(true);
    }
    // The round-end advert is skipped when the player has died.
    if (!playerDeath)
        PellAdHelper::ShowInterstitial({}, "RoundEnd");
    DelayToDo(this, 2.0f, [this] { Hide(); });
}

void UI_RoundTips::Hide()
{
    shown = false;
}

void UI_GamePlay::ShowVideoPlayer()
{
    if (UI_VideoPlayer* player = uI_VideoPlayer.Get())
        player->Show();
}

void UI_GamePlay::HideVideoPlayer()
{
    if (UI_VideoPlayer* player = uI_VideoPlayer.Get())
        player->Hide();
}

void UI_GamePlay::OnSkip()
{
    GameController* game = controller.Get();
    if (!game || !game->canTouch)
        return;
    // `canTouch` is tested again when the reward arrives, because the answering time may have
    // ended during the advert. The Ref covers the display itself being gone.
    PellAdHelper::ShowRewardVideo(
        [self = Engine::Ref<UI_GamePlay>(this)](AdType, AdStatus result) {
            if (result != AdStatus::Reward)
                return;
            if (UI_GamePlay* display = self.Get())
                if (GameController* c = display->controller.Get())
                    if (c->canTouch)
                        c->SelectRightAnswer();
        },
        "SkipRound");
}

void UI_GamePlay::OnReplay()
{
    PellAdHelper::ShowRewardVideo(
        [self = Engine::Ref<UI_GamePlay>(this)](AdType, AdStatus result) {
            if (result != AdStatus::Reward)
                return;
            if (UI_GamePlay* display = self.Get())
                if (UI_VideoPlayer* player = display->uI_VideoPlayer.Get())
                    player->Replay();
        },
        "ReplayVideo");
}

void UIGameSkin::Init(GameController* _controller)
{
    controller = Engine::Ref<GameController>(_controller);
}

// Only a skin with status 1 can be put on; otherwise the result is false and nothing changes. The
// id is stored and saved before "ChangeRole" is posted, so its handlers read the new one.
bool UIGameSkin::Choose(int32_t _id)
{
    auto roles = RoleData::GetInstance();
    if (!roles || roles->GetStatus(_id) != 1)
        return false;
    GameDefine::PlayerSkinId = _id;
    GameHelper::SavePlayerData();
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "ChangeRole");
    return true;
}

// ---- result screens ----

void UIGameWin::Pay()
{
    // Coins and title progress are added to running totals, so a second call would pay twice.
    if (paid_)
        return;
    paid_ = true;
    const GameDataHelper* data = GameDataHelper::I.Get();
    // If the table or its entry is missing the level pays 0 coins, but title progress still grows
    // by 20 and is saved.
    const GameDataNode* coins = data ? data->GetValue(GameDataPkgId::Number_Level_Get) : nullptr;
    levelCoins = coins ? coins->intValue : 0;
    GameDefine::money += levelCoins;
    GameDefine::titleProgress += 20;
    GameHelper::SavePlayerData();
    PellAdHelper::ShowInterstitial({}, "LevelEnd");
}

void UIGameWin::Close()
{
    if (closed_)
        return;
    closed_ = true;
    GameScreens::Close("UIGameWin");
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "RecycleRole");
    RecyclePersistentPool();
    // Every third level leads to the lottery wheel when it exists.
    const bool lottery = GameDefine::level_progress % 3 == 2;
    // Progress values 2, 5 and 8 lead to the wheel, as each leaves 2 when divided by 3. No scene
    // is loaded here in that case, since the wheel screen loads "LoadingScene" when it leaves. If
    // the wheel cannot be opened, the scene loads at once so the player is not stuck.
    if (!lottery || !GameScreens::Open("UIGameLottery"))
        SceneHelper::LoadScene("LoadingScene");
    PellAdHelper::ShowInterstitial({}, "LevelEndNextBtn");
}

void UIGameFail::BtnReplay()
{
    PellAdHelper::ShowRewardVideo(
        [self = Engine::Ref<UIGameFail>(this)](AdType, AdStatus result) {
            if (result != AdStatus::Reward)
                return;
            if (UIGameFail* screen = self.Get()) {
                // Set before Close, which uses it to choose between going on and leaving. Without
                // a reward the screen stays open and giving up is still possible.
                screen->isReborn = true;
                screen->Close();
            }
        },
        "Continue");
}

void UIGameFail::BtnGiveUp()
{
    isReborn = false;
    // The finished screen posts "GameOver" at once and clears up after its close
    // animation; closing at once keeps that order.
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "GameOver");
    Close();
}

void UIGameFail::Close()
{
    // The first close decides. A reward that arrives after giving up still sets `isReborn`, but it
    // stops here and cannot revive a level being left.
    if (closed_)
        return;
    closed_ = true;
    GameScreens::Close("UIGameFail");
    // A reborn player goes on in the same level, so the characters stay and no scene is loaded.
    // Otherwise they are returned before the scene changes.
    if (isReborn) {
        NotifacitionManager::Post(NotifyType::Msg_GameCmd, "GameReborn");
        return;
    }
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "RecycleRole");
    RecyclePersistentPool();
    SceneHelper::LoadScene("LoadingScene");
}
