// The ending staircase: its steps and ranks for known level numbers, the immediate award
// when no place is gained, and the climb's length and alternating blows.
#include "tests/game/map/MapFixture.h"

#include "framework/audio/LocalizationManager.h"
#include "framework/audio/SoundPack.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "game/data/DataDocument.h"
#include "game/data/GameHelper.h"
#include "game/roles/GameEnding.h"
#include "game/roles/GameEnding_Step.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/WorldLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace WorldTests {
namespace {

// These tests build a staircase of bare steps and drive GameEnding by hand: Init lays the steps
// for the current level, Begin sends the player up them, and the fake controller counts the win.
// The expected step count and ranks are worked out from GameHelper::GetRank for the level before
// and the level itself, so Init has to agree with that function. GameDefine::level is global and
// has to be set before Init. The language tests need no staircase, just the shared localization
// table that RankText reads.
class GameEndingTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Engine::BuildScope scope;
        controller = Create("Controller")->AddComponent<FakeController>();
        auto* crowd = Create("Crowd");
        crowd->SetActive(false); // no pooled models here: the steps stand empty
        roles = crowd->AddComponent<RoleManager>();
        player = Create("Player")->AddComponent<RoleController>();
        player->isPlayer = true;
        roles->player = player;
        ending = Create("Ending")->AddComponent<GameEnding>();
        auto* container = Create("Steps", ending->transform());
        ending->StepContainer = container->transform();
        // Step k is expected at this offset times k + 1, so the first gained step stands at (0, 1,
        // 2) and the third at (0, 3, 6) below the staircase's own transform.
        ending->offset = { 0, 1, 2 };
        for (int i = 0; i < 40; ++i) {
            auto* go = Create("Step" + std::to_string(i), container->transform());
            auto* step = go->AddComponent<GameEnding_Step>();
            step->rankSmall = Create("Small", go->transform())->AddComponent<Engine::WorldLabel>();
            step->rankBig = Create("Big", go->transform())->AddComponent<Engine::WorldLabel>();
        }
        auto* own = Create("PlayerStep");
        // The player's step stands away from the origin, so the later check that Init moves the
        // staircase onto it cannot pass with both left at zero.
        own->transform()->SetPosition({ 0, 6, 10 });
        playerStep = own->AddComponent<GameEnding_Step_Player>();
        playerStep->rankBig = Create("Big", own->transform())->AddComponent<Engine::WorldLabel>();
        playerStep->coinPos = Create("CoinPos", own->transform())->transform();
        coin = Create("Coin");
        // The coin starts hidden, so finding it active later shows that the award switched it on.
        coin->SetActive(false);
        ending->coin = coin;
        controller->roles = roles;
        controller->ending = ending;
    }

    static std::string Rank(const Engine::Ref<GameEnding_Step>& step) { return step->rankSmall->text; }

    FakeController* controller = nullptr;
    RoleManager* roles = nullptr;
    RoleController* player = nullptr;
    GameEnding* ending = nullptr;
    GameEnding_Step_Player* playerStep = nullptr;
    Engine::GameObject* coin = nullptr;
};

// The rank is fixed by the level, and drawing it seeds the shared sequence with the level
// number: every draw after it (the staircase, the wheel's spin) is the same for every player
// of that level, whatever was drawn before.
TEST_F(GameEndingTest, TheRankFollowsTheLevelAndReseedsTheSharedSequenceWithIt)
{
    // GetRank draws a random number, yet two calls for one level have to agree, because it seeds
    // the sequence before drawing.
    EXPECT_EQ(GameHelper::GetRank(7), GameHelper::GetRank(7));
    // The expected value is found by doing GetRank's draws by hand: seed with the level, throw
    // away one draw from -5 to 5, take the next. A second draw inside GetRank would shift the
    // sequence and fail the test.
    Engine::Random::InitState(7);
    (void)Engine::Random::Range(-5, 5);
    const float expected = Engine::Random::value();
    // Three different seeds go in, and a set keeps equal values once. One element equal to the
    // expected value therefore means that the earlier state left no trace.
    std::set<float> afterRank;
    for (uint32_t seed : { 1u, 2u, 3u }) {
        Engine::Random::InitState(seed);
        (void)Engine::Random::value();
        (void)GameHelper::GetRank(7);
        afterRank.insert(Engine::Random::value());
    }
    EXPECT_EQ(afterRank, std::set<float> { expected });
    (void)GameHelper::GetRank(8);
    EXPECT_NE(Engine::Random::value(), expected) << "another level, another sequence";
}

