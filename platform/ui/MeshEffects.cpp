// Copies of a graphic's sprites, tinted and offset, drawn before the originals.
#include "platform/ui/MeshEffects.h"

namespace Engine {

void Shadow::AddCopies(std::vector<SpriteItem>& sprites, size_t first, const std::vector<Vector2>& offsets)
{
    if (first >= sprites.size())
        return;
    // Taken as a separate copy because the insert at the end shifts and may reallocate the vector
    // being read.
    std::vector<SpriteItem> originals(sprites.begin() + static_cast<std::ptrdiff_t>(first), sprites.end());
    std::vector<SpriteItem> copies;
    copies.reserve(originals.size() * offsets.size());
    for (const Vector2& offset : offsets)
        for (SpriteItem s : originals) {
            s.rect.x += offset.x;
            s.rect.y += offset.y;
            // With useGraphicAlpha, a half-transparent graphic (0.5) under an effect alpha of 0.5
            // gives copies of alpha 0.25, so a shadow fades with its graphic.
            const float alpha = useGraphicAlpha ? s.color.a * effectColor.a : effectColor.a;
            s.color = Vector4(effectColor.r, effectColor.g, effectColor.b, alpha);
            copies.push_back(s);
        }
    // Inserting at first keeps the sprites of earlier graphics in place and puts the copies before
    // the originals, so they are drawn beneath them.
    sprites.insert(sprites.begin() + static_cast<std::ptrdiff_t>(first), copies.begin(), copies.end());
}

void Shadow::ModifySprites(std::vector<SpriteItem>& sprites, size_t first, float pixelScale)
{
    AddCopies(sprites, first, { effectDistance * pixelScale });
}

void Outline::ModifySprites(std::vector<SpriteItem>& sprites, size_t first, float pixelScale)
{
    const Vector2 d = effectDistance * pixelScale;
    // One copy per diagonal: a distance of (1, -1) at pixel scale 2 gives (2, -2), (2, 2), (-2,
    // -2) and (-2, 2).
    AddCopies(sprites, first, { { d.x, d.y }, { d.x, -d.y }, { -d.x, d.y }, { -d.x, -d.y } });
}

} // namespace Engine
