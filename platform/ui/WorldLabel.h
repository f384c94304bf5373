// WorldLabel: the world-space rich-text label (the type name "WorldLabel"), for names and
// numbers floating in the 3D scene. The text is laid out like a screen label, painted into
// a texture of its own (outline beneath, glyph colours baked in) whenever it changes, and
// drawn as one unlit, alpha-blended quad in the object's XY plane facing -z.
//
// Units: fontSize in points at 10 points per world unit (size 36 has an em of 3.6
// units); `size` is the layout box in world units, centred on the object (zero: no box,
// the text is aligned about the object's origin and does not wrap).
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/Color32.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UISystem.h"

#include <memory>
#include <string>

namespace Engine {

class Font;
class Material;
class Texture2D;

class WorldLabel : public Behaviour, public IWorldDrawable {
public:
    std::string text;
    std::shared_ptr<Font> font; // null: the default font
    float fontSize = 36.0f;
    FontStyles fontStyle = FontStyles::Normal;
    Color color { 1, 1, 1, 1 };
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool enableWordWrapping = true;
    bool richText = true;
    float lineSpacing = 0.0f;
    float outlineWidth = 0.0f; // as Label
    Color32 outlineColor { 0, 0, 0, 255 };
    Vector2 size { 0, 0 };
    // Texture pixels per world unit at which the text is painted.
    float pixelsPerUnit = 20.0f;
    int sortingOrder = 0;

    void SetText(std::string value) { text = std::move(value); }
    Material* fontMaterial();

    // The layout in texture pixels; the painted texture and its rectangle in local units.
    const TextLayoutResult& GetLayout();
    const std::shared_ptr<Texture2D>& texture();
    [[nodiscard]] Rect localBounds()
    {
        texture();
        return bounds_;
    }

    void OnEnable() override;
    void OnDisable() override;
    void AddDrawItems(SceneDrawer& drawer, RenderFrame& frame) override;

private:
    void Rebuild();
    [[nodiscard]] float PixelSize() const;
    // Everything the painted texture depends on; compared each frame, field by field.
    struct Look {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, r = 0, g = 0, b = 0, lineSpacing = 0, outlineWidth = 0, width = 0, height = 0,
              pixelsPerUnit = 0;
        FontStyles fontStyle = FontStyles::Normal;
        HorizontalAlignment horizontal = HorizontalAlignment::Center;
        VerticalAlignment vertical = VerticalAlignment::Middle;
        bool wordWrap = false, richText = false;
        Color32 outline { 0, 0, 0, 0 };
    };
    [[nodiscard]] bool LookChanged() const;
    void KeepLook();

    std::shared_ptr<Material> fontMaterial_;
    std::shared_ptr<Font> resolvedFont_;
    Look look_;
    bool built_ = false;
    TextLayoutResult layout_;
    std::shared_ptr<Texture2D> texture_;
    Rect bounds_;
};

} // namespace Engine
