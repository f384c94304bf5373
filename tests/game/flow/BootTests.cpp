// The boot in the launcher scene: the documents chosen by the device language, the
// sound-node warm-up, the whole run to the level scene or the start screen, and a
// document that never arrives.
#include "FlowFixture.h"
#include "content/scenes/GameContent.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "game/flow/GameEnter.h"
#include "game/flow/GameScreens.h"
#include "game/screens/HomeScreens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <filesystem>
#include <typeinfo>

namespace {

class BootTest : public FlowFixture {
protected:
    void StartBoot(bool autoStart, const char* language = "en", const char* country = "US")
    {
        Engine::NativeBridge::SetOverride(language, country);
        Content::RegisterGameContent(autoStart);
        runtime->scenes().Register("Game", [this](Engine::Scene&) { ++gameBuilt; });
        // Every screen the UI manager has opened, in order, as each frame ends.
        runtime->AddHook(Engine::FramePhase::EndOfFrame, [this] {
            if (auto* ui = TernFramework::Core::UIManager::instance.Get())
                for (const auto& ref : ui->uiList)
                    if (TernFramework::Core::UIRoot* root = ref.Get()) {
                        const std::string name = Engine::SimpleTypeName(typeid(*root));
                        if (std::find(opened.begin(), opened.end(), name) == opened.end())
                            opened.push_back(name);
                    }
        });
        runtime->scenes().LoadSceneNow("Launcher");
        boot = Engine::Ref<GameEnter>(Engine::GameObject::Find("GameEnter")->GetComponent<GameEnter>());
    }
    // Steps until the boot reaches `status` (or gives up after `frames`).
    bool StepUntil(int32_t status, int frames = 600)
    {
        for (int i = 0; i < frames && boot && boot->status != status; ++i)
            Step();
        return boot && boot->status == status;
    }

    Engine::Ref<GameEnter> boot;
    std::vector<std::string> opened;
    int gameBuilt = 0;
};

} // namespace

TEST_F(BootTest, DocumentPathsFollowTheDeviceLanguage)
{
    struct Case {
        const char *language, *country, *question, *options, *level;
    };
    const Case cases[] = {
        { "ko", "KR", "Data/Question/Question_Korean", "Data/Question/Options_Korean", "Data/Level/Other" },
        { "zh", "CN", "Data/Question/Question_Chinese", "Data/Question/Options_Chinese", "Data/Level/Default" },
        { "zh", "TW", "Data/Question/Question_ChineseTraditional", "Data/Question/Options_ChineseTraditional",
            "Data/Level/Other" },
        { "en", "GB", "Data/Question/Question_English", "Data/Question/Options_English", "Data/Level/Default" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        TearDown();
        SetUp();
        StartBoot(true, c.language, c.country);
        Step(); // Start: GameStart runs
        ASSERT_TRUE(boot);
        EXPECT_EQ(boot->QuestionPath, c.question);
        EXPECT_EQ(boot->OptionsPath, c.options);
        EXPECT_EQ(boot->LevelPath, c.level);
    }
}

TEST_F(BootTest, WarmUpEndsInItsSixthFrameAfterTheStartDelay)
{
    StartBoot(true);
    Step();
    EXPECT_EQ(boot->status, 0);
    ASSERT_TRUE(StepUntil(1));
    EXPECT_EQ(opened, std::vector<std::string> { "UILoading" }); // the cover opens a frame after it is asked for
    auto* audio = TernFramework::Core::AudioManager::instance.Get();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->GetCacheCount(), 0);
    int frames = 0;
    while (boot->status == 1 && frames < 20) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(audio->GetCacheCount(), 30);
    EXPECT_EQ(boot->status, 2);
    EXPECT_EQ(boot->loadDocCount, 7);
    EXPECT_EQ(boot->loadTimes, 0); // all seven requested before any can arrive
}

