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

// The commands of the level on the bus channel Msg_GameCmd: who posts each and what it
// does is at the round controller (game/flow/GameController.h).
namespace GameCmd {
// The level's life.
inline constexpr std::string_view GameStart = "GameStart";
inline constexpr std::string_view GameReload = "GameReload";
inline constexpr std::string_view GameWin = "GameWin";
inline constexpr std::string_view GameOver = "GameOver";
inline constexpr std::string_view GameReborn = "GameReborn";
inline constexpr std::string_view ShowWuWang = "ShowWuWang";
// A round.
inline constexpr std::string_view OnResLoadOver = "OnResLoadOver";
inline constexpr std::string_view MapMoveStep = "MapMoveStep";
inline constexpr std::string_view BeginAnswer = "BeginAnswer";
inline constexpr std::string_view RunSelectOver = "RunSelectOver";
inline constexpr std::string_view PlayerDeath = "PlayerDeath";
inline constexpr std::string_view GoNextStep = "GoNextStep";
inline constexpr std::string_view RunBridgeOver = "RunBridgeOver";
inline constexpr std::string_view ChangeRole = "ChangeRole";
inline constexpr std::string_view RecycleRole = "RecycleRole";
inline constexpr std::string_view OnTouch = "OnTouch";
} // namespace GameCmd

// The boot's states (GameEnter::status), in the order a boot passes them.
namespace BootState {
inline constexpr int32_t StartDelay = 0; // waiting for the start delay
inline constexpr int32_t WarmUp = 1; // making sound nodes
inline constexpr int32_t Documents = 2; // waiting for the data documents
inline constexpr int32_t DocumentsDone = 11; // the language table to load
inline constexpr int32_t Waiting = 3; // an asynchronous step (language table or pre-load) under way
inline constexpr int32_t LanguageDone = 10; // the models and pictures to pre-load
inline constexpr int32_t Loaded = 99; // everything in: the level or the home screen next
inline constexpr int32_t Done = 100; // nothing more happens
} // namespace BootState

// The level's states (GameControllerBase::status).
namespace LevelState {
inline constexpr int32_t Ready = 0; // before the start tap; also once a death is reported
inline constexpr int32_t Playing = 1;
inline constexpr int32_t WinStart = 2;
inline constexpr int32_t Dying = 3; // the player has just died; held while that is reported
} // namespace LevelState
