// The game's sound effects, synthesised: one clip per sound number, 44.1 kHz mono.
// Names()[i] is the name of sound number i, so a sound player's clip table is
//   for (i...) audioClips[i] = SoundSynth::Create(SoundSynth::Names()[i]);
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <span>
#include <string_view>

class SoundSynth {
public:
    // "Click", "Role_Enter", "Answer_Error", "Answer_Right", "Ending_Role_Up",
    // "Ending_Firework", "Coin_Tick", "Wheel_Tick", "Wheel_Stop", "Knock_Off", "Fall_Splash",
    // "Win_Fanfare", "Skin_Get", "Music_Loop", in sound-number order (SoundPack).
    [[nodiscard]] static std::span<const std::string_view> Names();
    // A new clip named `name`; an unknown name logs a warning and gives null. The same
    // name always gives the same samples.
    [[nodiscard]] static std::shared_ptr<Engine::AudioClip> Create(std::string_view name);
};
