/*
 * Runs the heads-up screens of a round. The clip panel plays a clip beside a countdown, whose end
 * turns the title to the question and plays the prompt, whose end in turn posts BeginAnswer to the
 * game. The round tips move a percentage bar, may ask for an advert and hide themselves, while the
 * level bar draws its state from GameDefine. Linked parts can be absent, so steps that wait for an
 * animation have a direct path without it. The clip panel's late callbacks check shown or a
 * counter first, because it may have been hidden or restarted meanwhile.
 */
#include "game/screens/GamePlayDisplay.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/GamePause.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/TernDebug.h"
#include "framework/data/DataManager.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpUITargets.h"
#include "framework/resources/PoolManager.h"
#include "framework/resources/PoolNode.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UITostaManager.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/flow/GameController.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "services/ads/PellAdHelper.h"

#include <fmt/format.h>

#include <algorithm>

using namespace TernFramework::Core;
using Tern::Lerp::TernLerpAnimation;
using Tern::Sdk::Helper::AdStatus;
using Tern::Sdk::Helper::AdType;
using Tern::Sdk::Helper::PellAdHelper;

std::string ScreenText(const std::string& key)
{
    // Without a localization manager the key itself is the text. FormatText then has a pattern
    // with no placeholder, and fmt returns the key without the number.
    if (!Tern::Localization::LocalizationManager::I)
        return key;
    return Tern::Localization::LocalizationManager::I->GetText(key);
}

namespace {

// A translation whose placeholders fmt cannot use shows the number alone rather than throw.
std::string FormatText(const std::string& key, int32_t value)
{
    const std::string pattern = ScreenText(key);
    try {
        return fmt::format(fmt::runtime(pattern), value);
    } catch (const fmt::format_error&) {
        TernDebug::Warnning("Screens: the text of \"" + key + "\" is not a usable format: " + pattern);
        return std::to_string(value);
    }
}

// From the start of a pass: a stopped animation otherwise resumes at its old tick.
void PlayOnce(TernLerpAnimation* animation, float time = -1)
{
    if (!animation)
        return;
    animation->tick = 0;
    // The default of -1 keeps the animation's own duration; the clip countdown is the one caller
    // that passes a length.
    if (time >= 0)
        animation->time = time;
    animation->Play(1);
}

} // namespace

// ---- question title ----

void UI_QuestionTitle::SetStatus(UI_QuestionTitleStatus _status)
{
    // Prepares the text without showing it, so ChangeTo can wait until the title has slid out
    // before TextChange puts it on the label.
    status = _status;
    if (status == UI_QuestionTitleStatus::Question) {
        textWaitToChange = ScreenText("game_pleaseAnswer");
    } else if (status == UI_QuestionTitleStatus::Video) {
        auto group = DataManager::Find("Default");
        textWaitToChange = FormatText("game_round", group ? group->GetInt("Round", 0) : 0);
    }
}

void UI_QuestionTitle::TextChange()
{
    if (Engine::Label* label = text.Get())
        label->text = textWaitToChange;
    if (Tern::Lerp::TernLerpBase* marker = point.Get())
        marker->SetPercent(status == UI_QuestionTitleStatus::Question ? 1.0f : 0.0f);
}

void UI_QuestionTitle::Show(UI_QuestionTitleStatus _status)
{
    ++change_;
    SetStatus(_status);
    if (Tern::Lerp::TernLerpBase* slide = textAni.Get())
        slide->AnimationTo(1, SlideTime);
    TextChange();
}

void UI_QuestionTitle::ChangeTo(UI_QuestionTitleStatus _status)
{
    SetStatus(_status);
    Tern::Lerp::TernLerpBase* slide = textAni.Get();
    if (!slide) {
        TextChange();
        return;
    }
    // Out, new text, back in; a later change or hide takes over from a running one.
    const int32_t mine = ++change_;
    Engine::Ref<UI_QuestionTitle> self(this);
    slide->AnimationTo(0, ChangeTime)->OnComplete([self, mine] {
        UI_QuestionTitle* title = self.Get();
        // Show, ChangeTo and Hide all move change_ on. If this change took number 5 and Hide has
        // made it 6 since, the two no longer match and the title is not slid back in.
        if (!title || title->change_ != mine)
            return;
        title->TextChange();
        if (Tern::Lerp::TernLerpBase* back = title->textAni.Get())
            back->AnimationTo(1, ChangeTime);
    });
}

