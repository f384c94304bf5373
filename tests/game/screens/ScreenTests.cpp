// The screens of the UI manager and the skin cards: covers, settings, win and fail, the
// lucky wheel, buying and wearing skins, and what a missing piece does.
#include "tests/game/screens/ScreensFixture.h"

#include "content/level/LevelContent.h"
#include "content/roles/RoleModels.h"
#include "content/ui/ModelStage.h"
#include "framework/resources/PoolManager.h"
#include "framework/ui/UIPlacement.h"
#include "game/roles/PoolNode_Role.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldLabel.h"
#include "services/consent/SDKGlobalData.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundPack.h"
#include "framework/audio/VibrationController.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIManager.h"
#include "game/screens/Screens.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <set>

using namespace TernFramework::Core;
using Tern::Sdk::Helper::PellAdHelper;

namespace {

class ScreenTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the scene registration below uses its runtime.
        ScreensFixture::SetUp();
        // Scene loads are only recorded: the tests stay on their own scene.
        runtime->scenes().Register("LoadingScene", [this](Engine::Scene&) { loads.push_back("LoadingScene"); });
    }
    // Holds the names of the loaded scenes in order, so a test can check both the target and that
    // it was loaded once.
    std::vector<std::string> loads;
};

} // namespace

// ---- covers ----

TEST_F(ScreenTest, TheCoverClosesAFifthOfASecondAfterCloseEvenDuringItsOpenAnimation)
{
    // After 120 frames the cover has been open for 2 s, while after 2 frames its opening is still
    // running. Both have to close on the same schedule.
    for (int closeAfterFrames : { 120, 2 }) {
        auto* cover = Open<UILoading>("UILoading");
        ASSERT_TRUE(cover);
        StepFrames(closeAfterFrames);
        NotifacitionManager::Post(NotifyType::Msg_OnLoadingUICmd, "Close");
        StepFrames(8); // 0.13 s
        EXPECT_TRUE(GameScreens::IsOpen("UILoading")) << closeAfterFrames;
        // Together with the 8 frames before, this makes 12 frames, or 0.2 s at 60 frames a second.
        StepFrames(4);
        EXPECT_FALSE(GameScreens::IsOpen("UILoading")) << closeAfterFrames;
        StepFrames(30);
    }
}

TEST_F(ScreenTest, ReturnOnTheStartScreenLoadsTheLevelBehindTheCover)
{
    // The level scene is registered as a recorder too, so the load is noted without leaving the
    // test's scene.
    runtime->scenes().Register("Game", [this](Engine::Scene&) { loads.push_back("Game"); });
    ASSERT_TRUE(Open<UIGameEnter>("UIGameEnter"));
    // The key press lies between two BeginFrame calls, so the single Step between them is the one
    // that sees it as new. The 30 frames after it cover the closing screen and the load.
    runtime->input().BeginFrame();
    runtime->input().KeyDown(Engine::KeyCode::Return);
    Step();
    runtime->input().BeginFrame();
    StepFrames(30);
    EXPECT_FALSE(GameScreens::IsOpen("UIGameEnter"));
    EXPECT_TRUE(GameScreens::IsOpen("UIChangeScene"));
    EXPECT_EQ(Count("RecycleRole"), 1);
    EXPECT_EQ(loads, std::vector<std::string> { "Game" });
}

// ---- settings ----

TEST_F(ScreenTest, SettingsScreenSavesBothSwitchesAndPostsNothing)
{
    auto* screen = Open<UISetting>("UISetting");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->Sound && screen->Shake);
    EXPECT_TRUE(screen->Sound->isOn());
    EXPECT_TRUE(screen->Shake->isOn());
    struct Case {
        bool sound, shake;
    };
    // The switches start on, and the cases move them apart as well as together, so a handler that
    // wrote the other one's setting would show.
    for (const Case c : { Case { false, true }, Case { true, false }, Case { false, false } }) {
        screen->Sound->callback(c.sound);
        screen->Shake->callback(c.shake);
        EXPECT_EQ(AudioManager::instance->muted(), !c.sound);
        // The sound setting is stored the other way round: true means muted. Switching sound off
        // therefore stores true, while the shake setting stores the switch as it is and counts as
        // on when nothing is saved.
        EXPECT_EQ(StoreTools::GetBool(GameKeys::SoundSetting), !c.sound);
        EXPECT_EQ(StoreTools::GetBool(GameKeys::ShakeSetting, true), c.shake);
    }
    EXPECT_TRUE(settings.empty());
}

