// Progress and settings persistence.
#include "game/data/GameHelper.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrationController.h"
#include "framework/data/StoreTools.h"
#include "game/data/GameDefine.h"
#include "platform/engine/Log.h"
#include "services/analytics/LevelSource.h"

using TernFramework::Core::AudioManager;
using TernFramework::Core::StoreTools;
using TernFramework::Core::VibrationController;

GameSettingFlag& GameHelper::SoundMuted()
{
    static GameSettingFlag flag(
        false,
        []() -> std::optional<bool> {
            if (AudioManager* audio = AudioManager::instance.Get())
                return audio->muted();
            return std::nullopt;
        },
        [](bool muted) {
            AudioManager* audio = AudioManager::instance.Get();
            if (audio)
                audio->SetMuted(muted);
            return audio != nullptr;
        });
    return flag;
}

GameSettingFlag& GameHelper::Vibrate()
{
    static GameSettingFlag flag(
        true,
        []() -> std::optional<bool> {
            if (VibrationController* haptics = VibrationController::instance)
                return haptics->vibrate;
            return std::nullopt;
        },
        [](bool on) {
            VibrationController* haptics = VibrationController::instance;
            if (haptics)
                haptics->vibrate = on;
            return haptics != nullptr;
        });
    return flag;
}

void GameHelper::InitData()
{
    GameDefine::level = StoreTools::GetInt(GameKeys::Level, GameDefine::level);
    GameDefine::money = StoreTools::GetInt(GameKeys::Money, GameDefine::money);
    GameDefine::title = StoreTools::GetInt(GameKeys::Title, GameDefine::title);
    GameDefine::PlayerSkinId = StoreTools::GetInt(GameKeys::PlayerSkinId, GameDefine::PlayerSkinId);
    GameDefine::titleProgress = StoreTools::GetInt(GameKeys::TitleProgress, GameDefine::titleProgress);
    GameDefine::level_once_begin = StoreTools::GetInt(GameKeys::LevelOnceBegin, GameDefine::level_once_begin);
    GameDefine::level_progress = StoreTools::GetInt(GameKeys::Level_Progress, GameDefine::level_progress);
    ReadGameSetting();
    ShareProgress();
}

void GameHelper::ShareProgress()
{
    Tern::Sdk::Helper::LevelSource::levelProgress = [] { return GameDefine::level_progress; };
}

void GameHelper::SavePlayerData()
{
    StoreTools::SetInt(GameKeys::Level, GameDefine::level);
    StoreTools::SetInt(GameKeys::Money, GameDefine::money);
    StoreTools::SetInt(GameKeys::Title, GameDefine::title);
    StoreTools::SetInt(GameKeys::TitleProgress, GameDefine::titleProgress);
    StoreTools::SetInt(GameKeys::PlayerSkinId, GameDefine::PlayerSkinId);
}

void GameHelper::CheckLevelProgress()
{
    if (GameDefine::level_progress == GameDefine::level)
        return;
    GameDefine::level_progress = GameDefine::level;
    StoreTools::SetInt(GameKeys::Level_Progress, GameDefine::level_progress);
}

void GameHelper::ReadGameSetting()
{
    SoundMuted().Set(StoreTools::GetBool(GameKeys::SoundSetting, false));
    Vibrate().Set(StoreTools::GetBool(GameKeys::ShakeSetting, true));
    // Boot creates the managers first; without one the value is only kept by the flag.
    if (!SoundMuted().live())
        Engine::Log::Warning("GameHelper.ReadGameSetting: no audio manager; \"SoundSetting\" reaches no sound");
    if (!Vibrate().live())
        Engine::Log::Warning("GameHelper.ReadGameSetting: no haptics controller; \"ShakeSetting\" reaches no haptics");
}

void GameHelper::SaveGameSetting()
{
    StoreTools::SetBool(GameKeys::SoundSetting, SoundMuted().Get());
    StoreTools::SetBool(GameKeys::ShakeSetting, Vibrate().Get());
}