void UI_QuestionTitle::Hide()
{
    ++change_;
    if (Tern::Lerp::TernLerpBase* slide = textAni.Get())
        slide->AnimationTo(0, SlideTime);
}

// ---- clip panel ----

void UI_VideoPlayer::Awake()
{
    UI_LerpAnimation::Awake();
    NotifacitionManager::AddObserver(
        NotifyType::Msg_SettingMsg, EventListenerDelegate(this, &UI_VideoPlayer::OnSettingMsg));
    GamePause::OnChange().AddListener(this, [this](bool paused) { OnGamePause(paused); });
}

// A clip that a full-screen advert came over is seen whole: it starts again from its
// beginning when the game goes on. Once the answer prompt is on its way it just goes on.
void UI_VideoPlayer::OnGamePause(bool paused)
{
    if (paused) {
        clipInterrupted_ = shown && !prompting_;
        return;
    }
    const bool again = clipInterrupted_ && shown && !prompting_;
    clipInterrupted_ = false;
    if (again)
        PlayVideo();
}

void UI_VideoPlayer::Start()
{
    SetUp();
}

// The parts are linked after the component is made, so the hooks go on at first use.
void UI_VideoPlayer::SetUp()
{
    if (setUp_)
        return;
    // A second pass would add the end events again, and one countdown would call OnTimeOver twice.
    // The flag is set even if parts are absent, so they must be linked before the first Start,
    // SetData or Show.
    setUp_ = true;
    Engine::Ref<UI_VideoPlayer> self(this);
    if (TernLerpAnimation* countdown = timer.Get()) {
        countdown->autoPlay = false;
        countdown->Stop();
        countdown->AddEventByPercent(1, [self] {
            if (UI_VideoPlayer* p = self.Get())
                p->OnTimeOver();
        });
    }
    if (TernLerpAnimation* prompt = questionTween.Get()) {
        prompt->AddEventByPercent(1, [self] {
            if (UI_VideoPlayer* p = self.Get())
                p->BeginAnswer();
        });
        prompt->autoPlay = false;
        prompt->Stop();
        prompt->InitLerp(0);
    }
    if (TernLerpAnimation* panel = tween.Get()) {
        panel->autoPlay = false;
        panel->Stop();
        panel->InitLerp(0);
    }
    if (!videoAudio)
        if (Engine::VideoPlayer* player = videoPlayer.Get())
            videoAudio = player->audioOutput;
    if (Engine::AudioSource* sound = videoAudio.Get())
        sound->SetVolume(0);
}

void UI_VideoPlayer::OnDestroy()
{
    if (NotifacitionManager::instance)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_SettingMsg, EventListenerDelegate(this, &UI_VideoPlayer::OnSettingMsg));
}

void UI_VideoPlayer::LateUpdate()
{
    Engine::VideoPlayer* player = videoPlayer.Get();
    Engine::RawImage* picture = screen.Get();
    if (player && picture && picture->texture != player->targetTexture)
        picture->texture = player->targetTexture;
}

// Prepares the panel for the next Show; nothing plays yet. Countdown and prompt are stopped as
// well, or one left running could reach its end and move the new question on.
void UI_VideoPlayer::SetData(std::shared_ptr<Engine::Asset> _clip, std::string _question)
{
    SetUp();
    clip = std::move(_clip);
    question = std::move(_question);
    if (Engine::Label* label = questionText.Get())
        label->text = question;
    if (TernLerpAnimation* countdown = timer.Get()) {
        countdown->Stop();
        countdown->InitLerp(0);
    }
    if (TernLerpAnimation* prompt = questionTween.Get()) {
        prompt->Stop();
        prompt->InitLerp(0);
    }
}

// The free strip between the active parts above and below, over the full screen width, with y
// growing upwards. On a screen 1920 high, an upper part starting at y = 1500 and a lower one at y
// = 100 with height 300 give bottom 400 and height 1100. Overlapping parts give height 0, not a
// negative one.
Engine::Rect UI_VideoPlayer::AnswerArea() const
{
    const float width = static_cast<float>(Engine::Screen::width());
    float top = static_cast<float>(Engine::Screen::height());
    float bottom = 0;
    for (const auto& part : aboveAnswers)
        if (const Engine::RectTransform* rt = part.Get(); rt && rt->gameObject()->activeInHierarchy())
            top = std::min(top, rt->WorldRect().y);
    for (const auto& part : belowAnswers)
        if (const Engine::RectTransform* rt = part.Get(); rt && rt->gameObject()->activeInHierarchy()) {
            const Engine::Rect r = rt->WorldRect();
            bottom = std::max(bottom, r.y + r.height);
        }
    return { 0, bottom, width, std::max(0.0f, top - bottom) };
}

