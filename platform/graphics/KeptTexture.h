// A texture the game paints from fixed inputs, read from the data folder's cache
// (DiskCache) when this build painted it before, and painted and stored otherwise. The
// group names the painting code (a fingerprint of its sources), the key the picture
// among those it paints.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class Texture2D;

[[nodiscard]] std::shared_ptr<Texture2D> KeptTexture(std::string_view kind, uint64_t group, uint64_t key, int width,
    int height, const std::function<std::shared_ptr<Texture2D>()>& paint);

} // namespace Engine
