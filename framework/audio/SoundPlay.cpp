// The one-clip player.
#include "framework/audio/SoundPlay.h"

#include "framework/audio/detail/PlayOnManager.h"

namespace TernFramework::Core {

void SoundPlay::Play()
{
    detail::PlayOnManager(clip, false, 1);
}

} // namespace TernFramework::Core
