// SoundController: a scene component holding a clip table indexed by SoundPack number,
// set by the scene, and playing its clips through the audio manager.
//
// The loop overloads take exactly a bool, so a plain number as the second argument is a
// delay: PlayIndex(id, 0) plays now, PlayIndex(id, 0.5f) later, PlayIndex(id, true) loops.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

namespace TernFramework::Core {

class SoundController : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<const Engine::AudioClip>> audioClips;

    // The handle of the sound, or -1 (no clip at that index, muted, no manager).
    int32_t PlayIndex(int32_t _id);
    // After `_delay` seconds of scaled game time, bound to this component.
    void PlayIndex(int32_t _id, float _delay);
    template <std::same_as<bool> Bool> int32_t PlayIndex(int32_t _id, Bool isLoop)
    {
        return PlayIndexLoop(_id, isLoop);
    }
    int32_t PlayIndexByPitch(int32_t _id, float _pitch);

protected:
    // The clip at `_id`; null, with a warning, outside the table.
    [[nodiscard]] std::shared_ptr<const Engine::AudioClip> ClipAt(int32_t _id) const;

private:
    int32_t PlayIndexLoop(int32_t _id, bool isLoop);
};

} // namespace TernFramework::Core
