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
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <typeinfo>

namespace {

// Loads the launcher scene and steps frames while watching the boot's status: 0 during the start
// delay, 1 during the sound warm-up, 2 while documents are loading and 100 once they are in.
// StartBoot sets the language and registers the content before the scene exists, because the boot
// picks its document paths when it starts. The tests then step to a status and compare the
// counters, the screens seen so far and the number of times the level scene was built.
class BootTest : public FlowFixture {
protected:
    void StartBoot(bool autoStart, const char* language = "en", const char* country = "US")
    {
        Engine::NativeBridge::SetOverride(language, country);
        Content::RegisterGameContent(autoStart);
        // The level scene is reduced to a counter: the tests need to know that it was loaded, not
        // what it holds.
        runtime->scenes().Register("Game", [this](Engine::Scene&) { ++gameBuilt; });
        // Every screen the UI manager has opened, in order, as each frame ends.
        runtime->AddHook(Engine::FramePhase::EndOfFrame, [this] {
            // The hook also runs in frames where no UI manager exists yet.
            if (auto* ui = TernFramework::Core::UIManager::instance.Get())
                for (const auto& ref : ui->uiList)
                    if (TernFramework::Core::UIRoot* root = ref.Get()) {
                        // typeid on the dereferenced pointer gives the class of the actual screen,
                        // not UIRoot.
                        const std::string name = Engine::SimpleTypeName(typeid(*root));
                        // A name is recorded once, so a screen that stays open does not fill the
                        // list frame after frame.
                        if (std::find(opened.begin(), opened.end(), name) == opened.end())
                            opened.push_back(name);
                    }
        });
        runtime->scenes().LoadSceneNow("Launcher");
        // Held as a Ref because the launcher scene can go away during a test; the Ref then tests
        // as false instead of dangling.
        boot = Engine::Ref<GameEnter>(Engine::GameObject::Find("GameEnter")->GetComponent<GameEnter>());
    }
    // Steps until the boot reaches `status` (or gives up after `frames`).
    bool StepUntil(int32_t status, int frames = 600)
    {
        // Checks the Ref before each read of the status, since a step may destroy the boot.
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
    // The country matters for Chinese: CN and TW differ in all three paths.
    const Case cases[] = {
        { "ko", "KR", "Data/Question/Question_Korean", "Data/Question/Options_Korean", "Data/Level/Other" },
        { "zh", "CN", "Data/Question/Question_Chinese", "Data/Question/Options_Chinese", "Data/Level/Default" },
        { "zh", "TW", "Data/Question/Question_ChineseTraditional", "Data/Question/Options_ChineseTraditional",
            "Data/Level/Other" },
        { "en", "GB", "Data/Question/Question_English", "Data/Question/Options_English", "Data/Level/Default" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        // Replaces the engine for each row. The first TearDown ends the one the framework set up,
        // and the last SetUp is ended by the framework's own TearDown.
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
    // One frame is not enough to leave status 0, so the delay is really waited out.
    EXPECT_EQ(boot->status, 0);
    ASSERT_TRUE(StepUntil(1));
    EXPECT_EQ(opened, std::vector<std::string> { "UILoading" }); // the cover opens a frame after it is asked for
    auto* audio = TernFramework::Core::AudioManager::instance.Get();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->GetCacheCount(), 0);
    int frames = 0;
    // The limit of 20 ends the loop if the warm-up never finishes, and the count below then fails.
    while (boot->status == 1 && frames < 20) {
        Step();
        ++frames;
    }
    // Counted from the frame in which the status became 1.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(audio->GetCacheCount(), 30);
    EXPECT_EQ(boot->status, 2);
    EXPECT_EQ(boot->loadDocCount, 7);
    // loadDocCount is the number of documents expected, loadTimes the number that have arrived.
    EXPECT_EQ(boot->loadTimes, 0); // all seven requested before any can arrive
}

TEST_F(BootTest, AutoBootLoadsEverythingAndGoesStraightToTheLevel)
{
    StartBoot(true);
    ASSERT_TRUE(StepUntil(100, 900)) << "boot stuck in " << boot->status;
    EXPECT_EQ(boot->loadTimes, 7);
    // The level does not have to be built in the frame that reaches 100, so up to five more are
    // allowed.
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
    // Equal sizes mean one entry per role; a picture that failed to load or two roles sharing a
    // path would make the cache smaller.
    EXPECT_EQ(cache->objData.size(), roles->dataList.size());
}

TEST_F(BootTest, WithoutAutoTheStartScreenOpensAndTheLevelWaits)
{
    StartBoot(false);
    ASSERT_TRUE(StepUntil(100, 900));
    // The same five frames that the automatic boot is given to build the level, so a count of 0
    // means that it is waiting.
    StepFrames(5);
    EXPECT_EQ(gameBuilt, 0);
    EXPECT_EQ(opened, (std::vector<std::string> { "UILoading", "UIGameEnter" }));
}

TEST_F(BootTest, AMissingDocumentLeavesTheBootWaitingWithOneLineNamingIt)
{
    // The role document is removed from a temporary copy, which leaves the shared resources intact
    // for other tests.
    TestSupport::TempDir root;
    std::filesystem::copy(TestSupport::ResourceRoot(), root.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(root.path() + "/Data/Role.json");
    // Starts the runtime again with the copy as its resource root, so the framework kits are
    // registered anew before the launcher loads.
    Boot(root.path());
    TernFramework::Core::RegisterFrameworkKits();
    Engine::LogCapture log;
    StartBoot(true);
    ASSERT_TRUE(StepUntil(2));
    // 120 more frames show that the boot neither gives up nor goes on with what it has.
    StepFrames(120);
    EXPECT_EQ(boot->status, 2);
    // Six of the seven arrived. The count never reaches seven, which is what holds the status at
    // 2.
    EXPECT_EQ(boot->loadTimes, 6);
    // Exactly one line, so the failed load is not reported again while the boot waits.
    EXPECT_EQ(log.Count("Res Load Error: Data/Role"), 1u);
    EXPECT_EQ(gameBuilt, 0);
}