// The privacy button under the settings card reopens the consent choices, and only for a
// player who was asked for them.
TEST_F(ScreenTest, ThePrivacyButtonShowsOnlyToPlayersAskedForConsentAndOpensTheirChoices)
{
    using Tern::Sdk::Helper::SDKGlobalData;
    for (const bool asked : { false, true }) {
        SCOPED_TRACE(asked);
        // The consent object has to exist before the screen opens, since the privacy button's
        // visibility depends on its answer.
        auto* consent = Engine::GameObject::Create("SDKGlobalData")->AddComponent<SDKGlobalData>();
        consent->checkOnStart = false; // no consent flow here: only the answer to "asked?"
        consent->isGDPRUser = asked;
        auto* screen = Open<UISetting>("UISetting");
        ASSERT_TRUE(screen);
        StepFrames(2);
        Engine::Transform* privacy = screen->transform()->Find("Btn_Privacy");
        ASSERT_TRUE(privacy);
        EXPECT_EQ(privacy->gameObject()->activeSelf(), asked);
        if (asked) {
            privacy->gameObject()->GetComponent<Engine::Button>()->onClick.Invoke();
            EXPECT_TRUE(consent->isFromSetPanel);
        }
        screen->Close();
        StepFrames(30);
        // The object is destroyed and a frame stepped before the next round, so the next screen
        // finds the new answer and not the old object.
        Engine::Destroy(consent->gameObject());
        Step();
    }
}

// The level scene has one settings entry, the gear. Before the start its fold-out also
// leads to the full settings screen; once the level runs only the two switches stay.
TEST_F(ScreenTest, TheGearLeadsToTheFullSettingsScreenBeforeTheStart)
{
    const Content::GameDisplay display = Content::BuildGameDisplay();
    Engine::Transform* root = display.gamePlay->transform();
    Engine::Transform* entry = root->Find("UI_SettingButton/Panel/Btn_Setting");
    ASSERT_TRUE(entry);
    Step();
    EXPECT_TRUE(entry->gameObject()->activeInHierarchy());
    auto* card = dynamic_cast<Engine::RectTransform*>(root->Find("UI_SettingButton/Panel/Back"));
    ASSERT_TRUE(card);
    // The height is taken while the settings entry is still showing, to compare with the shorter
    // card after the start.
    const float fullHeight = card->sizeDelta().y;
    entry->gameObject()->GetComponent<Engine::Button>()->onClick.Invoke();
    StepFrames(2);
    EXPECT_TRUE(GameScreens::Get<UISetting>("UISetting"));
    // No second entry: the gear is the only button of the display that opens settings.
    std::vector<Engine::Button*> buttons;
    display.gamePlay->gameObject()->GetComponentsInChildren(buttons, true);
    int gears = 0;
    for (Engine::Button* b : buttons)
        gears += b->gameObject()->name() == "Btn_Gear" ? 1 : 0;
    EXPECT_EQ(gears, 1);

    // Hiding the start panel stands for the start tap. The frame after it gives the fold-out the
    // chance to notice and drop the entry.
    root->Find("UI_GameStartInfo")->gameObject()->SetActive(false); // the start tap
    Step();
    EXPECT_FALSE(entry->gameObject()->activeSelf());
    EXPECT_LT(card->sizeDelta().y, fullHeight);
}

// A tap in the middle of the movement must not turn it round. Were the second tap taken, the fold
// would end closed instead of open.
TEST_F(ScreenTest, TheFoldOutIgnoresATapWhileItMoves)
{
    auto* control = Engine::GameObject::Create("Settings")->AddComponent<UI_SettingButton>();
    auto* fold
        = Engine::GameObject::Create("Fold", control->transform())->AddComponent<Tern::Lerp::TernLerpAnimation>();
    // The fold takes 0.25 s, which is 15 frames. The second tap comes after 3 of them, and the 20
    // frames that follow are enough to finish.
    fold->time = 0.25f;
    control->settingController = fold;
    Step();
    control->OnBtnClick();
    StepFrames(3);
    control->OnBtnClick(); // still moving: ignored
    StepFrames(20);
    EXPECT_FLOAT_EQ(fold->percent, 1.0f);
    control->OnBtnClick();
    StepFrames(20);
    EXPECT_FLOAT_EQ(fold->percent, 0.0f);
}

// ---- win and fail ----

TEST_F(ScreenTest, WinPaysAtOnceAndTheAdvertPaysTheMultipleAndLeaves)
{
    // The win adds 50 as soon as the screen opens, giving 60. The advert offers three times that,
    // 150, and brings the total to 210.
    GameDefine::money = 10;
    GameDefine::level = 1; // raised by the win
    auto* win = Open<UIGameWin>("UIGameWin");
    ASSERT_TRUE(win);
    EXPECT_EQ(GameDefine::money, 60);
    EXPECT_EQ(StoreTools::GetInt(GameKeys::Money), 60);
    EXPECT_EQ(GameDefine::titleProgress, 20);
    EXPECT_EQ(win->reward->number(), 150);
    // The sentence belongs to the level just won: level 1 gives 100%, while level 2, to which the
    // win raises the counter, would give 99.7%.
    EXPECT_EQ(win->text_1->text, "100% of people\r\ncomplete this level");

    Engine::GameObject* button = Engine::GameObject::Find("Btn_Reward");
    ASSERT_TRUE(button);
    win->OnReward(button);
    EXPECT_FALSE(button->GetComponent<Engine::Button>()->interactable()); // no second press
    EXPECT_EQ(GameDefine::money, 210);
    EXPECT_EQ(StoreTools::GetInt(GameKeys::Money), 210);
    StepFrames(300); // the coins land, the screen closes
    EXPECT_FALSE(GameScreens::IsOpen("UIGameWin"));
    EXPECT_EQ(Count("RecycleRole"), 1);
    EXPECT_EQ(loads, std::vector<std::string> { "LoadingScene" });
}

