// Loading and saving of the player's progress and settings (GameDefine and the two
// switches) through the preference store.
#pragma once

#include "game/data/GameSettingFlag.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace TernFramework::Core {
class PoolNode;
}

namespace Engine {
class AsyncOperation;
}

class GameHelper {
public:
    GameHelper() = delete;

    // min(_level, 1000) in decimal, left-padded with "0" to 4 characters.
    [[nodiscard]] static std::string LevelFormat(int32_t _level);
    // Analytics level events named "Level_" + LevelFormat(level_progress).
    static void OnLevelBegin();
    static void OnLevelComplete();
    static void OnLevelFail(std::string_view _Fail);
    static void OnCustomLevelBegin();
    static void OnCustomLevelPass();
    static void OnCustomLevelEvent(std::string_view _event, std::string_view _params);
    // Loads "Game" asynchronously; callback may be empty.
    static void LoadLevelAsync(std::function<void(Engine::AsyncOperation&)> callback);

    // Saved progress into GameDefine (an absent key keeps the in-memory value), then the
    // settings; and the services are handed the progress they read. Called once at boot.
    static void InitData();
    // Hands the services (which sit below the game) the level they report in their events.
    static void ShareProgress();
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
