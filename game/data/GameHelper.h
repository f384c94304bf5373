// Loading and saving of the player's progress and settings (GameDefine and the two
// switches) through the preference store.
#pragma once

#include "game/data/GameSettingFlag.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string_view>

namespace TernFramework::Core {
class PoolNode;
}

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

    // The player's world rank after level _id: max(1, 3000 - 15 * _id + r), r in -5..4.
    // Reseeds the engine's shared random generator with _id first, so every draw after it
    // (the ending's staircase) follows from the level number.
    static int32_t GetRank(int32_t _id);
    // The first level teaches the game with pointing hands.
    static bool isGuide();
    // A pooled effect from the scene pool placed at a world position; null (logged) when
    // the pool has none of that path free.
    static TernFramework::Core::PoolNode* CreateEffect(std::string_view _path, const Engine::Vector3& _pos);
};