// A missing clip, an asset that is not a video or a length of zero falls back to
// DefaultClipLength, so the countdown that leads to the question still has a time to run.
float UI_VideoPlayer::ClipLength() const
{
    if (const auto* video = dynamic_cast<const Engine::VideoClip*>(clip.get()); video && video->length() > 0)
        return static_cast<float>(video->length());
    return DefaultClipLength;
}

void UI_VideoPlayer::Show()
{
    SetUp();
    // Set before the clip starts, since OnTimeOver and BeginAnswer do nothing while shown is
    // false.
    shown = true;
    PlayVideo();
    UI_LerpAnimation::Show();
    if (UI_QuestionTitle* title = uI_QuestionTitle.Get())
        title->Show(UI_QuestionTitleStatus::Video);
}

// Starts the clip from its beginning for Show, Replay and the return from a pause. Taking a new
// generation_ makes a delayed end from an earlier start void, and clearing prompting_ lets a pause
// restart the clip again.
void UI_VideoPlayer::PlayVideo()
{
    const int32_t playing = ++generation_;
    prompting_ = false;
    if (Engine::VideoPlayer* player = videoPlayer.Get()) {
        player->Stop();
        // No frame of the last clip may show before the new one's first.
        if (auto target = std::dynamic_pointer_cast<Engine::RenderTexture>(player->targetTexture))
            target->Release();
        player->SetClip(std::dynamic_pointer_cast<Engine::VideoClip>(clip));
        // An asset that is not a video casts to null and nothing plays, but the countdown below
        // still runs, so the question comes anyway.
        if (player->clip())
            player->Play();
    }
    if (TernLerpAnimation* countdown = timer.Get()) {
        PlayOnce(countdown, ClipLength());
    } else {
        // Stands in for the countdown animation. If a replay comes during generation 3, the
        // counter is 4 when the first call fires, so the replay is not cut short.
        DelayToDo(this, ClipLength(), [this, playing] {
            if (playing == generation_ && shown)
                OnTimeOver();
        });
    }
    if (Engine::AudioSource* sound = videoAudio.Get())
        sound->SetVolume(0);
    targetVolume_ = 0;
    // Without an audio manager the sound counts as not muted. When muted no fade starts here; a
    // "Sound" message can start one later.
    const AudioManager* audio = AudioManager::instance.Get();
    if (!(audio && audio->muted()))
        FadeVolume(videoVolume, FadeTime);
}

// The earlier fade is killed first, as two tweens would write to the same volume. The new one
// starts from the volume of the moment, so a change of direction half way makes no jump.
void UI_VideoPlayer::FadeVolume(float to, float time)
{
    targetVolume_ = to;
    if (fade_)
        fade_->Kill();
    Engine::AudioSource* sound = videoAudio.Get();
    if (!sound)
        return;
    Engine::Ref<Engine::AudioSource> target(sound);
    fade_ = Engine::Tweens::To([target] { return target ? target->volume() : 0.0f; },
        [target](float v) {
            if (Engine::AudioSource* s = target.Get())
                s->SetVolume(v);
        },
        to, time);
    fade_->SetTarget(this)->SetLifetime(LifeToken());
}

void UI_VideoPlayer::OnTimeOver()
{
    if (!shown)
        return;
    prompting_ = true;
    if (UI_QuestionTitle* title = uI_QuestionTitle.Get())
        title->ChangeTo(UI_QuestionTitleStatus::Question);
    if (TernLerpAnimation* prompt = questionTween.Get())
        PlayOnce(prompt);
    else
        BeginAnswer();
}

void UI_VideoPlayer::BeginAnswer()
{
    if (shown)
        NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::BeginAnswer);
}

// The new generation and the stopped animations keep a hidden panel from moving on to the
// question; shown is the last guard, tested in OnTimeOver and BeginAnswer.
void UI_VideoPlayer::Hide()
{
    shown = false;
    ++generation_;
    if (TernLerpAnimation* countdown = timer.Get())
        countdown->Stop();
    if (TernLerpAnimation* prompt = questionTween.Get())
        prompt->Stop();
    if (Engine::VideoPlayer* player = videoPlayer.Get())
        player->Stop();
    PlayOnce(tweenHide.Get());
    if (UI_QuestionTitle* title = uI_QuestionTitle.Get())
        title->Hide();
}

