// Positions of the tuning values in the global data document "Data/GlobalData".
#pragma once

#include <cstdint>

enum class GameDataPkgId : int32_t {
    Number_RemoveError_Consumption = 0, // coins to remove one wrong answer board
    Number_Level_Get = 1, // coins for winning a level
    Number_LevelResult_AdReward = 2, // multiplier of the level reward for a rewarded advert
};
