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
// A raised button face (9-sliced): a white top with a light line along its upper edge over
// a grey bottom edge, so the tint gives the face, its light and its shadowed depth.
[[nodiscard]] std::shared_ptr<Engine::Sprite> ButtonFace();
// The advert mark: a film frame with a play triangle in it.
[[nodiscard]] std::shared_ptr<Engine::Sprite> AdMark();
// One sixth of a disc, pointing up from the picture's centre: the wheel's wedge.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Wedge();
// A smooth ring (the wheel's rim) with twelve studs, drawn at a size fit for a full-screen wheel.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Ring();
// A large smooth disc, for pictures many times the size of Disc().
[[nodiscard]] std::shared_ptr<Engine::Sprite> BigDisc();
// Sixteen soft rays out of the centre: the burst behind a prize or a win.
[[nodiscard]] std::shared_ptr<Engine::Sprite> Rays();

} // namespace Content::UIArt
