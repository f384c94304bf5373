// The on-screen notice that progress cannot be saved: shown once per failing spell, on
// top of every canvas, gone after a few seconds, and never called after it is destroyed.
#include "UITestFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SaveHealth.h"
#include "platform/ui/Label.h"
#include "platform/ui/SaveProblemNotice.h"

#include <filesystem>
#include <fstream>

namespace Engine::UITest {
namespace {

class SaveProblemNoticeTest : public UIFixture {
protected:
    void SetUp() override
    {
        SaveHealth::Reset();
        UIFixture::SetUp();
    }
    void TearDown() override
    {
        UIFixture::TearDown();
        SaveHealth::Reset();
    }
};

TEST_F(SaveProblemNoticeTest, ShowsOncePerFailingSpellOnTop)
{
    SaveProblemNotice* notice = SaveProblemNotice::Install();
    ASSERT_TRUE(notice);
    EXPECT_EQ(SaveProblemNotice::Install(), notice) << "one per runtime";
    MakeCanvas(0.0f, 100);
    StepFrames(3);
    EXPECT_FALSE(notice->showing());

    // A real failure: the preference file's directory is a file.
    const std::string blocked = dataDir.path() + "/blocked";
    std::ofstream(blocked) << "x";
    PreferenceStore store(blocked + "/prefs.json");
    store.SetInt("coins", 1);
    EXPECT_FALSE(store.Save(true));
    EXPECT_FALSE(store.Save(true));
    Step();
    EXPECT_TRUE(notice->showing());
    EXPECT_EQ(notice->label()->text, SaveProblemNotice::kText);
    EXPECT_GT(notice->gameObject()->GetComponent<Canvas>()->sortingOrder, 100);
    StepSeconds(SaveProblemNotice::kShowSeconds + 0.5);
    EXPECT_FALSE(notice->showing());
    EXPECT_FALSE(store.Save(true)); // still failing: no second notice
    StepFrames(5);
    EXPECT_EQ(notice->timesShown(), 1);

    // Saving works, then fails again: that is news for the player.
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked);
    EXPECT_TRUE(store.Save(true));
    Step();
    std::filesystem::remove_all(blocked);
    std::ofstream(blocked) << "x";
    store.SetInt("coins", 2);
    EXPECT_FALSE(store.Save(true));
    Step();
    EXPECT_EQ(notice->timesShown(), 2);
}

// Shown before the player's language is in, the line turns to that language once it is.
TEST_F(SaveProblemNoticeTest, TheLineTakesThePlayersLanguageWhenItComesInWhileShowing)
{
    std::string language;
    SaveProblemNotice::textSource = [&language] { return language; };
    SaveProblemNotice* notice = SaveProblemNotice::Install();
    SaveHealth::Failed("somewhere", "Cannot write 'somewhere': test");
    Step();
    ASSERT_TRUE(notice->showing());
    EXPECT_EQ(notice->label()->text, SaveProblemNotice::kText);
    language = "Fortschritt kann nicht gespeichert werden";
    Step();
    EXPECT_EQ(notice->label()->text, language);
    SaveProblemNotice::textSource = nullptr;
}

TEST_F(SaveProblemNoticeTest, ADestroyedNoticeIsNotCalled)
{
    SaveProblemNotice* notice = SaveProblemNotice::Install();
    Destroy(notice->gameObject());
    Step();
    SaveHealth::Failed("somewhere", "Cannot write 'somewhere': test");
    Step();
    SaveProblemNotice* again = SaveProblemNotice::Install();
    ASSERT_TRUE(again);
    Step();
    EXPECT_TRUE(again->showing()) << "a notice made while saving fails shows at once";
}

} // namespace
} // namespace Engine::UITest
