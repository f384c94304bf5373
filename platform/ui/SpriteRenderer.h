// SpriteRenderer: a sprite in the 3D world, drawn as a textured, unlit, alpha-blended
// quad in the object's XY plane (facing -z), sized by the sprite's texels and pixels per
// unit and placed by its pivot.
#pragma once

#include "platform/graphics/Renderer.h"
#include "platform/math/Color.h"
#include "platform/ui/UISystem.h"

#include <memory>

namespace Engine {

class Sprite;

class SpriteRenderer : public Renderer, public IWorldDrawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color { 1, 1, 1, 1 };
    bool flipX = false;
    bool flipY = false;

    // The quad's size in world units before the transform's scale.
    [[nodiscard]] Vector2 size() const;

    void OnEnable() override;
    void OnDisable() override;
    void AddDrawItems(SceneDrawer& drawer, RenderFrame& frame) override;
};

} // namespace Engine