TEST_F(ScreenTest, AnAdvertClosedEarlyPaysNothing)
{
    auto* win = Open<UIGameWin>("UIGameWin");
    ASSERT_TRUE(win);
    ads.rewardGranted = false;
    win->OnReward(Engine::GameObject::Find("Btn_Reward"));
    StepFrames(60);
    // These 50 coins are the win's own payment. The unrewarded advert adds nothing and leaves the
    // screen open for another choice.
    EXPECT_EQ(GameDefine::money, 50);
    EXPECT_TRUE(GameScreens::IsOpen("UIGameWin"));
}

TEST_F(ScreenTest, CompletionSentenceByLevel)
{
    // Each level after the first takes 0.3 points off 100%: level 11 gives 100 - 3 = 97 and level
    // 334 gives 0.1. Level 400 would fall below zero and is held at 0%.
    const std::pair<int, const char*> cases[]
        = { { 1, "100% " }, { 2, "99.7% " }, { 11, "97% " }, { 334, "0.1% " }, { 400, "0% " } };
    for (const auto& [level, start] : cases) {
        const std::string text = UIGameWin::CompleteText(level);
        // A match at position 0 means the text starts with the expected percentage.
        EXPECT_EQ(text.rfind(start, 0), 0U) << level << ": " << text;
        EXPECT_NE(text.find("\r\n"), std::string::npos);
    }
}

TEST_F(ScreenTest, EveryThirdLevelLeadsToTheWheel)
{
    for (int progress : { 0, 1, 2 }) {
        // Opening the win screen counts this level too, so a stored 2 makes it the third and the
        // wheel follows. With 0 or 1 the game goes straight on.
        GameDefine::level_progress = progress;
        auto* win = Open<UIGameWin>("UIGameWin");
        ASSERT_TRUE(win);
        win->Close();
        StepFrames(30);
        EXPECT_EQ(GameScreens::IsOpen("UIGameLottery"), progress == 2) << progress;
        if (auto* wheel = GameScreens::Get<UIGameLottery>("UIGameLottery"))
            wheel->Close();
        StepFrames(30);
    }
    // Each of the three rounds loads the next level once, either from the win screen or, in the
    // last round, from the wheel after it.
    EXPECT_EQ(loads.size(), 3U);
}

TEST_F(ScreenTest, GivingUpPostsGameOverFirstAndReloadsAfterTheCloseAnimation)
{
    auto* fail = Open<UIGameFail>("UIGameFail");
    ASSERT_TRUE(fail);
    fail->BtnGiveUp();
    // GameOver has to be posted inside the button's call. Recycling the roles and loading the
    // scene wait until the close animation has run.
    EXPECT_EQ(commands, std::vector<std::string> { "GameOver" });
    EXPECT_TRUE(loads.empty());
    StepFrames(30);
    EXPECT_EQ(commands, (std::vector<std::string> { "GameOver", "RecycleRole" }));
    EXPECT_EQ(loads, std::vector<std::string> { "LoadingScene" });
}

TEST_F(ScreenTest, ARevivalComesAtTheEndOfTheCloseAnimationAndOnlyForACompletedAdvert)
{
    auto* fail = Open<UIGameFail>("UIGameFail");
    ASSERT_TRUE(fail);
    // The first try ends without a reward and has to leave the screen open, so that the same
    // button can be used again below.
    ads.rewardGranted = false;
    fail->BtnReplay();
    StepFrames(30);
    EXPECT_TRUE(GameScreens::IsOpen("UIGameFail"));
    ads.rewardGranted = true;
    fail->BtnReplay();
    // The advert is already rewarded here, but GameReborn is held back until the screen has
    // finished closing.
    EXPECT_TRUE(commands.empty());
    StepFrames(30);
    EXPECT_EQ(commands, std::vector<std::string> { "GameReborn" });
    EXPECT_TRUE(loads.empty());
}

// ---- lucky wheel ----

