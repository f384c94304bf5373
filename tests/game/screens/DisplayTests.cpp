// The heads-up layer of the level scene: the level track, the round bar's timing and its
// advert, the paid assists, the touch surface and the clip's sound.
#include "tests/game/screens/ScreensFixture.h"

#include "framework/audio/AudioManager.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpUITargets.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIUtilities.h"
#include "game/screens/Screens.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

using namespace TernFramework::Core;
using Tern::Sdk::Helper::PellAdHelper;

namespace {

// Tests the panels and controls shown over a level, each built by hand with just the parts it
// needs. Most tests set global game values or call a panel directly, step the engine by a counted
// number of frames, and then read the result from the panel, the stored settings, the adverts
// shown or the commands posted. Timing is worked out at 60 frames a second, so the frame counts
// are durations in disguise.
class DisplayTest : public ScreensFixture { };

// Each call gives a separate sprite, so comparing pointers is enough to tell which one a node
// shows.
std::shared_ptr<Engine::Sprite> Blank()
{
    return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(2, 2));
}

} // namespace

TEST_F(DisplayTest, LevelTrackStepsFollowTheLevelIndex)
{
    auto* track = Engine::GameObject::Create("Track")->AddComponent<UI_Game_LevelProgress>();
    const std::vector<std::shared_ptr<Engine::Sprite>> sprites { Blank(), Blank(), Blank(), Blank() };
    track->sprites = sprites;
    for (int i = 0; i < 4; ++i)
        Engine::CreateUIObject("Step", track->transform())->gameObject()->AddComponent<UIImage_AjustSprite>();
    // Emptied first, so the four nodes counted below can only come from Init collecting the
    // children.
    track->nodes.clear();
    track->Init();
    ASSERT_EQ(track->nodes.size(), 4U);

    // Sprite index per node (0 done, 1 current, 2 to come, 3 the final icon) and the lottery flag.
    struct Case {
        int current;
        std::array<int, 4> sprite;
        bool lottery;
    };
    // The track repeats every three levels: level 3 looks like level 0 and level 5 like level 2.
    // The fourth node keeps the final icon throughout, and the lottery is due on the last level of
    // each three.
    const Case cases[] = {
        { 0, { 1, 2, 2, 3 }, false },
        { 1, { 0, 1, 2, 3 }, false },
        { 2, { 0, 0, 1, 3 }, true },
        { 3, { 1, 2, 2, 3 }, false },
        { 5, { 0, 0, 1, 3 }, true },
    };
    for (const Case& c : cases) {
        track->SetNumber(c.current);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(track->nodes[i]->sprite, sprites[static_cast<size_t>(c.sprite[i])])
                << "level " << c.current << " node " << i;
        EXPECT_EQ(track->IsLottery(), c.lottery) << "level " << c.current;
    }
}

TEST_F(DisplayTest, TitleBarRaisesTheRankAfterFiveWinsAndClampsItsIcon)
{
    auto* bar = Engine::GameObject::Create("Bar")->AddComponent<UI_LevelBar>();
    bar->isAutoInit = false;
    auto* image = Engine::CreateUIObject("Icon", bar->transform())->gameObject()->AddComponent<Engine::Image>();
    auto* fill = image->gameObject()->AddComponent<Tern::Lerp::TernLerpImageFill>();
    fill->img = image;
    bar->icon = fill;
    bar->sprites_icon = { Blank(), Blank() };
    // Five wins fill the progress to 100. The rank itself does not rise until the next Init, which
    // also sets the progress back to 0 and saves the new rank.
    for (int win = 0; win < 5; ++win)
        bar->ProgressUpdate();
    EXPECT_EQ(GameDefine::titleProgress, 100);
    EXPECT_EQ(StoreTools::GetInt(GameKeys::TitleProgress), 100);
    bar->Init();
    EXPECT_EQ(GameDefine::title, 1);
    EXPECT_EQ(GameDefine::titleProgress, 0);
    EXPECT_EQ(StoreTools::GetInt(GameKeys::Title), 1);
    bar->SetIcon(7); // beyond the last rank: the last icon
    EXPECT_EQ(image->sprite, bar->sprites_icon.back());
    // The percentage goes in as 0 to 100 and reaches the fill as a fraction, here without waiting
    // for a frame.
    bar->SetPercent(40, 0);
    EXPECT_FLOAT_EQ(fill->percent, 0.4f);
}