void UI_VideoPlayer::Replay()
{
    if (!shown)
        return;
    PlayVideo();
    PlayOnce(questionTweenBack.Get());
    // A prompt still running would reach its end during the replay and post BeginAnswer too early.
    if (TernLerpAnimation* prompt = questionTween.Get()) {
        prompt->Stop();
        prompt->InitLerp(0);
    }
    if (TernLerpAnimation* countdown = timer.Get())
        countdown->InitLerp(0);
    if (UI_QuestionTitle* title = uI_QuestionTitle.Get())
        title->ChangeTo(UI_QuestionTitleStatus::Video);
}

void UI_VideoPlayer::OnSettingMsg(NotifyEvent* evt)
{
    // 1 fades to videoVolume and any other value to silence; other commands are ignored.
    if (evt->Cmd == "Sound")
        FadeVolume(evt->ParamsInt == 1 ? videoVolume : 0.0f, FadeTime);
}

// ---- round tips ----

void UI_RoundTips::Start()
{
    // SetRoundData and Show call this too, since either can come before the engine's own Start.
    // The flag keeps the entrance from getting a second end event, which would run ShowOver twice.
    if (started_)
        return;
    started_ = true;
    if (Engine::Label* done = complete.Get())
        LabelExtends::Outline(done, 0.06f, Engine::Color::white, 0.05f);
    if (Tern::Lerp::TernLerpBase* bar = rolePercent.Get())
        bar->SetPercent(0);
    if (TernLerpAnimation* entrance = uiAni.Get()) {
        entrance->autoPlay = false;
        entrance->Stop();
        entrance->InitLerp(0);
        Engine::Ref<UI_RoundTips> self(this);
        entrance->AddEventByPercent(1, [self] {
            if (UI_RoundTips* tips = self.Get())
                tips->ShowOver();
        });
    }
}

void UI_RoundTips::SetRoundData(int32_t _round, float _percent)
{
    Start();
    if (Engine::Label* label = round.Get())
        label->text = FormatText("game_round", _round);
    if (Tern::Lerp::TernLerpBase* bar = rolePercent.Get())
        bar->SetPercent(_percent);
}

void UI_RoundTips::Show(float _percent, bool _playerDeath)
{
    Start();
    // ShowOver reads destPercent and playerDeath, and without an entrance animation it runs within
    // this call, so both are stored first.
    destPercent = _percent;
    playerDeath = _playerDeath;
    shown = true;
    if (Engine::Image* mark = resultMark.Get()) {
        mark->sprite = _playerDeath ? wrongMark : rightMark;
        mark->color = _playerDeath ? Engine::Color(0.93f, 0.3f, 0.28f, 1) : Engine::Color(0.3f, 0.8f, 0.45f, 1);
    }
    UI_LerpAnimation::Show();
    if (TernLerpAnimation* entrance = uiAni.Get())
        PlayOnce(entrance);
    else
        ShowOver();
}

// The advert is asked for once the bar has reached its mark, or at once if the bar has no way to
// go, and not at all when the player is out. The delay to Hide counts from here, not from the end
// of the bar.
void UI_RoundTips::ShowOver()
{
    Engine::Ref<UI_RoundTips> self(this);
    auto askAd = [self] {
        if (UI_RoundTips* tips = self.Get(); tips && !tips->playerDeath)
            PellAdHelper::ShowInterstitial({}, "RoundEnd");
    };
    Tern::Lerp::TernLerpBase* bar = rolePercent.Get();
    const float time = bar ? BarTime(bar->percent, destPercent) : 0.0f;
    if (bar && time > 0) {
        bar_ = bar->AnimationTo(destPercent, time);
        bar_->OnComplete(askAd);
    } else {
        if (bar)
            bar->SetPercent(destPercent);
        askAd();
    }
    DelayToDo(this, HideDelay, [this] { Hide(); });
}

void UI_RoundTips::Hide()
{
    if (!shown)
        return;
    shown = false;
    UI_LerpAnimation::Hide();
}

// ---- heads-up root ----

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

