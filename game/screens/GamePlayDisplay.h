// The heads-up layer of the level scene: the question title strip, the clip panel, the
// round tips, the paid assists, the touch surface, the level label and the two progress
// widgets the win screen reuses. These are scene components, not UI-manager screens; the
// round controller drives them directly.
#pragma once

#include "framework/ui/UIBase.h"
#include "framework/ui/UIUtilities.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/math/Rect.h"
#include "platform/tween/ValueTween.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Image;
class Label;
class RawImage;
class RectTransform;
class Sprite;
class VideoPlayer;
} // namespace Engine
namespace Tern::Lerp {
class TernLerpAnimation;
class TernLerpBase;
class TernLerpImageFill;
class TernLerpRectTransform;
class TernLerpTransform;
} // namespace Tern::Lerp
namespace TernFramework::Core {
class NotifyEvent;
class TernTextNumber;
} // namespace TernFramework::Core
class GameController;
class UI_GamePlay;

enum class UI_QuestionTitleStatus : int32_t { Video = 0, Question = 1 };

// The strip above the clip: the round while the clip plays, the answer request after it.
class UI_QuestionTitle : public Engine::Behaviour {
public:
    static constexpr float SlideTime = 0.35f;
    static constexpr float ChangeTime = 0.18f;

    Engine::Ref<Engine::Label> text;
    // A marker at progress 0 for Video and 1 for Question.
    Engine::Ref<Tern::Lerp::TernLerpBase> point;
    // Slides the title in at 1 and out at 0.
    Engine::Ref<Tern::Lerp::TernLerpBase> textAni;
    std::string textWaitToChange;
    UI_QuestionTitleStatus status = UI_QuestionTitleStatus::Video;

    void SetStatus(UI_QuestionTitleStatus _status);
    void TextChange();
    void Show(UI_QuestionTitleStatus _status);
    void ChangeTo(UI_QuestionTitleStatus _status);
    void Hide();

private:
    int32_t change_ = 0;
};

// The question clip panel. Its `timer` runs for the clip's length; its end brings the answer
// prompt in (`questionTween`), whose end posts "BeginAnswer". Without a timer animation a
// delay of the same length stands in, so a round never waits on a missing piece.
class UI_VideoPlayer : public TernFramework::Core::UI_LerpAnimation {
public:
    static constexpr float DefaultClipLength = 3.0f;
    static constexpr float FadeTime = 0.35f;

    Engine::Ref<UI_GamePlay> gamePlay;
    Engine::Ref<Tern::Lerp::TernLerpAnimation> tweenHide;
    Engine::Ref<Engine::VideoPlayer> videoPlayer;
    // Shows the clip player's render texture.
    Engine::Ref<Engine::RawImage> screen;
    Engine::Ref<Engine::Label> questionText;
    Engine::Ref<Tern::Lerp::TernLerpAnimation> timer;
    Engine::Ref<Tern::Lerp::TernLerpAnimation> questionTween;
    Engine::Ref<Tern::Lerp::TernLerpAnimation> questionTweenBack;
    Engine::Ref<UI_QuestionTitle> uI_QuestionTitle;
    Engine::Ref<Engine::AudioSource> videoAudio;
    float videoVolume = 0.6f;
    // The parts that stay on screen while the answers are open, above and below the room
    // they leave for the boards.
    std::vector<Engine::Ref<Engine::RectTransform>> aboveAnswers;
    std::vector<Engine::Ref<Engine::RectTransform>> belowAnswers;

    // The current question; kept for callers that read it (the round controller, the bot).
    std::string question;
    std::shared_ptr<Engine::Asset> clip;
    // Between Show and Hide.
    bool shown = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void SetData(std::shared_ptr<Engine::Asset> _clip, std::string _question);
    void Show() override;
    void Hide() override;
    void Replay();
    void OnTimeOver();
    void BeginAnswer();
    // The clip's length in seconds (DefaultClipLength without a clip).
    [[nodiscard]] float ClipLength() const;
    // The screen's room for the answer boards, in pixels, as the answer layout leaves it:
    // the full width, between the lowest part above and the highest part below.
    [[nodiscard]] Engine::Rect AnswerArea() const;
    // The volume the clip's sound is heading for.
    [[nodiscard]] float TargetVolume() const { return targetVolume_; }

private:
    void SetUp();
    void PlayVideo();
    void FadeVolume(float to, float time);
    void OnSettingMsg(TernFramework::Core::NotifyEvent* evt);
    void OnGamePause(bool paused);
    int32_t generation_ = 0;
    // The clip has played out and the answer prompt is on its way (or in).
    bool prompting_ = false;
    // A full-screen advert came while the clip was playing.
    bool clipInterrupted_ = false;
    bool setUp_ = false;
    float targetVolume_ = 0;
    Engine::ValueTweenHandle<float> fade_;
};

