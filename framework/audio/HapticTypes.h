// The feedback kinds of the haptics library, as the framework and the game name them.
#pragma once

#include "platform/sdk/Haptics.h"

namespace TernFramework::Core {

using HapticTypes = Engine::HapticTypes;

} // namespace TernFramework::Core
