// Handle of one voice on an audio device: a slot index plus the generation the slot had
// when the voice was made, so an id kept past DestroyVoice is recognised as stale.
#pragma once

#include <cstdint>

namespace Engine {

struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 is the null id; live voices start at 1

    [[nodiscard]] constexpr bool IsNull() const { return generation == 0; }
    friend constexpr bool operator==(VoiceId, VoiceId) = default;
};

} // namespace Engine