TEST_F(DisplayTest, RoundBarTakesItsTimeAndAsksForTheAdvertOnlyWhenThePlayerIsStillIn)
{
    EXPECT_NEAR(UI_RoundTips::BarTime(0.75f, 0.5f), 0.7f, 1e-5f);
    struct Case {
        float from, to;
        bool death;
        int framesToAdvert; // -1: never
    };
    // 60 frames a second: the entrance of 0.1 s, then the bar.
    const Case cases[] = { { 0.75f, 0.75f, false, 6 }, { 0.75f, 0.5f, false, 6 + 42 }, { 0.75f, 0.5f, true, -1 } };
    // The advert comes when the bar has finished. With no change in the bar only the entrance
    // counts, 0.1 s or 6 frames; a drop from 0.75 to 0.5 adds 0.7 s or 42 frames; and when the
    // player is out no advert is asked for.
    for (const Case& c : cases) {
        // Clears what the previous case left behind, so an advert seen below belongs to this one.
        PellAdHelper::Reset();
        ads.shown.clear();
        GameDefine::level_progress = 1; // interstitials start after the first level
        auto* tips = Engine::GameObject::Create("Tips")->AddComponent<UI_RoundTips>();
        auto* image = Engine::CreateUIObject("Fill", tips->transform())->gameObject()->AddComponent<Engine::Image>();
        auto* bar = image->gameObject()->AddComponent<Tern::Lerp::TernLerpImageFill>();
        bar->img = image;
        tips->rolePercent = bar;
        auto* entrance
            = Engine::GameObject::Create("In", tips->transform())->AddComponent<Tern::Lerp::TernLerpAnimation>();
        entrance->time = 0.1f;
        tips->uiAni = entrance;
        Step();
        tips->SetRoundData(2, c.from);
        tips->Show(c.to, c.death);
        int asked = -1;
        // Stops at the first advert. Without one it runs for 120 frames, which still ends before
        // the panel hides at about frame 126, so the check that it is shown holds in every case.
        for (int f = 1; f <= 120 && asked < 0; ++f) {
            Step();
            if (!ads.shown.empty())
                asked = f;
        }
        if (c.framesToAdvert < 0) {
            EXPECT_EQ(asked, -1);
        } else {
            EXPECT_NEAR(asked, c.framesToAdvert, 2) << c.from << " -> " << c.to;
            EXPECT_EQ(ads.shown, std::vector<std::string> { "Interstitial" });
        }
        EXPECT_NEAR(bar->percent, c.to, 1e-4f);
        EXPECT_TRUE(tips->shown);
        StepFrames(150); // hidden 2 s after the entrance
        EXPECT_FALSE(tips->shown);
        // Removed before the next case builds its own, so that no two panels run at once.
        Engine::Destroy(tips->gameObject());
    }
}

TEST_F(DisplayTest, RemovingAWrongAnswerNeedsTheCoinsAndTakesThemWithNoBoardLeft)
{
    auto* display = Engine::GameObject::Create("HUD")->AddComponent<UI_GamePlay>();
    // One coin short of the price of 150.
    GameDefine::money = 149;
    display->OnRemoveError();
    EXPECT_EQ(GameDefine::money, 149); // too few: nothing changes
    GameDefine::money = 150;
    display->OnRemoveError(); // no board left to close still takes the coins
    EXPECT_EQ(GameDefine::money, 0);
}

