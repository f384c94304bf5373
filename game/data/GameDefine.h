// The player's progress as process-wide values every scene reads and writes, the fixed
// counts used when characters are created, and the preference keys they are saved under.
#pragma once

#include <cstdint>
#include <string_view>

class GameDefine {
public:
    GameDefine() = delete;

    // The level whose analytics events are reported; trails `level` after a win until the
    // next level scene (GameHelper::CheckLevelProgress). Saved under "Level_Progress".
    static inline int32_t level_progress = -1;
    // Highest level index whose once-per-level start event went out. "LevelOnceBegin".
    static inline int32_t level_once_begin = -1;
    // 0-based index of the level to play next (shown as level + 1). "Level".
    static inline int32_t level = 0;
    static inline int32_t money = 0; // "Money"
    static inline int32_t title = 0; // title rank index, "Title"
    static inline int32_t titleProgress = 0; // percent towards the next title, "TitleProgress"
    static inline int32_t PlayerSkinId = 0; // role table row the player wears, "PlayerSkinId"
    // Owned by every player from the start; not saved.
    static inline int32_t PlayerDefaultSkinId = 0;
    // Instances of each character model made at boot, and rival slots per model.
    static inline int32_t ModelCacheNumber = 5;
    // Characters in a level, the player included.
    static inline int32_t PersonNumber = 8;
};

// Every preference key the game stores (the consent string and the first start's time
// belong to the services).
namespace GameKeys {
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view Money = "Money";
inline constexpr std::string_view Title = "Title";
inline constexpr std::string_view TitleProgress = "TitleProgress";
inline constexpr std::string_view PlayerSkinId = "PlayerSkinId";
inline constexpr std::string_view LevelOnceBegin = "LevelOnceBegin";
inline constexpr std::string_view Level_Progress = "Level_Progress";
inline constexpr std::string_view SoundSetting = "SoundSetting"; // true: muted
inline constexpr std::string_view ShakeSetting = "ShakeSetting"; // true: haptics on
inline constexpr std::string_view RoleStatus = "RoleStatus";
} // namespace GameKeys
