/*
 * Returns a cached picture when its byte count fits the requested size, and otherwise calls paint
 * and stores the result.
 */
#include "platform/graphics/KeptTexture.h"

#include "platform/engine/DiskCache.h"
#include "platform/graphics/Material.h"

namespace Engine {

std::shared_ptr<Texture2D> KeptTexture(std::string_view kind, uint64_t group, uint64_t key, int width, int height,
    const std::function<std::shared_ptr<Texture2D>()>& paint)
{
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (width > 0 && height > 0) {
        // Four bytes per pixel: a 64 x 32 picture must hold 8192 bytes. An entry of another length
        // is ignored and painted again.
        if (auto kept = DiskCache::Read(kind, group, key); kept && kept->size() == bytes) {
            auto texture = std::make_shared<Texture2D>(width, height);
            texture->pixels() = std::move(*kept);
            texture->MarkDirty();
            return texture;
        }
    }
    auto texture = paint();
    // A null or differently sized picture is returned but not stored, since its length would not
    // suit this request.
    if (texture && texture->width() == width && texture->height() == height)
        DiskCache::Write(kind, group, key, texture->pixels());
    return texture;
}

} // namespace Engine
