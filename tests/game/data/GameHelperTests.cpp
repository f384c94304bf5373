// Saved progress and settings: fresh install, save and load across a restart, and the
// analytics markers that only their own writers store.
#include "GameDataFixture.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrationController.h"
#include "framework/data/StoreTools.h"
#include "game/data/GameHelper.h"
#include "platform/engine/PlayerPrefs.h"

#include <optional>

using Engine::PlayerPrefs;
using TernFramework::Core::AudioManager;
using TernFramework::Core::StoreTools;
using TernFramework::Core::VibrationController;

namespace {

// Moves progress and settings between the GameDefine statics, the setting accessors and
// PlayerPrefs, and checks both directions. InitData loads progress and settings, ReadGameSetting
// loads just the two flags, and SavePlayerData and SaveGameSetting write them back separately.
// SoundMuted and Vibrate keep a value of their own until a getter and a setter are bound, after
// which reads and writes go to the bound side. The second fixture repeats the settings checks with
// the real audio and vibration components in place.
class GameHelperTest : public GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        // Known starting values, so that a test does not depend on flags set before it.
        GameHelper::SoundMuted().Set(false);
        GameHelper::Vibrate().Set(true);
    }
};

} // namespace

TEST_F(GameHelperTest, FreshInstallKeepsTheDefaults)
{
    GameHelper::SoundMuted().Set(true); // whatever the managers held before
    GameHelper::Vibrate().Set(false);
    // Nothing is stored, so InitData has to write the defaults over the two flags set above
    // instead of leaving them.
    GameHelper::InitData();
    EXPECT_EQ(GameDefine::level, 0);
    EXPECT_EQ(GameDefine::money, 0);
    EXPECT_EQ(GameDefine::title, 0);
    EXPECT_EQ(GameDefine::titleProgress, 0);
    EXPECT_EQ(GameDefine::PlayerSkinId, 0);
    // Both markers start at -1, which sets "nothing recorded" apart from level 0.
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
    // The level is 0 and the marker -1; they differ, so 0 is stored.
    GameHelper::CheckLevelProgress();
    EXPECT_EQ(GameDefine::level_progress, 0);
    // The fallback -5 is a value the game does not use here, so a missing key cannot pass for a
    // stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Level_Progress", -5), 0);
    // The static still says 0 while the key is gone. If the next call wrote without comparing, or
    // compared with the store, the key would come back.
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
    // The markers are stored directly because SavePlayerData leaves them out; 6 differs from the
    // level 7 saved below.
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
    // Flags are stored as 1 and 0; the fallback -1 would reveal a key that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSetting", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ShakeSetting", -1), 0);

    // The statics are reset here, so what InitData finds afterwards can only come from the stored
    // prefs.
    Restart();
    // Opposites of the saved flags, so the checks below fail if InitData does not load them.
    GameHelper::SoundMuted().Set(false);
    GameHelper::Vibrate().Set(true);
    GameHelper::InitData();
    EXPECT_EQ(GameDefine::level, 7);
    EXPECT_EQ(GameDefine::money, 1234);
    EXPECT_EQ(GameDefine::title, 2);
    EXPECT_EQ(GameDefine::titleProgress, 60);
    EXPECT_EQ(GameDefine::PlayerSkinId, 3);
    // 6 is the stored marker. A 99 here would mean that SavePlayerData had written the in-memory
    // value.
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
    // Vibrate was true from SetUp and is also true when the key is absent, so false shows that the
    // stored 2 was read and rejected.
    EXPECT_FALSE(GameHelper::Vibrate().Get());
}

TEST_F(GameHelperTest, BoundSettingsReadAndWriteTheManagers)
{
    bool muted = false, vibrate = false;
    // The two locals play the managers' part. vibrate starts false, so the true below proves that
    // the setter was called.
    GameHelper::SoundMuted().Bind([&] { return muted; }, [&](bool v) { muted = v; });
    GameHelper::Vibrate().Bind([&] { return vibrate; }, [&](bool v) { vibrate = v; });
    GameHelper::ReadGameSetting(); // fresh: not muted, haptics on
    EXPECT_FALSE(muted);
    EXPECT_TRUE(vibrate);
    muted = true; // the settings screen toggles the manager itself
    // muted was changed without going through Set, so saving has to ask the getter for the current
    // value.
    GameHelper::SaveGameSetting();
    EXPECT_TRUE(StoreTools::GetBool("SoundSetting"));
    EXPECT_TRUE(StoreTools::GetBool("ShakeSetting"));
    GameHelper::SoundMuted().Unbind();
    EXPECT_TRUE(GameHelper::SoundMuted().Get()); // the last value stays
}