TEST_F(ScreenTest, WheelSectorForAStopAngle)
{
    // The six sectors are 60 degrees wide and sector 0 is centred on 0, so it covers 330 through
    // 30. Angles outside one turn are wrapped first: -45 becomes 315, in sector 5, and 750 becomes
    // 30, still in sector 0.
    const std::pair<float, int> cases[] = { { 0, 0 }, { 30, 0 }, { 30.01f, 1 }, { 89.9f, 1 }, { 90.1f, 2 }, { 180, 3 },
        { 329.99f, 5 }, { 330, 0 }, { 359, 0 }, { -45, 5 }, { -390, 0 }, { 750, 0 } };
    for (const auto& [angle, sector] : cases)
        EXPECT_EQ(UIGameLototer_Rotate::ParseId(angle), sector) << angle;
}

TEST_F(ScreenTest, WheelLayoutsByLockedSkins)
{
    // Prices only matter for the count of locked skins (all but the first).
    struct Case {
        int roles;
        std::vector<int> skinSectors; // of the advert layout
    };
    // One role leaves nothing locked and no skin sector. Three roles leave two locked skins, in
    // sectors 1 and 4, and six leave five, of which three are offered, in sectors 0, 2 and 4.
    const Case cases[] = { { 1, {} }, { 3, { 1, 4 } }, { 6, { 0, 2, 4 } } };
    for (const Case& c : cases) {
        Roles(std::vector<int>(static_cast<size_t>(c.roles), 100));
        auto* wheel = Open<UIGameLottery>("UIGameLottery");
        ASSERT_TRUE(wheel);
        const int locked = c.roles - 1;
        const auto skins
            = std::count(wheel->LototeryTypeData.begin(), wheel->LototeryTypeData.end(), LototeryItemType::Skin);
        // The free layout offers at most one skin, however many are locked.
        EXPECT_EQ(skins, locked > 0 ? 1 : 0) << c.roles;
        for (size_t i = 0; i < 6; ++i) {
            if (wheel->LototeryTypeData[i] == LototeryItemType::Skin) {
                // In a skin sector LototeryCountData holds a role id, in a coin sector an amount.
                // The same number means different things depending on LototeryTypeData.
                EXPECT_EQ(wheel->LototeryCountData[i], 1); // the lowest locked id
            }
        }
        // Comparing as sets ignores the order of the amounts but requires all six of them to be
        // present.
        EXPECT_EQ(std::set<int>(wheel->CoinCount.begin(), wheel->CoinCount.end()),
            (std::set<int> { 100, 200, 300, 400, 500, 600 }));
        EXPECT_FALSE(wheel->spinAd->activeSelf());
        EXPECT_FALSE(wheel->next->activeSelf());

        wheel->ChangeAdLayout();
        // The advert layout is read back as two lists: the sectors that hold skins, and the
        // different ids in them. Equal sizes mean that no skin is offered twice.
        std::vector<int> sectors;
        std::set<int> ids;
        for (int i = 0; i < 6; ++i)
            if (wheel->LototeryTypeData[static_cast<size_t>(i)] == LototeryItemType::Skin) {
                sectors.push_back(i);
                ids.insert(wheel->LototeryCountData[static_cast<size_t>(i)]);
            }
        EXPECT_EQ(sectors, c.skinSectors) << c.roles;
        EXPECT_EQ(ids.size(), sectors.size()) << "a skin twice on one layout";
        wheel->Close();
        StepFrames(30);
    }
}

// The wheel ticks once each time the pointer passes into the next sector, rings once when
// it comes to rest, and the prize has its sound.
TEST_F(ScreenTest, TheWheelTicksPerSectorAndRingsOnceWhenItStops)
{
    Roles({ 0 });
    std::vector<SoundPack> sounds;
    NotifacitionManager::AddObserver(NotifyType::Msg_SoundController,
        EventListenerDelegate::FromCallable(
            &sounds, [&sounds](NotifyEvent* evt) { sounds.push_back(static_cast<SoundPack>(evt->ParamsInt)); }));
    auto* wheel = Open<UIGameLottery>("UIGameLottery");
    ASSERT_TRUE(wheel);
    // Sounds made while the screen opened are dropped, so the counts below cover the spin alone.
    sounds.clear();
    wheel->OnSpin();
    int crossings = 0;
    int32_t sector = UIGameLototer_Rotate::ParseId(wheel->rotate->Angle());
    // The angle is sampled after every frame for 12 s, and a changed sector counts as one
    // crossing. This gives a count of its own to hold against the ticks.
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        const int32_t now = UIGameLototer_Rotate::ParseId(wheel->rotate->Angle());
        crossings += now != sector ? 1 : 0;
        sector = now;
    }
    ASSERT_EQ(wheel->rotate->status, 0);
    const auto count = [&](SoundPack id) { return std::count(sounds.begin(), sounds.end(), id); };
    // Twelve crossings are two full turns of six sectors.
    EXPECT_GT(crossings, 12); // a few turns
    EXPECT_EQ(count(SoundPack::Wheel_Tick), crossings);
    EXPECT_EQ(count(SoundPack::Wheel_Stop), 1);
    EXPECT_EQ(count(SoundPack::Coin_Tick), 1); // the coin prize
    // Looks from the ring to the end of the list, where a late tick would show up.
    const auto stop = std::find(sounds.begin(), sounds.end(), SoundPack::Wheel_Stop);
    EXPECT_EQ(std::count(stop, sounds.end(), SoundPack::Wheel_Tick), 0) << "no tick after the ring";
}

