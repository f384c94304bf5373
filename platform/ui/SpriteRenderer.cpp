// The world sprite's quad: size, pivot offset and the uv mapping of its texture rect.
#include "platform/ui/SpriteRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/ui/Sprite.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

// Adds one transparent quad per frame for a sprite placed in the world. Enabling registers the
// component with the UI system and disabling removes it; AddDrawItems then combines size, pivot,
// tint and texture rectangle into a DrawItem. Without a sprite or texture, or with zero alpha, it
// adds nothing.
Vector2 SpriteRenderer::size() const
{
    if (!sprite)
        return Vector2(0.0f);
    return sprite->rect.size() / sprite->pixelsPerUnit;
}

void SpriteRenderer::OnEnable()
{
    UISystem::Current().Register(this);
}

void SpriteRenderer::OnDisable()
{
    if (UISystem* ui = UISystem::Find())
        ui->Unregister(this);
}

void SpriteRenderer::AddDrawItems(SceneDrawer& drawer, RenderFrame& frame)
{
    if (!sprite || !sprite->texture)
        return;
    Color c = color;
    if (const auto& m = sharedMaterial())
        c = c * m->color();
    if (c.a <= 0.0f)
        return;
    const Vector2 s = size();
    // Moves the quad's centre so that the pivot lands on the object's origin: pivot (0, 0) with
    // size (2, 1) gives (1, 0.5).
    const Vector2 centre = (Vector2(0.5f) - sprite->pivot) * s;
    DrawItem item;
    item.primitive = PrimitiveType::Quad;
    // The size is applied innermost, so it does not stretch the centre offset, which is already in
    // world units.
    item.world = glm::scale(glm::translate(transform()->localToWorldMatrix(), Vector3(centre, 0.0f)), Vector3(s, 1.0f));
    item.color = c.ToVector4();
    item.texture = drawer.TextureFor(sprite->texture);
    // The quad's uv runs from its bottom-left; sprite uv rects run downwards in v.
    Vector4 uv = sprite->UvRect();
    if (flipX)
        uv = Vector4(uv.x + uv.z, uv.y, -uv.z, uv.w);
    if (flipY)
        uv = Vector4(uv.x, uv.y + uv.w, uv.z, -uv.w);
    item.uvScaleOffset = Vector4(uv.z, uv.w, uv.x, uv.y);
    item.layer = gameObject()->layer();
    item.sortingOrder = sortingOrder;
    item.unlit = true;
    item.transparent = true;
    frame.items.push_back(item);
}

} // namespace Engine
