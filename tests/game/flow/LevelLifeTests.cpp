// The level life of the base controller: first attempts, the win recorded once, deaths
// reported once, pause reports, and the level names analytics receives.
#include "FlowFixture.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/data/StoreTools.h"
#include "game/flow/GameControllerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

using namespace TernFramework::Core;
using Tern::Sdk::Helper::AnalysisHelper;

namespace {

// Records which hooks the base controller calls, while the base itself keeps the status, the saved
// values and the reports. The tests send it commands through the notification manager or call Win,
// Fail and the pause method directly, then read the calls, the status and the analytics events. No
// scene or map is needed.
class RecordingController : public GameControllerBase {
public:
    std::vector<std::string> calls;
    void OnInit(bool first) override { calls.push_back(first ? "OnInit(first)" : "OnInit(retry)"); }
    // The one hook that also runs the base version; the other overrides only record the call.
    void OnGameBegin() override
    {
        GameControllerBase::OnGameBegin();
        calls.push_back("OnGameBegin");
    }
    void OnGameWin() override { calls.push_back("OnGameWin"); }
    void OnGameFail() override { calls.push_back("OnGameFail"); }
    void OnGameReborn() override { calls.push_back("OnGameReborn"); }
    void OnGameEvent(NotifyEvent* e) override { calls.push_back("OnGameEvent " + e->Cmd); }
};

// Builds the little that the controller needs: the framework object in SetUp and one controller
// for each Enter. The test sets GameDefine before Enter, because the first step reads it to tell a
// first attempt from a retry.
class LevelLifeTest : public FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        Engine::BuildScope scope;
        Engine::GameObject::Create("Framework")->AddComponent<FrameworkMain>();
    }
    RecordingController* Enter()
    {
        auto* c = Engine::GameObject::Create("Controller")->AddComponent<RecordingController>();
        Step();
        return c;
    }
    static void Post(const char* cmd) { NotifacitionManager::Post(NotifyType::Msg_GameCmd, cmd); }
};

} // namespace

TEST(LevelFormat, PadsToFourAndCapsAtThousand)
{
    // 42 is filled up to "0042", 1000 fits as it is, and 1234 is held at "1000".
    const std::pair<int, const char*> cases[]
        = { { 0, "0000" }, { 7, "0007" }, { 42, "0042" }, { 999, "0999" }, { 1000, "1000" }, { 1234, "1000" } };
    for (auto [level, text] : cases)
        EXPECT_EQ(GameHelper::LevelFormat(level), text) << level;
}

TEST_F(LevelLifeTest, FirstAttemptAfterAWinAndARetryAfterADeath)
{
    GameDefine::level = 4;
    // Level 4 lies above progress 3, so this is a first attempt, and entering raises the progress
    // to 4, in memory and in the store.
    GameDefine::level_progress = 3;
    RecordingController* c = Enter();
    EXPECT_TRUE(c->isFirstEnter);
    EXPECT_EQ(c->calls.front(), "OnInit(first)");
    EXPECT_EQ(GameDefine::level_progress, 4);
    EXPECT_EQ(StoreTools::GetInt(GameKeys::Level_Progress), 4);
    EXPECT_TRUE(Tern::Sdk::Helper::PellAdHelper::bannerShown);
    EXPECT_EQ(CustomEvents().back(), "GameProgress|0004|GameReady");

    Engine::Destroy(c->gameObject());
    // Lets the destruction finish before the second controller enters. That one finds level 4 and
    // progress 4 equal, which makes it a retry.
    Step();
    RecordingController* retry = Enter();
    EXPECT_FALSE(retry->isFirstEnter);
    EXPECT_EQ(retry->calls.front(), "OnInit(retry)");
}

