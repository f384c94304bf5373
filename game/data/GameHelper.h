// Loading and saving of the player's progress and settings (GameDefine and the two
// switches) through the preference store.
#pragma once

#include "game/data/GameSettingFlag.h"

class GameHelper {
public:
    GameHelper() = delete;

    // Saved progress into GameDefine (an absent key keeps the in-memory value), then the
    // settings. Called once at boot.
    static void InitData();
    // "Level", "Money", "Title", "TitleProgress", "PlayerSkinId", in this order. The two
    // analytics markers have their own writers.
    static void SavePlayerData();
    // Brings level_progress up to level and saves it; nothing when they already agree.
    static void CheckLevelProgress();
    // Sound muted from "SoundSetting" (absent: false), haptics on from "ShakeSetting"
    // (absent: true); only a stored 1 is true.
    static void ReadGameSetting();
    static void SaveGameSetting();

    // The audio manager's mute flag (true: muted) and the haptics controller's vibrate flag
    // (true: on): AudioManager::instance and VibrationController::instance when they exist.
    static GameSettingFlag& SoundMuted();
    static GameSettingFlag& Vibrate();
};