// canTouch is tested at the press and again at the reward, because the game may have moved on
// while the advert ran. The panel is hidden before the answer is chosen, so its countdown cannot
// post BeginAnswer afterwards.
void UI_GamePlay::OnSkip()
{
    GameController* game = gameController.Get();
    if (!game || !game->canTouch)
        return;
    PellAdHelper::ShowRewardVideo(
        [self = Engine::Ref<UI_GamePlay>(this)](AdType, AdStatus result) {
            if (result != AdStatus::Reward)
                return;
            UI_GamePlay* display = self.Get();
            GameController* c = display ? display->gameController.Get() : nullptr;
            if (!c || !c->canTouch)
                return;
            display->HideVideoPlayer();
            c->SelectRightAnswer();
        },
        "SkipRound");
}

// Without a price entry the cost is 0. The test lets an exact amount through: 50 coins at a cost
// of 50 leave 0.
void UI_GamePlay::OnRemoveError()
{
    const GameDataHelper* data = GameDataHelper::I.Get();
    const GameDataNode* price = data ? data->GetValue(GameDataPkgId::Number_RemoveError_Consumption) : nullptr;
    const int32_t cost = price ? price->intValue : 0;
    if (GameDefine::money < cost) {
        if (UITostaManager* toasts = UITostaManager::instance.Get())
            toasts->ShowToast(
                Tern::Localization::LocalizationManager::TextOr("toast_not_enough_coins", "Money Less !"));
        return;
    }
    if (GameController* game = gameController.Get())
        if (MapManager* map = game->mapManager.Get())
            if (MapChunk* chunk = map->GetCurrentChunk())
                chunk->RemoveErrorAnswer();
    GameDefine::money -= cost;
    MoneyBar::Refresh();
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

// ---- level track and title bar ----

void UI_Game_LevelProgress::Init()
{
    if (!nodes.empty())
        return;
    std::vector<UIImage_AjustSprite*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (UIImage_AjustSprite* image : found)
        nodes.emplace_back(image);
}

// Progress goes in groups of three. For 7, a is 1: node 0 gets -1 (passed), node 1 gets 0
// (current) and node 2 gets 1 (to come). The third step of a group, such as 8, sets isLottery.
void UI_Game_LevelProgress::SetNumber(int32_t current)
{
    const int32_t a = current % 3;
    for (int32_t i = 0; i < static_cast<int32_t>(nodes.size()); ++i)
        SetStatus(i, i < a ? -1 : (i == a ? 0 : 1));
    isLottery = a == 2;
}

// Statuses -1, 0 and 1 pick sprites 0, 1 and 2. The last node ignores its status and takes the
// last sprite: with three nodes and four sprites, node 2 shows sprite 3.
void UI_Game_LevelProgress::SetStatus(int32_t id, int32_t _status)
{
    if (id < 0 || id >= static_cast<int32_t>(nodes.size()) || sprites.empty())
        return;
    UIImage_AjustSprite* node = nodes[id].Get();
    if (!node)
        return;
    const bool last = id == static_cast<int32_t>(nodes.size()) - 1;
    const size_t index = last ? sprites.size() - 1 : static_cast<size_t>(std::clamp(_status + 1, 0, 2));
    if (index < sprites.size())
        node->SetSprite(sprites[index]);
}

void UI_LevelBar::Start()
{
    if (isAutoInit)
        Init();
}

void UI_LevelBar::Init()
{
    // A full title is turned over here, not in ProgressUpdate, which can leave the value at 100.
    // It has to happen before SetIcon and SetPercent below, so that they draw the new title at 0.
    if (GameDefine::titleProgress >= 100) {
        ++GameDefine::title;
        GameDefine::titleProgress = 0;
        GameHelper::SavePlayerData();
    }
    if (UI_Game_LevelProgress* track = numberNode.Get()) {
        track->Init();
        track->SetNumber(GameDefine::level_progress);
    }
    SetIcon(GameDefine::title);
    SetPercent(GameDefine::titleProgress, 0);
}

void UI_LevelBar::SetIcon(int32_t title)
{
    // Also guards the clamp, whose upper bound would be -1 for an empty list. With five icons,
    // title 7 shows icon 4.
    if (sprites_icon.empty())
        return;
    const size_t index
        = static_cast<size_t>(std::clamp<int32_t>(title, 0, static_cast<int32_t>(sprites_icon.size()) - 1));
    if (Tern::Lerp::TernLerpImageFill* fill = icon.Get())
        if (Engine::Image* image = fill->img.Get())
            image->sprite = sprites_icon[index];
    if (Engine::Image* back = iconBg.Get(); back && index < sprites_iconBg.size())
        back->sprite = sprites_iconBg[index];
}

// number is in hundredths: 40 fills 0.4. A handle comes back when the change is animated; with
// time 0 the fill is set at once and there is nothing to wait for.
std::optional<Engine::ValueTweenHandle<float>> UI_LevelBar::SetPercent(int32_t number, float time)
{
    Tern::Lerp::TernLerpImageFill* fill = icon.Get();
    if (!fill)
        return std::nullopt;
    const float target = static_cast<float>(number) * 0.01f;
    if (time > 0)
        return fill->AnimationTo(target, time);
    fill->SetPercent(target);
    return std::nullopt;
}

void UI_LevelBar::ProgressUpdate()
{
    // Five steps from 0 reach 100, which Init turns into the next title. The bar is not redrawn
    // here.
    GameDefine::titleProgress += 20;
    GameHelper::SavePlayerData();
}

bool UI_LevelBar::isLottery() const
{
    const UI_Game_LevelProgress* track = numberNode.Get();
    // The same rule as SetNumber, for a bar without a track: progress 5 gives 5 % 3 = 2, so true.
    return track ? track->IsLottery() : GameDefine::level_progress % 3 == 2;
}

// ---- touch surface, level label ----

void UI_TouchSelect::OnPointerDown(Engine::PointerEventData& eventData)
{
    UIBase::OnPointerDown(eventData);
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, NotifySender(&eventData), GameCmd::OnTouch);
}