TEST_F(ScreenTest, ACoinPrizeIsPaidAndShownAndTheFreeSpinIsUsedOnce)
{
    Roles({ 0 }); // nothing locked: six coin sectors
    GameDefine::money = 5;
    auto* wheel = Open<UIGameLottery>("UIGameLottery");
    ASSERT_TRUE(wheel);
    wheel->OnSpin();
    EXPECT_FALSE(wheel->spin->activeSelf());
    // A direct call gets past the hidden button, so the handler itself has to refuse a second free
    // spin.
    wheel->OnSpin(); // hidden: no second free spin
    StepFrames(60 * 12);
    EXPECT_EQ(wheel->rotate->status, 0);
    const int sector = wheel->rotate->id;
    // The prize is paid by the stored id, so the id has to match the sector in which the wheel
    // visibly stopped.
    EXPECT_EQ(sector, UIGameLototer_Rotate::ParseId(wheel->rotate->Angle()));
    const int prize = wheel->LototeryCountData[static_cast<size_t>(sector)];
    EXPECT_EQ(GameDefine::money, 5 + prize);
    EXPECT_EQ(StoreTools::GetInt(GameKeys::Money), 5 + prize);
    auto* notice = GameScreens::Get<UIGamePropGetInfo>("UIGamePropGetInfo");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->count->number(), prize);
    // The buttons for going on are checked only after the prize notice is closed, and the free
    // spin stays hidden.
    notice->Close();
    StepFrames(30);
    EXPECT_TRUE(wheel->spinAd->activeSelf());
    EXPECT_TRUE(wheel->next->activeSelf());
    EXPECT_FALSE(wheel->spin->activeSelf());
    wheel->OnNext();
    StepFrames(30);
    EXPECT_EQ(loads, std::vector<std::string> { "LoadingScene" });
}

TEST_F(ScreenTest, AWonSkinIsWornSavedAndNeverOfferedAgain)
{
    auto roles = Roles({ 0, 300 });
    auto* wheel = Open<UIGameLottery>("UIGameLottery");
    ASSERT_TRUE(wheel);
    const auto skin = std::find(wheel->LototeryTypeData.begin(), wheel->LototeryTypeData.end(), LototeryItemType::Skin);
    ASSERT_NE(skin, wheel->LototeryTypeData.end());
    // The sector is set by hand instead of spinning, since a real spin might not stop on the skin.
    // SaveReward then pays whatever id points at.
    wheel->rotate->id = static_cast<int>(skin - wheel->LototeryTypeData.begin());
    wheel->SaveReward();
    EXPECT_EQ(GameDefine::PlayerSkinId, 1);
    EXPECT_EQ(roles->GetStatus(1), 1);
    EXPECT_EQ(StoreTools::GetInt(GameKeys::PlayerSkinId), 1);
    // Both statuses are saved in id order: role 0 was owned from the start and role 1 has just
    // been won.
    EXPECT_EQ(StoreTools::GetIntArray(GameKeys::RoleStatus), (std::vector<int32_t> { 1, 1 }));
    EXPECT_TRUE(wheel->UnlockSkin.empty());
    wheel->ChangeAdLayout();
    // With the last locked skin won, the advert layout has nothing but coins left to offer.
    EXPECT_EQ(std::count(wheel->LototeryTypeData.begin(), wheel->LototeryTypeData.end(), LototeryItemType::Skin), 0);
}

