// Clip table lookups and the play-by-index calls.
#include "framework/audio/SoundController.h"

#include "framework/audio/detail/PlayOnManager.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/TernDebug.h"

#include <fmt/format.h>

namespace TernFramework::Core {

// Turns a table index into a clip and hands it to the audio manager, with looping and pitch as the
// only differences between the immediate calls. Each of them goes through ClipAt, so an index
// outside the table becomes a warning and a null clip that is still passed on.
std::shared_ptr<const Engine::AudioClip> SoundController::ClipAt(int32_t _id) const
{
    if (_id < 0 || static_cast<size_t>(_id) >= audioClips.size()) {
        TernDebug::Warnning(fmt::format(
            "{0} '{1}': no clip for sound {2} ({3} in the table)", TypeName(), name(), _id, audioClips.size()));
        return nullptr;
    }
    return audioClips[static_cast<size_t>(_id)];
}

int32_t SoundController::PlayIndex(int32_t _id)
{
    return detail::PlayOnManager(ClipAt(_id), false, 1);
}

void SoundController::PlayIndex(int32_t _id, float _delay)
{
    // The one-argument call picks the immediate overload, so _id is checked against the table when
    // the delay ends, not now.
    DelayToDo(
        this, _delay, [this, _id] { PlayIndex(_id); }, true);
}

int32_t SoundController::PlayIndexLoop(int32_t _id, bool isLoop)
{
    return detail::PlayOnManager(ClipAt(_id), isLoop, 1);
}

int32_t SoundController::PlayIndexByPitch(int32_t _id, float _pitch)
{
    return detail::PlayOnManager(ClipAt(_id), false, _pitch);
}

} // namespace TernFramework::Core
