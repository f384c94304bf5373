// Sprite creation and the row flip between picture coordinates and texture uvs.
#include "platform/ui/Sprite.h"

#include "platform/graphics/Material.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(
    std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
{
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        rect = Rect { 0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()) };
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->border = border;
    return sprite;
}

Vector4 TextureUvRect(const Rect& part)
{
    // v = 0 is the first stored row, the top of the picture: the bottom edge of the part
    // sits at 1 - y and the rectangle runs downwards in v.
    return Vector4(part.x, 1.0f - part.y, part.width, -part.height);
}

Vector4 Sprite::UvRect(const Rect& part) const
{
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return Vector4(0, 0, 1, 1);
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    const Rect inTexture { (rect.x + part.x * rect.width) / tw, (rect.y + part.y * rect.height) / th,
        part.width * rect.width / tw, part.height * rect.height / th };
    return TextureUvRect(inTexture);
}

} // namespace Engine