namespace {
// The real managers as the framework and the launcher make them.
class GameSettingManagersTest : public GameHelperTest {
protected:
    void SetUp() override
    {
        GameHelperTest::SetUp();
        // The components are made after the base SetUp has set its flags. AudioManager's instance
        // is assigned by hand, while VibrationController fills in its own, as the first assertion
        // of the next test shows.
        audio = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        AudioManager::instance = audio;
        haptics = Engine::GameObject::Create("Haptics")->AddComponent<VibrationController>();
    }
    AudioManager* audio = nullptr;
    VibrationController* haptics = nullptr;
};
} // namespace

TEST_F(GameSettingManagersTest, StoredSettingsReachTheManagersAndComeBackFromThem)
{
    ASSERT_EQ(VibrationController::instance, haptics);
    // Stored value (nullopt: absent) -> the manager's flag after ReadGameSetting.
    struct Case {
        // An absent key is not the same as a stored 0: for shake, absent gives true and 0 gives
        // false.
        std::optional<int> sound, shake;
        bool muted, vibrate;
    } cases[] = {
        { std::nullopt, std::nullopt, false, true }, // a fresh install
        { 1, 0, true, false },
        { 0, 1, false, true },
        { 2, 2, false, false }, // only a stored 1 is true
        { -1, 1, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound.value_or(-99) << ", shake " << c.shake.value_or(-99));
        // The save at the end of the previous row left both keys behind; without the deletion the
        // absent case could not be tested.
        PlayerPrefs::DeleteKey("SoundSetting");
        PlayerPrefs::DeleteKey("ShakeSetting");
        if (c.sound)
            PlayerPrefs::SetInt("SoundSetting", *c.sound);
        if (c.shake)
            PlayerPrefs::SetInt("ShakeSetting", *c.shake);
        audio->SetMuted(!c.muted); // the opposite, so a read that misses the manager shows
        haptics->vibrate = !c.vibrate;
        GameHelper::ReadGameSetting();
        EXPECT_EQ(audio->muted(), c.muted);
        EXPECT_EQ(haptics->vibrate, c.vibrate);

        // The settings screen toggles the managers; saving stores what they hold.
        audio->SetMuted(!c.muted);
        haptics->vibrate = !c.vibrate;
        GameHelper::SaveGameSetting();
        // The flag was flipped just before saving, so the stored value is the reverse of the row.
        // For the row with 2 and 2, both flags were read as false and flipped to true, and 1
        // replaces the 2.
        EXPECT_EQ(PlayerPrefs::GetInt("SoundSetting", -5), c.muted ? 0 : 1);
        EXPECT_EQ(PlayerPrefs::GetInt("ShakeSetting", -5), c.vibrate ? 0 : 1);
    }
}

// A muted sound manager plays nothing: the stored setting really silences the game.
TEST_F(GameSettingManagersTest, AStoredMuteSilencesNewSounds)
{
    PlayerPrefs::SetInt("SoundSetting", 1);
    GameHelper::ReadGameSetting();
    // Init comes after the setting was read, so the mute also has to survive it.
    audio->Init();
    // 441 samples at 44100 per second make 10 ms of mono silence.
    auto clip = Engine::AudioClip::FromFloat("Click", 44100, 1, std::vector<float>(441, 0.0f));
    EXPECT_EQ(audio->PlaySound2D(clip), -1);
    PlayerPrefs::SetInt("SoundSetting", 0);
    GameHelper::ReadGameSetting();
    // The same clip is accepted once the mute is lifted, so the -1 above was due to the setting
    // and not to the clip.
    EXPECT_GE(audio->PlaySound2D(clip), 0);
}