// The prize notice of a won skin: the worn skin's model stands on the model stage, idle,
// at the player's size and without its name, and goes back to the persistent pool as the
// level found it.
TEST_F(ScreenTest, AWonSkinStandsOnTheModelStageUntilTheNoticeCloses)
{
    Roles({ 0, 300 });
    GameDefine::PlayerSkinId = 1;
    ASSERT_GT(Content::RegisterRoleModels(Content::DecorateLevelRole), 1);
    PoolManager* pools = PoolManager::instance.Get();
    if (!pools)
        pools = Engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
    const std::string model = RoleData::GetRole(1)->Model;
    pools->SetParent(pools->transform(), false);
    // Just one instance is loaded, so an empty pool later proves that the notice borrowed this
    // one, and finding the same node again proves that it was returned.
    pools->LoadRes(model, 1, false);
    StepFrames(2);
    UIObjectRender* stage = Content::BuildModelStage(2.5f, Engine::Color { 0, 0, 0, 0 });
    ASSERT_TRUE(stage && stage->StageTexture());
    // This check is static and outlives the test, so it is cleared again at the end.
    UIObjectRender::IsCharacterNode = [](PoolNode& node) { return dynamic_cast<PoolNode_Role*>(&node) != nullptr; };

    UIManager::instance->OpenUI("UIGamePropGetInfo", std::string("Skin"), true);
    StepFrames(5);
    auto* notice = GameScreens::Get<UIGamePropGetInfo>("UIGamePropGetInfo");
    ASSERT_TRUE(notice);
    auto* node = dynamic_cast<PoolNode_Role*>(notice->poolNode.Get());
    ASSERT_TRUE(node);
    auto* character = node->GetComponent<RoleController>();
    EXPECT_EQ(node->transform()->parent(), stage->RenderSpace.Get());
    EXPECT_FLOAT_EQ(node->transform()->localScale().x, RoleManager::PlayerScale);
    EXPECT_FALSE(character->roleName->gameObject()->activeSelf());
    ASSERT_FALSE(node->renderers.empty());
    for (auto& r : node->renderers)
        EXPECT_EQ(r->gameObject()->layer(), UIObjectRender::StageLayer);
    // The stage's texture is what the player sees: the role image is opaque, while the flat skin
    // picture and the coin count are faded out.
    EXPECT_EQ(notice->role->texture, stage->StageTexture());
    EXPECT_GT(notice->role->color.a, 0.99f);
    EXPECT_LT(notice->skin->color.a, 0.01f);
    EXPECT_LT(notice->count->color.a, 0.01f);
    EXPECT_EQ(pools->Get(model, false), nullptr) << "the only model is lent out";

    notice->Close();
    StepFrames(60);
    EXPECT_FALSE(GameScreens::Get<UIGamePropGetInfo>("UIGamePropGetInfo"));
    // Closing has to undo what the loan changed: the parent, the hidden name and the render layer.
    // Otherwise the next user of the pooled model would get it in its stage state.
    EXPECT_NE(node->transform()->parent(), stage->RenderSpace.Get());
    EXPECT_TRUE(character->roleName->gameObject()->activeSelf());
    for (auto& r : node->renderers)
        EXPECT_EQ(r->gameObject()->layer(), 0);
    EXPECT_EQ(pools->Get(model, false), node);
    UIObjectRender::IsCharacterNode = nullptr;
}

// Without a stage (or with every model of the skin in use) the skin's picture stands in.
TEST_F(ScreenTest, AWonSkinWithoutAStageShowsItsPicture)
{
    Roles({ 0, 300 });
    GameDefine::PlayerSkinId = 1;
    UIManager::instance->OpenUI("UIGamePropGetInfo", std::string("Skin"), true);
    StepFrames(5);
    auto* notice = GameScreens::Get<UIGamePropGetInfo>("UIGamePropGetInfo");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->poolNode);
    EXPECT_LT(notice->role->color.a, 0.01f);
    // The picture is opaque exactly when it has a sprite. Without one it stays transparent, so no
    // blank image is drawn.
    EXPECT_EQ(notice->skin->color.a > 0.99f, notice->skin->sprite != nullptr);
    notice->Close();
    StepFrames(60);
    EXPECT_FALSE(GameScreens::Get<UIGamePropGetInfo>("UIGamePropGetInfo"));
}

TEST_F(ScreenTest, AnAdvertSpinClosedEarlyGivesTheButtonsBack)
{
    Roles({ 0 });
    auto* wheel = Open<UIGameLottery>("UIGameLottery");
    ASSERT_TRUE(wheel);
    // Both buttons are hidden until the free spin is over, so the test shows them by hand to start
    // from that point.
    wheel->spinAd->SetActive(true);
    wheel->next->SetActive(true);
    ads.rewardGranted = false;
    wheel->OnSpinAd();
    EXPECT_EQ(wheel->rotate->status, 0);
    EXPECT_TRUE(wheel->spinAd->activeSelf());
    EXPECT_TRUE(wheel->next->activeSelf());
    ads.rewardGranted = true;
    wheel->OnSpinAd();
    // Status 0 is a wheel at rest. The rewarded advert starts the turn within the call and takes
    // away the way out.
    EXPECT_EQ(wheel->rotate->status, 1);
    EXPECT_FALSE(wheel->next->activeSelf());
}

// With no advert ready the buttons stay, and the wheel does not turn.
TEST_F(ScreenTest, AnAdvertSpinWithNoAdvertReadyKeepsBothButtons)
{
    Roles({ 0 });
    auto* wheel = Open<UIGameLottery>("UIGameLottery");
    ASSERT_TRUE(wheel);
    wheel->spinAd->SetActive(true);
    wheel->next->SetActive(true);
    ads.rewardReady = false;
    wheel->OnSpinAd();
    EXPECT_EQ(wheel->rotate->status, 0);
    EXPECT_TRUE(wheel->spinAd->activeSelf());
    EXPECT_TRUE(wheel->next->activeSelf());
    // With nothing ready, no advert is started, so no close would come later to bring hidden
    // buttons back.
    EXPECT_TRUE(ads.shown.empty());
}