// Walks the staircase through several levels with one set of step objects, comparing the labels
// below and above the player's new place with the ranks.
TEST_F(GameEndingTest, OneStepPerPlaceGainedWithTheRanksAboveDownToOne)
{
    EXPECT_EQ(GameHelper::GetRank(250), 1);
    EXPECT_EQ(GameHelper::GetRank(1000), 1);
    // Level 0 starts near 3000, with a tolerance of 5 for the random part of the rank.
    EXPECT_NEAR(GameHelper::GetRank(0), 3000, 5);
    Step();
    for (int level : { 1, 5, 40, 190, 198, 199, 200, 230 }) {
        SCOPED_TRACE(level);
        // The climb runs from the rank of the level before (a) to the rank of this level (b). With
        // a = 10 and b = 7, three steps read 9, 8 and 7, and six more above them read 6 down to 1.
        const int a = GameHelper::GetRank(level - 1);
        const int b = GameHelper::GetRank(level);
        ASSERT_GE(b, 1);
        GameDefine::level = level;
        // The level before has taken steps out of the pool, so it is emptied and refilled with all
        // the container's children. Clearing first keeps steps that were still waiting there from
        // being put in a second time.
        ending->stepPool.Clear();
        for (size_t i = 0; i < ending->StepContainer->childCount(); ++i)
            ending->stepPool.Recycle(ending->StepContainer->GetChild(i)->gameObject()->GetComponent<GameEnding_Step>());
        ending->Init(controller, playerStep);
        // Where both ranks are already 1, the difference is 0 and no step is laid.
        const int count = std::max(a - b, 0);
        EXPECT_EQ(ending->Count, count);
        ASSERT_EQ(static_cast<int>(ending->steps.size()), count);
        for (int k = 0; k < count; ++k) {
            // The first step shows the rank just better than the old one, a - 1, and the last,
            // with k = count - 1, shows b itself.
            EXPECT_EQ(Rank(ending->steps[static_cast<size_t>(k)]), GameEnding_Step::RankText(a - 1 - k));
            EXPECT_EQ(ending->steps[static_cast<size_t>(k)]->transform()->localPosition(),
                ending->offset * static_cast<float>(k + 1));
        }
        // At most 12 steps continue above the new rank, fewer when rank 1 is nearer: b = 3 gives
        // two, ranks 2 and 1. With b at 2 or 1, or with no place gained, there are none.
        const int upper = count == 0 || b <= 2 ? 0 : std::min(12, b - 1);
        ASSERT_EQ(static_cast<int>(ending->otherSteps.size()), upper);
        for (int j = 0; j < upper; ++j)
            EXPECT_EQ(Rank(ending->otherSteps[static_cast<size_t>(j)]), GameEnding_Step::RankText(b - 1 - j));
        EXPECT_EQ(ending->transform()->position(), playerStep->transform()->position());
    }
    EXPECT_EQ(GameEnding_Step::RankText(2985), "<size=10>2985<size=6>th");
}