TEST_F(DisplayTest, ATouchSurfacePressPostsOneTouch)
{
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->ReplaceTransform<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    auto* surface = Engine::CreateUIObject("Touch", canvas->transform());
    // Stretched over the whole canvas, so the press at (100, 100) lands on it.
    surface->SetAnchors({ 0, 0 }, { 1, 1 });
    surface->SetSizeDelta({ 0, 0 });
    // Fully transparent, yet it must still catch the press: the image gives the surface an area to
    // hit without showing anything.
    surface->gameObject()->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0);
    surface->gameObject()->AddComponent<UI_TouchSelect>();
    Step();
    const Engine::Vector2 at { 100, 100 };
    // Every frame of input is opened before its pointer events go in. The press, the hold and the
    // release take one frame each, and together they must post a single touch.
    runtime->input().BeginFrame();
    runtime->input().PointerDown(0, at);
    Step();
    runtime->input().BeginFrame();
    Step(); // held
    runtime->input().BeginFrame();
    runtime->input().PointerUp(0, at);
    Step();
    EXPECT_EQ(Count("OnTouch"), 1);
}

TEST_F(DisplayTest, AMutedClipPlaysSilentAndTheSwitchFadesItUp)
{
    // Muted before the clip is shown, so the clip has to start silent instead of being turned down
    // later.
    AudioManager::instance->SetMuted(true);
    auto* player = Engine::GameObject::Create("Clip")->AddComponent<UI_VideoPlayer>();
    auto* sound = player->gameObject()->AddComponent<Engine::AudioSource>();
    player->videoAudio = sound;
    Step();
    player->SetData(nullptr, "Which one?");
    player->Show();
    StepFrames(30);
    EXPECT_FLOAT_EQ(sound->volume(), 0.0f);

    auto* control = Engine::GameObject::Create("Settings")->AddComponent<UI_SettingButton>();
    auto* sw = Engine::GameObject::Create("Sound", control->transform())->AddComponent<TernSwitchButton>();
    // Linked before the next step, in which the control brings the switch in line with the muted
    // state.
    control->Sound = sw;
    Step();
    EXPECT_FALSE(sw->isOn());
    // Calls the switch's handler directly, as if it had been turned on. Sound on means not muted,
    // so the reported setting is 1 while the saved flag is false.
    sw->callback(true);
    EXPECT_EQ(settings, std::vector<std::string> { "Sound=1" });
    EXPECT_FALSE(AudioManager::instance->muted());
    EXPECT_FALSE(StoreTools::GetBool(GameKeys::SoundSetting, true)); // saved: not muted
    StepFrames(30);
    EXPECT_NEAR(sound->volume(), player->videoVolume, 1e-4f);
}

TEST_F(DisplayTest, TheClipOpensTheAnswersAfterItsLengthAndAReplayStartsOver)
{
    auto* player = Engine::GameObject::Create("Clip")->AddComponent<UI_VideoPlayer>();
    Step();
    player->SetData(nullptr, "Which one?");
    player->Show();
    // No clip is given, so the countdown falls back on the default length, converted here to
    // frames.
    const int clipFrames = static_cast<int>(UI_VideoPlayer::DefaultClipLength * 60);
    StepFrames(clipFrames - 10);
    // Ten frames before the end the countdown starts over. The two stretches together are longer
    // than the clip, so without the restart the answers would have opened during the second one.
    player->Replay();
    StepFrames(clipFrames - 10);
    EXPECT_EQ(Count("BeginAnswer"), 0); // the replay started the countdown again
    // Ten frames were left, so this passes the end of the replay by ten.
    StepFrames(20);
    EXPECT_EQ(Count("BeginAnswer"), 1);
    player->Hide();
    player->Show();
    // Hiding must cancel the countdown that Show has just begun, or a second BeginAnswer would
    // follow within the frames below.
    player->Hide(); // a hidden panel never opens the answers
    StepFrames(clipFrames + 20);
    EXPECT_EQ(Count("BeginAnswer"), 1);
}