// A network that reports the close before the reward: the wheel turns with no way off it,
// "No, thanks" tapped during the turn changes nothing, and the prize is paid at the stop.
TEST_F(ScreenTest, AnAdvertSpinRewardedAfterItsCloseTurnsWithNoWayOffAndPays)
{
    Roles({ 0 });
    GameDefine::money = 0;
    auto* wheel = Open<UIGameLottery>("UIGameLottery");
    ASSERT_TRUE(wheel);
    wheel->spin->SetActive(false);
    wheel->spinAd->SetActive(true);
    wheel->next->SetActive(true);
    ads.closeBeforeReward = true;
    wheel->OnSpinAd();
    ASSERT_NE(wheel->rotate->status, 0);
    EXPECT_FALSE(wheel->spinAd->activeSelf());
    EXPECT_FALSE(wheel->next->activeSelf());
    // Both handlers are called directly during the turn. The count of shown advert stays at 1 and
    // the screen stays open, so neither call had an effect.
    wheel->OnNext();
    wheel->OnSpinAd();
    EXPECT_EQ(ads.shown.size(), 1u);
    StepFrames(10);
    EXPECT_TRUE(GameScreens::Get<UIGameLottery>("UIGameLottery")) << "left in the middle of a turn";
    // Steps until the wheel rests, with 20 s as the limit so that a wheel that never stops fails
    // the test instead of hanging it.
    for (int i = 0; i < 60 * 20 && wheel->rotate->status != 0; ++i)
        StepFrames(1);
    ASSERT_EQ(wheel->rotate->status, 0);
    const size_t sector = static_cast<size_t>(wheel->rotate->id);
    ASSERT_EQ(wheel->LototeryTypeData[sector], LototeryItemType::Coin);
    EXPECT_EQ(GameDefine::money, wheel->LototeryCountData[sector]);
}

// The player left between the advert's close and its late reward: the prize is still paid.
TEST_F(ScreenTest, AnAdvertSpinRewardedAfterTheWheelWasLeftStillPays)
{
    Roles({ 0 });
    GameDefine::money = 0;
    auto* wheel = Open<UIGameLottery>("UIGameLottery");
    ASSERT_TRUE(wheel);
    wheel->spinAd->SetActive(true);
    wheel->next->SetActive(true);
    ads.holdReward = true;
    wheel->OnSpinAd();
    EXPECT_TRUE(wheel->next->activeSelf()) << "no way on after the advert closed";
    wheel->OnNext();
    ads.DeliverHeldReward();
    // No frame is stepped after the delivery, so the prize is chosen and paid inside it, without a
    // turn of the wheel.
    const size_t sector = static_cast<size_t>(wheel->rotate->id);
    ASSERT_EQ(wheel->LototeryTypeData[sector], LototeryItemType::Coin);
    EXPECT_EQ(GameDefine::money, wheel->LototeryCountData[sector]);
}

// ---- skins ----

namespace {

// Wraps the list so that the tests can reach a card by its role id.
struct SkinList {
    UIGameSkin* list = nullptr;
    UIGame_Skin_CardItem* Card(int id) const { return list->Card(id); }
};

// Builds a skin list without its screen. The cards have to be children of the content before Init,
// which ties them to the roles in the current table.
SkinList MakeSkinList(int cards)
{
    auto* skin = Engine::GameObject::Create("UIGameSkin")->AddComponent<UIGameSkin>();
    auto* content = Engine::GameObject::Create("Content", skin->transform());
    skin->content = content->transform();
    auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/UIGameSkin/SkinItem");
    for (int i = 0; i < cards; ++i)
        Engine::Instantiate(prefab, content->transform());
    skin->Init(nullptr);
    return { skin };
}

} // namespace