// The language table the game ships, put in as the boot loads it.
void UseTable(const std::string& language)
{
    using Tern::Localization::LocalizationManager;
    const auto read = [](const std::string& name) {
        std::ifstream in(TestSupport::ResourceRoot() + "/Data/Language/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        return DataDocument::ParseTextArray(text.str(), "Data/Language/" + name);
    };
    // The table is a singleton and keeps what is written here until another language or Reset
    // replaces it.
    LocalizationManager& table = LocalizationManager::GetInstance();
    const std::vector<std::string> keys = read("Keys");
    // A key's position in the Keys file is the index of its text in the language file, so both
    // files have to keep the same order. Clearing drops the keys of the language used before.
    table.KeyFind.clear();
    for (size_t i = 0; i < keys.size(); ++i)
        table.KeyFind[keys[i]] = static_cast<int32_t>(i);
    table.textList = read(language);
    table.language = language;
}

TEST(GameEndingRank, TheRankIsAnOrdinalAsThePlayersLanguageWritesIt)
{
    struct Case {
        const char* language;
        int rank;
        const char* text;
    };
    // In English 11, 12, 13 and 2913 take "th" despite their last digit, while 2981 and 2992
    // follow it. French marks only 1 with "er", so 21 takes "e". Chinese and Arabic put text
    // before the number, which moves the size tags as well.
    const Case cases[] = {
        { "English", 1, "<size=10>1<size=6>st" },
        { "English", 2, "<size=10>2<size=6>nd" },
        { "English", 3, "<size=10>3<size=6>rd" },
        { "English", 11, "<size=10>11<size=6>th" },
        { "English", 12, "<size=10>12<size=6>th" },
        { "English", 13, "<size=10>13<size=6>th" },
        { "English", 2981, "<size=10>2981<size=6>st" },
        { "English", 2992, "<size=10>2992<size=6>nd" },
        { "English", 2913, "<size=10>2913<size=6>th" },
        { "English", 2985, "<size=10>2985<size=6>th" },
        { "French", 1, "<size=10>1<size=6>er" },
        { "French", 21, "<size=10>21<size=6>e" },
        { "Spanish", 12, "<size=10>12<size=6>.º" },
        { "SerboCroatian", 12, "<size=10>12<size=6>º" }, // Portuguese
        { "German", 12, "<size=10>12<size=6>." },
        { "Chinese", 12, "<size=6>第<size=10>12<size=6>名" },
        { "ChineseTraditional", 3, "<size=6>第<size=10>3<size=6>名" },
        { "Japanese", 12, "<size=10>12<size=6>位" },
        { "Korean", 12, "<size=10>12<size=6>위" },
        { "Arabic", 12, "<size=6>المركز <size=10>12" },
    };
    for (const Case& c : cases) {
        UseTable(c.language);
        EXPECT_EQ(GameEnding_Step::RankText(c.rank), c.text) << c.language << " " << c.rank;
    }
    // Before the table is in: English.
    Tern::Localization::LocalizationManager::Reset();
    // The last table loaded was Arabic, so an English ending here shows that Reset really dropped
    // it.
    EXPECT_EQ(GameEnding_Step::RankText(22), "<size=10>22<size=6>nd");
}

TEST_F(GameEndingTest, NoPlaceGainedAwardsOnThePlayersStepAtOnce)
{
    Step();
    GameDefine::level = 240; // both ranks are 1
    ending->Init(controller, playerStep);
    EXPECT_EQ(ending->Count, 0);
    EXPECT_TRUE(ending->steps.empty());
    // No frame is stepped after Begin, so the win and the coin have to be handled inside the call.
    ending->Begin(playerStep);
    EXPECT_EQ(controller->wins, 1);
    EXPECT_EQ(coin->transform()->parent(), playerStep->coinPos.Get());
    EXPECT_TRUE(coin->activeSelf());
}

TEST_F(GameEndingTest, TheClimbTakesItsFixedTimeAndEndsOnTheNewRank)
{
    Step();
    GameDefine::level = 5;
    ending->Init(controller, playerStep);
    // Without a step to climb, Begin would award at once and the timing below would mean nothing.
    ASSERT_GT(ending->Count, 0);
    player->transform()->SetPosition(playerStep->transform()->position());
    ending->Begin(playerStep);
    // A turn of 0.35 s, the climb of 3.5 s, the turn back of 0.35 s.
    StepSeconds(4.0);
    // The whole ending lasts 0.35 + 3.5 + 0.35 = 4.2 s. At 4.0 s the win is still to come, and 0.4
    // s more passes the end.
    EXPECT_EQ(controller->wins, 0);
    StepSeconds(0.4);
    EXPECT_EQ(controller->wins, 1);
    EXPECT_EQ(ending->index, ending->Count);
    const auto& top = ending->steps.back();
    EXPECT_NEAR(glm::length(player->transform()->position() - top->transform()->position()), 0.0f, 1e-3f);
    // attackType ends equal to the number of steps even though no rival stands on them here.
    EXPECT_EQ(ending->attackType, ending->Count);
    EXPECT_EQ(coin->transform()->parent(), top->coinPos.Get());
}

// Each blow knocks its rival off with a knock, a buzz and a jolt of the camera.
TEST_F(GameEndingTest, EveryBlowKnocksBuzzesAndShakesTheCamera)
{
    using namespace TernFramework::Core;
    auto device = std::make_unique<Engine::RecordingHapticsDevice>();
    // The raw pointer is taken before the device is moved away, because the unique_ptr is empty
    // afterwards and the recorded buzzes are still needed at the end.
    Engine::RecordingHapticsDevice* haptics = device.get();
    Engine::CurrentHaptics()->SetDevice(std::move(device));
    Create("Haptics")->AddComponent<VibrationController>()->delay = 0; // every buzz counts
    std::vector<std::string> heard;
    NotifacitionManager::AddObserver(
        NotifyType::Msg_SoundController, EventListenerDelegate::FromCallable(&heard, [&heard](NotifyEvent* evt) {
            // Other sounds are recorded under another name, so they cannot be counted as knocks.
            heard.push_back(evt->ParamsInt == static_cast<int32_t>(SoundPack::Knock_Off) ? "knock" : "other");
        }));
    NotifacitionManager::AddObserver(
        NotifyType::Msg_Camera, EventListenerDelegate::FromCallable(&haptics, [&heard](NotifyEvent* evt) {
            if (evt->Cmd == "Shake" && evt->ParamsFloat > 0)
                heard.push_back("shake");
        }));
    Step();
    GameDefine::level = 5;
    ending->Init(controller, playerStep);
    ASSERT_GT(ending->Count, 0);
    // The inactive crowd supplies no rivals, so one is put on each gained step by hand. This has
    // to come after Init, which fills the steps, and before Begin, which starts the climb.
    for (auto& step : ending->steps) {
        auto* rival = Create("Rival")->AddComponent<RoleController>();
        rival->rigidbody = rival->gameObject()->AddComponent<Engine::Rigidbody>();
        rival->transform()->SetPosition(step->transform()->position());
        step->role = rival;
    }
    player->transform()->SetPosition(playerStep->transform()->position());
    ending->Begin(playerStep);
    StepSeconds(4.5);
    // The counts below hold only for a finished climb, and 4.5 s is past its 4.2 s, so a missing
    // win stops the test here.
    ASSERT_EQ(controller->wins, 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "knock"), ending->Count);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "shake"), ending->Count);
    EXPECT_EQ(
        std::count(haptics->played.begin(), haptics->played.end(), Engine::HapticTypes::MediumImpact), ending->Count);
}

} // namespace
} // namespace WorldTests