TEST_F(BootTest, AutoBootLoadsEverythingAndGoesStraightToTheLevel)
{
    StartBoot(true);
    ASSERT_TRUE(StepUntil(100, 900)) << "boot stuck in " << boot->status;
    EXPECT_EQ(boot->loadTimes, 7);
    for (int i = 0; i < 5 && !gameBuilt; ++i)
        Step();
    EXPECT_EQ(gameBuilt, 1);
    EXPECT_FALSE(boot); // the launcher scene has gone with the level load
    EXPECT_EQ(opened, std::vector<std::string> { "UILoading" }); // no start screen
    ASSERT_TRUE(QuestionData::GetInstance());
    EXPECT_FALSE(QuestionData::GetInstance()->dataMap.empty());
    ASSERT_TRUE(LevelData::GetLevel(0));
    auto roles = RoleData::GetInstance();
    ASSERT_TRUE(roles);
    // Every skin picture is cached by its path.
    auto cache = TernFramework::Core::DataManager::instance->GetGroup("SkinTexCache");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->objData.size(), roles->dataList.size());
}

TEST_F(BootTest, WithoutAutoTheStartScreenOpensAndTheLevelWaits)
{
    StartBoot(false);
    ASSERT_TRUE(StepUntil(100, 900));
    StepFrames(5);
    EXPECT_EQ(gameBuilt, 0);
    EXPECT_EQ(opened, (std::vector<std::string> { "UILoading", "UIGameEnter" }));
}

TEST_F(BootTest, AMissingDocumentLeavesTheBootWaitingWithOneLineNamingIt)
{
    TestSupport::TempDir root;
    std::filesystem::copy(TestSupport::ResourceRoot(), root.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(root.path() + "/Data/Role.json");
    Boot(root.path());
    TernFramework::Core::RegisterFrameworkKits();
    Engine::LogCapture log;
    StartBoot(true);
    ASSERT_TRUE(StepUntil(2));
    StepFrames(120);
    EXPECT_EQ(boot->status, 2);
    EXPECT_EQ(boot->loadTimes, 6);
    EXPECT_EQ(log.Count("Res Load Error: Data/Role"), 1u);
    EXPECT_EQ(gameBuilt, 0);
}

// A boot that cannot go on (a document or a language table missing or unreadable) waits
// as before, but the loading cover says, in the player's language, that the game's files
// are damaged, and the log names the file once. Without the player's language table the
// line is English.
TEST_F(BootTest, ADamagedFileIsShownOnTheLoadingCoverInThePlayersLanguage)
{
    struct Case {
        const char* removed; // under the resource root
        const char* language;
        const char* named; // in the log line
        const char* shown; // the start of the cover's line
    };
    const Case cases[] = {
        { "Data/Role.json", "fr", "Data/Role", "Les fichiers du jeu sont endommag" },
        { "Data/Question/Options_Korean.json", "ko", "Data/Question/Options_Korean", "게임 파일이 손상되었습니다" },
        { "Data/Language/German.json", "de", "Data/Language/German", "The game's files are damaged" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        TestSupport::TempDir root;
        std::filesystem::copy(TestSupport::ResourceRoot(), root.path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(root.path() + "/" + c.removed);
        TernFramework::Core::ResetFrameworkStatics();
        Boot(root.path());
        TernFramework::Core::RegisterFrameworkKits();
        Engine::LogCapture log;
        StartBoot(true, c.language, "");
        StepFrames(240);
        ASSERT_TRUE(boot);
        EXPECT_NE(boot->status, 100);
        EXPECT_EQ(boot->damagedFile, c.named);
        EXPECT_EQ(log.Count(std::string("the game's file '") + c.named + "' is missing or cannot be read"), 1u);
        ASSERT_TRUE(GameScreens::IsOpen("UILoading"));
        UILoading* loading = nullptr;
        for (const auto& ref : TernFramework::Core::UIManager::instance->uiList)
            if (auto* screen = dynamic_cast<UILoading*>(ref.Get()))
                loading = screen;
        ASSERT_TRUE(loading && loading->tip);
        EXPECT_EQ(loading->tip->text.rfind(c.shown, 0), 0u) << loading->tip->text;
        EXPECT_EQ(gameBuilt, 0);
    }
}
