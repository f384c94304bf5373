// Procedural icons of the game's screens, painted once and shared: they sit beside the
// shared UI pictures (panel, disc, coin, hand, star) in the same flat style.
#pragma once

#include <memory>

namespace Engine {
class Sprite;
}

namespace Content::ScreenArt {

// White shapes, tinted by the image colour.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Gear();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Tick();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Cross();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Play();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Replay();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Pointer();
// Coloured: the level track's steps (done, current, to come) and the wheel of the last step.
[[nodiscard]] std::shared_ptr<Engine::Sprite> StepDone();
[[nodiscard]] std::shared_ptr<Engine::Sprite> StepNow();
[[nodiscard]] std::shared_ptr<Engine::Sprite> StepNext();
[[nodiscard]] std::shared_ptr<Engine::Sprite> WheelIcon();

} // namespace Content::ScreenArt
