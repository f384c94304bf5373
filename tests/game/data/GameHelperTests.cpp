// Saved progress and settings: fresh install, save and load across a restart, and the
// analytics markers that only their own writers store.
#include "GameDataFixture.h"
#include "framework/data/StoreTools.h"
#include "game/data/GameHelper.h"
#include "platform/engine/PlayerPrefs.h"

using Engine::PlayerPrefs;
using TernFramework::Core::StoreTools;

namespace {

class GameHelperTest : public GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        GameHelper::SoundMuted().Unbind();
        GameHelper::Vibrate().Unbind();
        GameHelper::SoundMuted().Set(false);
        GameHelper::Vibrate().Set(true);
    }
    void TearDown() override
    {
        GameHelper::SoundMuted().Unbind();
        GameHelper::Vibrate().Unbind();
        GameDataFixture::TearDown();
    }
};

} // namespace

TEST_F(GameHelperTest, FreshInstallKeepsTheDefaults)
{
    GameHelper::SoundMuted().Set(true); // whatever the managers held before
    GameHelper::Vibrate().Set(false);
    GameHelper::InitData();
    EXPECT_EQ(GameDefine::level, 0);
    EXPECT_EQ(GameDefine::money, 0);
    EXPECT_EQ(GameDefine::title, 0);
    EXPECT_EQ(GameDefine::titleProgress, 0);
    EXPECT_EQ(GameDefine::PlayerSkinId, 0);
    EXPECT_EQ(GameDefine::level_once_begin, -1);
    EXPECT_EQ(GameDefine::level_progress, -1);
    EXPECT_FALSE(GameHelper::SoundMuted().Get());
    EXPECT_TRUE(GameHelper::Vibrate().Get());
    EXPECT_EQ(GameDefine::PersonNumber, 8);
    EXPECT_EQ(GameDefine::ModelCacheNumber, 5);
}

TEST_F(GameHelperTest, CheckLevelProgressStoresOnlyAChange)
{
    GameHelper::InitData();
    GameHelper::CheckLevelProgress();
    EXPECT_EQ(GameDefine::level_progress, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_Progress", -5), 0);
    PlayerPrefs::DeleteKey("Level_Progress");
    GameHelper::CheckLevelProgress(); // already equal: nothing stored
    EXPECT_FALSE(PlayerPrefs::HasKey("Level_Progress"));
    GameDefine::level = 4;
    GameHelper::CheckLevelProgress();
    EXPECT_EQ(PlayerPrefs::GetInt("Level_Progress"), 4);
}

TEST_F(GameHelperTest, SavedProgressRoundTripsThroughARestart)
{
    GameHelper::InitData();
    StoreTools::SetInt("LevelOnceBegin", 6);
    StoreTools::SetInt("Level_Progress", 6);
    GameDefine::level = 7;
    GameDefine::money = 1234;
    GameDefine::title = 2;
    GameDefine::titleProgress = 60;
    GameDefine::PlayerSkinId = 3;
    GameDefine::level_once_begin = 99; // in memory only: SavePlayerData does not write it
    GameDefine::level_progress = 98;
    GameHelper::SavePlayerData();
    GameHelper::SoundMuted().Set(true);
    GameHelper::Vibrate().Set(false);
    GameHelper::SaveGameSetting();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSetting", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ShakeSetting", -1), 0);

    Restart();
    GameHelper::SoundMuted().Set(false);
    GameHelper::Vibrate().Set(true);
    GameHelper::InitData();
    EXPECT_EQ(GameDefine::level, 7);
    EXPECT_EQ(GameDefine::money, 1234);
    EXPECT_EQ(GameDefine::title, 2);
    EXPECT_EQ(GameDefine::titleProgress, 60);
    EXPECT_EQ(GameDefine::PlayerSkinId, 3);
    EXPECT_EQ(GameDefine::level_once_begin, 6);
    EXPECT_EQ(GameDefine::level_progress, 6);
    EXPECT_TRUE(GameHelper::SoundMuted().Get());
    EXPECT_FALSE(GameHelper::Vibrate().Get());
}

TEST_F(GameHelperTest, OnlyAStoredOneIsTrue)
{
    PlayerPrefs::SetInt("SoundSetting", 2);
    PlayerPrefs::SetInt("ShakeSetting", 2);
    GameHelper::ReadGameSetting();
    EXPECT_FALSE(GameHelper::SoundMuted().Get());
    EXPECT_FALSE(GameHelper::Vibrate().Get());
}

TEST_F(GameHelperTest, BoundSettingsReadAndWriteTheManagers)
{
    bool muted = false, vibrate = false;
    GameHelper::SoundMuted().Bind([&] { return muted; }, [&](bool v) { muted = v; });
    GameHelper::Vibrate().Bind([&] { return vibrate; }, [&](bool v) { vibrate = v; });
    GameHelper::ReadGameSetting(); // fresh: not muted, haptics on
    EXPECT_FALSE(muted);
    EXPECT_TRUE(vibrate);
    muted = true; // the settings screen toggles the manager itself
    GameHelper::SaveGameSetting();
    EXPECT_TRUE(StoreTools::GetBool("SoundSetting"));
    EXPECT_TRUE(StoreTools::GetBool("ShakeSetting"));
    GameHelper::SoundMuted().Unbind();
    EXPECT_TRUE(GameHelper::SoundMuted().Get()); // the last value stays
}