TEST_F(ScreenTest, BuyingASkinByCoins)
{
    struct Case {
        int money;
        bool bought;
    };
    // The skin costs 500, so the cases are one coin short, the exact price and more than enough. A
    // price equal to the purse has to be accepted.
    for (const Case c : { Case { 499, false }, Case { 500, true }, Case { 900, true } }) {
        // The saved statuses are deleted before the roles are set up again, or the skin bought in
        // the round before would already count as owned.
        Engine::PlayerPrefs::DeleteKey(GameKeys::RoleStatus);
        auto roles = Roles({ 0, 500, 800 });
        GameDefine::PlayerSkinId = 0;
        GameDefine::money = c.money;
        commands.clear();
        SkinList skins = MakeSkinList(3);
        // The start value -1 cannot be a purse, so it shows if ChangeRole never came.
        int moneyAtChange = -1;
        NotifacitionManager::AddObserver(
            NotifyType::Msg_GameCmd, EventListenerDelegate::FromCallable(skins.list, [&moneyAtChange](NotifyEvent* e) {
                if (e->Cmd == "ChangeRole")
                    moneyAtChange = GameDefine::money;
            }));
        skins.Card(1)->OnSelect();
        EXPECT_EQ(GameDefine::money, c.bought ? c.money - 500 : c.money) << c.money;
        EXPECT_EQ(GameDefine::PlayerSkinId, c.bought ? 1 : 0);
        EXPECT_EQ(roles->GetStatus(1), c.bought ? 1 : 0);
        EXPECT_EQ(skins.Card(1)->buy->activeSelf(), !c.bought);
        EXPECT_EQ(Count("ChangeRole"), c.bought ? 1 : 0);
        if (c.bought) {
            EXPECT_EQ(moneyAtChange, c.money); // worn before the coins are taken
            EXPECT_EQ(StoreTools::GetInt(GameKeys::Money), c.money - 500);
            EXPECT_EQ(StoreTools::GetInt(GameKeys::PlayerSkinId), 1);
            EXPECT_EQ(StoreTools::GetIntArray(GameKeys::RoleStatus), (std::vector<int32_t> { 1, 1, 0 }));
        }
        // The old list goes before the next round, so its cards do not act on commands meant for
        // the new one.
        Engine::Destroy(skins.list->gameObject());
        Step();
    }
}

TEST_F(ScreenTest, TheWornSkinIsSavedAgainWithoutAChangeAndOneBadgeShows)
{
    auto roles = Roles({ 0, 500 });
    // Marks the second skin as owned without a purchase, so selecting it is a plain change of
    // skin.
    roles->SetStatus(1, 1);
    SkinList skins = MakeSkinList(2);
    // The badge is shown and hidden through its transparency, so its active state would say
    // nothing.
    auto badgeShown = [&](int id) { return skins.Card(id)->acitveFlag->color.a > 0.5f; };
    EXPECT_TRUE(badgeShown(0));
    EXPECT_FALSE(badgeShown(1));
    skins.Card(0)->OnSelect();
    EXPECT_EQ(Count("ChangeRole"), 0);
    // Skin 0 is also what an empty store would normally give. The default of -1 makes sure that a
    // 0 read here was really saved.
    EXPECT_EQ(StoreTools::GetInt(GameKeys::PlayerSkinId, -1), 0);
    skins.Card(1)->OnSelect();
    EXPECT_EQ(Count("ChangeRole"), 1);
    EXPECT_FALSE(badgeShown(0));
    EXPECT_TRUE(badgeShown(1));
    EXPECT_EQ(StoreTools::GetInt(GameKeys::PlayerSkinId), 1);
}

// ---- missing pieces ----

TEST_F(ScreenTest, AnEmptySkinListOrTooManyCardsLeaveTheListUsable)
{
    // With no roles at all, neither of the two cards is bound, and with one role and three cards
    // just the first is. Surplus cards must not reach past the end of the table.
    Roles({});
    SkinList none = MakeSkinList(2);
    EXPECT_TRUE(none.list->uIGame_Skin_CardItems.empty());
    Roles({ 0 });
    SkinList extra = MakeSkinList(3);
    EXPECT_EQ(extra.list->uIGame_Skin_CardItems.size(), 1U);
}

TEST_F(ScreenTest, AScreenWithoutItsAnimationsStillHandsOver)
{
    // Replaces the template with a root that has the screen component and no animations. With no
    // close animation to wait for, a single frame has to be enough for the hand-over.
    Engine::Runtime::Current()->resources().RegisterPrefab("UI/UIGameFail", [](Engine::GameObject& root) {
        root.ReplaceTransform<Engine::RectTransform>();
        root.AddComponent<UIGameFail>();
    });
    auto* fail = Open<UIGameFail>("UIGameFail");
    ASSERT_TRUE(fail);
    fail->BtnGiveUp();
    Step();
    EXPECT_EQ(commands, (std::vector<std::string> { "GameOver", "RecycleRole" }));
    EXPECT_EQ(loads, std::vector<std::string> { "LoadingScene" });
}

TEST_F(ScreenTest, AWinWithoutTheWheelTemplateGoesOnToTheNextLevel)
{
    // As if the template were not packaged.
    runtime->resources().Unregister("UI/UIGameLottery");
    // A stored 2 makes this the third level, which would normally open the wheel. With its
    // template gone, the win screen has to load the next level itself.
    GameDefine::level_progress = 2;
    auto* win = Open<UIGameWin>("UIGameWin");
    ASSERT_TRUE(win);
    win->Close();
    StepFrames(30);
    EXPECT_EQ(loads, std::vector<std::string> { "LoadingScene" });
}