TEST_F(LevelLifeTest, AWinIsRecordedOnceAndNamedByTheLevelJustPlayed)
{
    GameDefine::level = 3;
    RecordingController* c = Enter();
    Post("GameWin"); // not playing yet: ignored
    EXPECT_EQ(GameDefine::level, 3);
    Post("GameStart");
    EXPECT_EQ(c->status, 1);
    Post("GameWin");
    // The win arrives three times, by command, by direct call and by command again. The first sets
    // status 2, and the other two find the level no longer in play.
    c->Win();
    Post("GameWin");
    EXPECT_EQ(c->status, 2);
    EXPECT_EQ(GameDefine::level, 4);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Level), 4);
    EXPECT_EQ(std::count(c->calls.begin(), c->calls.end(), "OnGameWin"), 1);
    std::vector<std::string> complete;
    for (const auto& e : AnalysisHelper::events)
        if (e.kind == "LevelComplete")
            complete.push_back(e.name);
    // The level number has already gone up to 4 here, yet the report names level 3, the one that
    // was won.
    EXPECT_EQ(complete, std::vector<std::string> { "Level_0003" });
    const auto custom = CustomEvents();
    EXPECT_NE(std::find(custom.begin(), custom.end(), "Level_complete_distinct|Level|0003"), custom.end());
    EXPECT_NE(std::find(custom.begin(), custom.end(), "GameProgress|0003|GameWin"), custom.end());
}

TEST_F(LevelLifeTest, DeathIsReportedOnceAndGameOverAfterItChangesNothing)
{
    RecordingController* c = Enter();
    Post("GameStart");
    c->status = 3; // the round controller's death report
    c->Fail("Round_3");
    EXPECT_EQ(c->status, 0);
    // Taken after Fail, so any event that GameOver adds would show as a larger count.
    const size_t events = AnalysisHelper::events.size();
    Post("GameOver");
    EXPECT_EQ(c->status, 0);
    EXPECT_EQ(AnalysisHelper::events.size(), events);
    EXPECT_EQ(std::count(c->calls.begin(), c->calls.end(), "OnGameFail"), 1);
    // Fail ends with two events, and LevelFail is the first of them, hence the last but one.
    const auto& fail = AnalysisHelper::events[events - 2];
    EXPECT_EQ(fail.kind, "LevelFail");
    EXPECT_EQ(fail.param, "Round_3");

    // A revival is taken from status 0 and brings the level back into play, so the controller must
    // outlive its own failure.
    Post("GameReborn");
    EXPECT_EQ(c->status, 1);
    EXPECT_EQ(c->calls.back(), "OnGameReborn");
    Post("MapMoveStep");
    Post("NoSuchCommand");
    // A command that the base does not know is handed on to OnGameEvent with its name unchanged.
    EXPECT_EQ(c->calls.back(), "OnGameEvent NoSuchCommand");
}

TEST_F(LevelLifeTest, PauseReportsTheStateAndTheDistinctStartGoesOutOnce)
{
    RecordingController* c = Enter();
    Post("GameStart");
    // Drops the events of the first start, so that the lists below hold only what follows.
    // GameDefine is not touched and still knows that level 0 was begun.
    AnalysisHelper::Reset();
    c->OnApplicationPause(true);
    c->OnApplicationPause(false);
    // Going to the background sends the first event and coming back sends the second; both name
    // the state as playing.
    EXPECT_EQ(CustomEvents(),
        (std::vector<std::string> { "GameBackGround|0000|Playing", "GameProgress|0000|BackGroundPlaying" }));

    // The first start of level 0 went out once; a second start of level 0 does not repeat it.
    Post("GameStart");
    const auto custom = CustomEvents();
    EXPECT_EQ(std::count(custom.begin(), custom.end(), "Level_start_distinct|Level|0000"), 0);
    EXPECT_EQ(std::count(custom.begin(), custom.end(), "Level_Begin|Level|0000"), 1);
    // The default of -1 tells a stored level 0 from a value that was never written.
    EXPECT_EQ(StoreTools::GetInt(GameKeys::LevelOnceBegin, -1), 0);
}
