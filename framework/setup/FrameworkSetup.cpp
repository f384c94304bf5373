/*
 * Gathers the kit registrations in one call; the pool and resource ones only store hooks, and
 * their managers appear when init runs.
 */
#include "framework/setup/FrameworkSetup.h"

#include "framework/audio/AudioKitRegistration.h"
#include "framework/data/DataKitRegistration.h"
#include "framework/resources/ResourcesKitRegistration.h"
#include "framework/ui/UIKitRegistration.h"

namespace TernFramework::Core {

void RegisterFrameworkKits()
{
    RegisterUIKit();
    RegisterDataKit();
    RegisterAudioKit();
    RegisterPoolKit();
    RegisterResourceKit();
}

} // namespace TernFramework::Core
