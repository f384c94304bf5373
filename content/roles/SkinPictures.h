// The skin pictures: a square portrait of each character (head, colours and costume on a
// bright sunburst), painted procedurally for the skin cards and the lottery wheel.
#pragma once

#include "content/roles/RoleLooks.h"

#include <memory>

namespace Content {

// A size x size picture of `look`; the texture's name is the model's last path element.
[[nodiscard]] std::shared_ptr<Engine::Texture2D> PaintSkinPicture(const RoleLook& look, int size = 256);
// The same picture, read from the data folder's cache when this build painted it there
// before; painted and stored otherwise.
[[nodiscard]] std::shared_ptr<Engine::Texture2D> CachedSkinPicture(const RoleLook& look, int size = 256);

} // namespace Content
