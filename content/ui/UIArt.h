// Procedural UI pictures: a rounded panel (9-sliced), a disc, a coin, a pointing hand and
// a star, painted once and shared.
#pragma once

#include <memory>

namespace Engine {
class Sprite;
}

namespace Content::UIArt {

// White, so an image's colour tints it. The panel's corners stay round when stretched.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Panel();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Disc();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Coin();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Hand();
[[nodiscard]] std::shared_ptr<Engine::Sprite> Star();

} // namespace Content::UIArt
