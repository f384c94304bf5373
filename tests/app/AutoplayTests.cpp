// The autoplay bot on the headless host: a won level and its line, the same lines for the
// same seed, and a level that can never start reported as a stall with its state.
#include "app/Autoplay.h"
#include "content/scenes/GameContent.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/data/StoreTools.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/data/GameDefine.h"
#include "game/data/GameStatics.h"
#include "game/flow/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/host/Host.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace {

class AutoplayTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        host.reset();
        TernFramework::Core::ResetFrameworkStatics();
        ResetGameStatics();
    }
    // A fresh game (new save) on the headless host; `breakGame` replaces the level scene.
    void StartGame(bool breakGame = false)
    {
        host.reset();
        TernFramework::Core::ResetFrameworkStatics();
        ResetGameStatics();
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

// Four levels through the real screens: the start tap, the answers, the win screen, a skin
// bought with the coins, the wheel after the third level and its prize; the save holds all
// of it. The wheel follows from the level number (the rank draw seeds the shared
// generator), so it is the same whatever the bot's seed, and either prize is checked.
TEST_F(AutoplayTest, PlaysThroughTheWheelAndBuysASkinThatTheSaveKeeps)
{
    AutoplayOptions options;
    options.levels = 4;
    options.seed = 2;
    options.accuracy = 1;
    StartGame();
    // Saved coins that reach the cheapest skin (500) with the first level's pay.
    constexpr int saved = 400;
    Engine::PlayerPrefs::SetInt(GameKeys::Money, saved);
    std::ostringstream out;
    ASSERT_EQ(RunAutoplay(*host, options, out), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("summary levels=4 won=4"), std::string::npos) << text;
    const std::regex bought(R"(skin bought id=(\d+) price=(\d+) coins=(\d+))");
    std::smatch skin;
    ASSERT_TRUE(std::regex_search(text, skin, bought)) << text;
    const int price = std::stoi(skin[2]);
    EXPECT_EQ(std::stoi(skin[3]), saved + 100 - price) << text;
    const std::regex prize(R"(lottery sector=\d prize=(Coin|Skin) count=(\d+) coins=(\d+) skin=(\d+))");
    std::smatch wheel;
    ASSERT_TRUE(std::regex_search(text, wheel, prize)) << text;
    EXPECT_LT(text.find("skin bought"), text.find("lottery"));
    const bool coinPrize = wheel[1] == "Coin";
    const int coins = std::stoi(wheel[3]);
    // Three levels' coins, less the skin, and a coin prize.
    EXPECT_EQ(coins, saved + 300 - price + (coinPrize ? std::stoi(wheel[2]) : 0)) << text;

    // A prize that reaches the next skin buys it at the next level's start.
    const int id = std::stoi(skin[1]);
    int worn = coinPrize ? id : std::stoi(wheel[4]);
    int left = coins;
    std::vector<int> owned { id, worn };
    const std::string after = text.substr(text.find("lottery"));
    if (std::regex_search(after, skin, bought)) {
        worn = std::stoi(skin[1]);
        left -= std::stoi(skin[2]);
        EXPECT_EQ(std::stoi(skin[3]), left) << text;
        owned.push_back(worn);
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Level), 4);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::PlayerSkinId), worn) << text;
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Money), left + 100) << text;
    const auto status = TernFramework::Core::StoreTools::GetIntArray(GameKeys::RoleStatus);
    ASSERT_TRUE(status);
    for (int skinId : owned) {
        ASSERT_GT(static_cast<int>(status->size()), skinId);
        EXPECT_EQ((*status)[static_cast<size_t>(skinId)], 1) << skinId;
    }
}
