// The autoplay bot on the headless host: a won level and its line, the same lines for the
// same seed, and a level that can never start reported as a stall with its state.
#include "app/Autoplay.h"
#include "content/scenes/GameContent.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/data/GameDefine.h"
#include "game/flow/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Host.h"
#include "tests/support/EngineTest.h"

#include <regex>
#include <sstream>

namespace {

class AutoplayTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        host.reset();
        TernFramework::Core::ResetFrameworkStatics();
        GameDefine::level = 0;
        GameDefine::level_progress = -1;
        GameDefine::money = 0;
        GameDefine::titleProgress = 0;
    }
    // A fresh game (new save) on the headless host; `breakGame` replaces the level scene.
    void StartGame(bool breakGame = false)
    {
        host.reset();
        TernFramework::Core::ResetFrameworkStatics();
        GameDefine::level = 0;
        GameDefine::level_progress = -1;
        data = std::make_unique<TestSupport::TempDir>();
        Engine::HostOptions options;
        options.headless = true;
        options.dataDir = data->path();
        options.resourceRoot = TestSupport::ResourceRoot();
        options.seed = 1;
        host = Engine::CreateHost(options);
        ASSERT_TRUE(host);
        TernFramework::Core::RegisterFrameworkKits();
        Content::RegisterGameContent(true);
        if (breakGame) // a level scene whose controller has nothing to load
            host->runtime().scenes().Register("Game",
                [](Engine::Scene&) { Engine::GameObject::Create("GameController")->AddComponent<GameController>(); });
        host->runtime().scenes().LoadScene("Launcher");
    }
    // The output without its wall-clock figures.
    static std::string WithoutWallTimes(const std::string& text)
    {
        static const std::regex wall(R"((wall_ms|ms_per_level)=[0-9.]+)");
        return std::regex_replace(text, wall, "$1=*");
    }

    std::unique_ptr<TestSupport::TempDir> data;
    std::unique_ptr<Engine::Host> host;
};

} // namespace

TEST_F(AutoplayTest, WinsALevelAndASeedGivesTheSameLines)
{
    AutoplayOptions options;
    options.levels = 1;
    options.seed = 1;
    std::string runs[2];
    for (std::string& run : runs) {
        StartGame();
        std::ostringstream out;
        EXPECT_EQ(RunAutoplay(*host, options, out), 0);
        run = WithoutWallTimes(out.str());
    }
    EXPECT_NE(runs[0].find("level 1 won round=- revivals=0 coins=100"), std::string::npos) << runs[0];
    EXPECT_NE(runs[0].find("summary levels=1 won=1 lost=0"), std::string::npos) << runs[0];
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(AutoplayTest, ALevelThatNeverStartsIsAStallNamingItsState)
{
    StartGame(true);
    AutoplayOptions options;
    std::ostringstream out;
    EXPECT_EQ(RunAutoplay(*host, options, out), 2);
    EXPECT_NE(out.str().find("stall: no progress for 60 s of game time in state Game|st0"), std::string::npos)
        << out.str();
}
