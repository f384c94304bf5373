// Progress and settings persistence.
#include "game/data/GameHelper.h"

#include "framework/data/StoreTools.h"
#include "game/data/GameDefine.h"

using TernFramework::Core::StoreTools;

GameSettingFlag& GameHelper::SoundMuted()
{
    static GameSettingFlag flag(false);
    return flag;
}

GameSettingFlag& GameHelper::Vibrate()
{
    static GameSettingFlag flag(true);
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
}

void GameHelper::SaveGameSetting()
{
    StoreTools::SetBool(GameKeys::SoundSetting, SoundMuted().Get());
    StoreTools::SetBool(GameKeys::ShakeSetting, Vibrate().Get());
}
