// Sprite: a rectangle of a texture with a pivot, a pixel density and 9-slice borders.
// Sprite rectangles count texels from the bottom-left of the picture as it is seen;
// Texture2D stores its top row first, so the rows are flipped when mapped to uvs.
#pragma once

#include "platform/engine/Resources.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <memory>

namespace Engine {

class Texture2D;

class Sprite : public Asset {
public:
    // The whole texture when rect is empty. Returns null without a texture.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
        Vector2 pivot = { 0.5f, 0.5f }, float pixelsPerUnit = 100.0f, Vector4 border = { 0, 0, 0, 0 });

    std::shared_ptr<Texture2D> texture;
    Rect rect; // texels, origin bottom-left of the picture
    Vector2 pivot { 0.5f, 0.5f }; // normalised within rect
    float pixelsPerUnit = 100.0f;
    Vector4 border { 0, 0, 0, 0 }; // left, bottom, right, top, in texels

    // The SpriteItem uv rect (u, v, width, height) of a part of this sprite given in
    // normalised sprite coordinates (0..1 from its bottom-left).
    [[nodiscard]] Vector4 UvRect(const Rect& part = Rect { 0, 0, 1, 1 }) const;
};

// Same for a part of a whole texture, normalised from the picture's bottom-left.
[[nodiscard]] Vector4 TextureUvRect(const Rect& part);

} // namespace Engine