// The round result panel: the round and the share of characters still running.
class UI_RoundTips : public TernFramework::Core::UI_LerpAnimation {
public:
    static constexpr float HideDelay = 2.0f;
    static constexpr float SecondsPerShare = 8 * 0.35f;

    Engine::Ref<Tern::Lerp::TernLerpAnimation> uiAni;
    Engine::Ref<Tern::Lerp::TernLerpBase> rolePercent;
    Engine::Ref<Engine::Label> round;
    Engine::Ref<Engine::Label> complete;
    // A tick for a right answer and a cross for a wrong one, so the result never rests on
    // colour alone.
    Engine::Ref<Engine::Image> resultMark;
    std::shared_ptr<Engine::Sprite> rightMark;
    std::shared_ptr<Engine::Sprite> wrongMark;
    float destPercent = 1;
    bool playerDeath = false;
    bool shown = false;

    void Start() override;
    void SetRoundData(int32_t _round, float _percent);
    void Show(float _percent, bool _playerDeath);
    void ShowOver();
    void Hide() override;
    // Seconds the bar takes from share `from` down to `to`.
    [[nodiscard]] static float BarTime(float from, float to) { return (from - to) * SecondsPerShare; }

private:
    bool started_ = false;
    Engine::ValueTweenHandle<float> bar_;
};

// The heads-up root.
class UI_GamePlay : public Engine::Behaviour {
public:
    Engine::Ref<GameController> gameController;
    Engine::Ref<UI_VideoPlayer> uI_VideoPlayer;

    void ShowVideoPlayer();
    void HideVideoPlayer();
    void OnSkip();
    void OnRemoveError();
    void OnReplay();
};

// Three steps of the level track; the last node always shows the final step's icon.
class UI_Game_LevelProgress : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<TernFramework::Core::UIImage_AjustSprite>> nodes;
    // 0 done, 1 current, 2 to come, last: the final step's icon.
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    bool isLottery = false;

    void Awake() override { Init(); }
    void Init();
    void SetNumber(int32_t current);
    void SetStatus(int32_t id, int32_t _status);
    [[nodiscard]] bool IsLottery() const { return isLottery; }
};

// The title rank bar.
class UI_LevelBar : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> sprites_icon;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites_iconBg;
    Engine::Ref<Engine::Image> iconBg;
    Engine::Ref<Tern::Lerp::TernLerpImageFill> icon;
    Engine::Ref<UI_Game_LevelProgress> numberNode;
    bool isAutoInit = true;

    void Start() override;
    void Init();
    void SetIcon(int32_t title);
    std::optional<Engine::ValueTweenHandle<float>> SetPercent(int32_t number, float time);
    void ProgressUpdate();
    [[nodiscard]] bool isLottery() const;
};

// An invisible surface: each press posts "OnTouch" with the pointer event as sender.
class UI_TouchSelect : public TernFramework::Core::UIBase {
public:
    void OnPointerDown(Engine::PointerEventData& eventData) override;
};

// The level label and the stop tip.
class GameUIController : public Engine::Behaviour {
public:
    Engine::Ref<TernFramework::Core::TernTextNumber> levelNumber;
    Engine::Ref<TernFramework::Core::TernTextNumber> number;

    void Start() override;
    void OnDestroy() override;
    static void CreateMoneyAdd(const std::string& effect, int32_t add);

private:
    void OnUiCmd(TernFramework::Core::NotifyEvent* evt);
    void OnLevelCmd(TernFramework::Core::NotifyEvent*) { }
    bool observing_ = false;
};

// The localized text of `key` (the key itself when no table is loaded).
[[nodiscard]] std::string ScreenText(const std::string& key);
