// Plugs the audio manager into the framework root's audio kit. The boot calls it once
// before the root is created.
#pragma once

namespace TernFramework::Core {

// The audio kit then finds or creates the AudioManager under the root, stores it in
// AudioManager::instance and in the kit, and calls Init(); every frame it calls Logic.
void RegisterAudioKit();

} // namespace TernFramework::Core
