// The sound numbers game code asks for; a sound player's clip table is indexed by them.
#pragma once

#include <cstdint>

namespace TernFramework::Core {

enum class SoundPack : int32_t {
    Click = 0,
    Role_Enter = 1,
    Answer_Error = 2,
    Answer_Right = 3,
    Ending_Role_Up = 4,
    Ending_Firework = 5,
    // The feel of the game beyond the six above: each has a short sound of its own.
    Coin_Tick = 6, // a coin lands on the coin counter
    Wheel_Tick = 7, // the lottery wheel passes a sector
    Wheel_Stop = 8, // the lottery wheel comes to rest
    Knock_Off = 9, // the player knocks a rival off the ending staircase
    Fall_Splash = 10, // a character drops into the water
    Win_Fanfare = 11, // the win screen opens
    Skin_Get = 12, // a skin is bought or won
    Music_Loop = 13, // the music under the home screen and the level (played by MusicPlayer)
};

} // namespace TernFramework::Core