void GameUIController::Start()
{
    if (TernTextNumber* label = levelNumber.Get()) {
        // Without a localization manager ScreenText returns the bare key, which has no "{0}"; the
        // label then keeps its own format.
        if (const std::string format = ScreenText("home_level"); format.find("{0}") != std::string::npos)
            label->format = format;
        label->SetNumber(GameDefine::level + 1);
    }
    // The heads-up coin bar belongs to no screen, so nobody else starts it.
    std::vector<MoneyBar*> bars;
    gameObject()->GetComponentsInChildren(bars, true);
    if (gameObject()->transform()->parent())
        gameObject()->transform()->parent()->gameObject()->GetComponentsInChildren(bars, true);
    for (MoneyBar* bar : bars)
        bar->OnInit();
    if (TernTextNumber* label = number.Get())
        label->SetNumber(0);
    // Keeps a second Start from registering the observers twice; OnDestroy uses the same flag to
    // know whether there is something to remove.
    if (observing_)
        return;
    observing_ = true;
    NotifacitionManager::AddObserver(
        NotifyType::Msg_GameUiCmd, EventListenerDelegate(this, &GameUIController::OnUiCmd));
    NotifacitionManager::AddObserver(
        NotifyType::Msg_LevelCmd, EventListenerDelegate(this, &GameUIController::OnLevelCmd));
}

void GameUIController::OnDestroy()
{
    if (!observing_ || !NotifacitionManager::instance)
        return;
    NotifacitionManager::RemoveObserver(
        NotifyType::Msg_GameUiCmd, EventListenerDelegate(this, &GameUIController::OnUiCmd));
    NotifacitionManager::RemoveObserver(
        NotifyType::Msg_LevelCmd, EventListenerDelegate(this, &GameUIController::OnLevelCmd));
}

void GameUIController::OnUiCmd(NotifyEvent* evt)
{
    if (evt->Cmd != "StopTip")
        return;
    PoolManager* pools = PoolManager::instance.Get();
    TernTextNumber* label = number.Get();
    if (!pools || !label)
        return;
    if (PoolNode* tip = pools->Get("Effect/UI/StopTip")) {
        tip->transform()->SetParent(label->transform()->parent(), false);
        tip->transform()->SetPosition(label->transform()->position() + Engine::Vector3(0, -150, 0));
    }
}

// Announces a coin effect and changes no balance itself. OnUiCmd listens to the same message type
// but acts on "StopTip" alone.
void GameUIController::CreateMoneyAdd(const std::string& effect, int32_t add)
{
    auto evt = std::make_shared<NotifyEvent>();
    evt->Type = NotifyType::Msg_GameUiCmd;
    evt->Cmd = effect;
    evt->ParamsInt = add;
    NotifacitionManager::Post(evt);
}
