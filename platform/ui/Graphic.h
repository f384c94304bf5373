// Graphic: the base of everything a canvas draws (images, labels). A graphic turns its
// rectangle into overlay sprites through a UIDrawContext; the canvas pass then applies
// the canvas groups' alpha, the masks' clip rectangle and the mesh effects.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/render/RenderFrame.h"

#include <memory>
#include <vector>

namespace Engine {

class Canvas;
class Material;
class RectTransform;
class SceneDrawer;
class Texture2D;

// What a graphic draws into: local rectangles become pixel sprites through the graphic's
// world matrix (world = screen pixels under a screen-space canvas).
class UIDrawContext {
public:
    UIDrawContext(SceneDrawer* drawer, std::vector<SpriteItem>& out, float canvasScale)
        : drawer_(drawer)
        , out_(out)
        , canvasScale_(canvasScale)
    {
    }

    void SetWorld(const Matrix4& world);
    // `uv` is a SpriteItem uv rect. `snap` rounds an unrotated sprite to whole pixels.
    void AddQuad(const Rect& local, const Vector4& uv, TextureId texture, const Color& color, bool snap = false);
    [[nodiscard]] TextureId Texture(const std::shared_ptr<Texture2D>& texture);
    [[nodiscard]] SceneDrawer* drawer() const { return drawer_; }
    [[nodiscard]] float canvasScale() const { return canvasScale_; }
    // Pixels per local unit along the graphic's x axis.
    [[nodiscard]] float pixelScale() const { return pixelScale_; }
    [[nodiscard]] std::vector<SpriteItem>& sprites() { return out_; }

private:
    SceneDrawer* drawer_;
    std::vector<SpriteItem>& out_;
    float canvasScale_;
    Matrix4 world_ { 1.0f };
    Vector2 axisX_ { 1, 0 }, axisY_ { 0, 1 }, origin_ { 0, 0 };
    float pixelScale_ = 1.0f;
    float rotation_ = 0.0f;
    bool mirrored_ = false;
};

class Graphic : public Behaviour {
public:
    Color color { 1, 1, 1, 1 };
    bool raycastTarget = true;
    // Optional: its main colour tints the graphic.
    std::shared_ptr<Material> material;

    [[nodiscard]] RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object, or null.
    [[nodiscard]] Canvas* canvas() const;

    // The transition tint of selectables, kept apart from `color` so that code that sets
    // the colour and a button that tints it do not overwrite each other. Durations are in
    // unscaled seconds; 0 is immediate.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    [[nodiscard]] Color tint() const;

    void Awake() override;

    // colour x material colour x tint: what populate code multiplies its vertices by.
    [[nodiscard]] Color DrawColor() const;

    // Adds this graphic's sprites. The default draws nothing (an invisible hit area).
    virtual void Populate(UIDrawContext& context) { }
    // Whether a screen point hits this graphic; the default is its rectangle.
    [[nodiscard]] virtual bool HitTest(const Vector2& screen) const;

private:
    Color tintFrom_ { 1, 1, 1, 1 };
    Color tintTo_ { 1, 1, 1, 1 };
    double tintStart_ = 0.0;
    float tintDuration_ = 0.0f;
};

} // namespace Engine
