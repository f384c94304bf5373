// Local rectangles to pixel sprites, and the graphic's tint cross-fade.
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Turns local rectangles into sprites in pixels and works out the colour a graphic is drawn with.
// SetWorld splits the matrix into axes, origin, scale, rotation and mirroring, which AddQuad then
// applies to each rectangle, so it must run before the quads of that matrix are added. A graphic's
// tint is stored as two colours, a start time and a duration; it is evaluated whenever DrawColor
// asks, so a fade needs no update per frame.
void UIDrawContext::SetWorld(const Matrix4& world)
{
    world_ = world;
    axisX_ = Vector2(world[0]);
    axisY_ = Vector2(world[1]);
    origin_ = Vector2(world[3]);
    pixelScale_ = glm::length(axisX_);
    rotation_ = glm::degrees(std::atan2(axisX_.y, axisX_.x));
    mirrored_ = axisX_.x * axisY_.y - axisX_.y * axisY_.x < 0.0f;
}

void UIDrawContext::AddQuad(const Rect& local, const Vector4& uv, TextureId texture, const Color& color, bool snap)
{
    if (local.width == 0.0f || local.height == 0.0f)
        return;
    const float lx = glm::length(axisX_);
    const float ly = glm::length(axisY_);
    // The centre is mapped rather than a corner because the sprite rotates about its middle. This
    // also holds for negative sizes: x 10 with width -4 has its centre at 8.
    const Vector2 centre = origin_ + axisX_ * (local.x + local.width * 0.5f) + axisY_ * (local.y + local.height * 0.5f);
    SpriteItem s;
    float w = std::abs(local.width) * lx;
    float h = std::abs(local.height) * ly;
    float x = centre.x - w * 0.5f;
    float y = centre.y - h * 0.5f;
    // Edges are rounded, not the size, so neighbours that share an edge still meet. With x 10.4
    // and width 5.3 the edges become 10 and 16, giving width 6. Rotated quads are left unsnapped.
    if (snap && std::abs(rotation_) < 0.01f) {
        const float x1 = std::round(x + w);
        const float y1 = std::round(y + h);
        x = std::round(x);
        y = std::round(y);
        w = x1 - x;
        h = y1 - y;
    }
    s.rect = Vector4(x, y, w, h);
    s.color = color.ToVector4();
    s.texture = texture;
    s.uvRect = uv;
    // A mirrored matrix shows the picture flipped; a negative local size flips it too.
    const bool flipX = mirrored_ != (local.width < 0.0f);
    const bool flipY = local.height < 0.0f;
    // Starting at the far edge with a negative extent reads the same texels backwards: x 0.25 with
    // width 0.5 becomes x 0.75 with width -0.5.
    if (flipX)
        s.uvRect = Vector4(uv.x + uv.z, uv.y, -uv.z, uv.w);
    if (flipY)
        s.uvRect = Vector4(s.uvRect.x, s.uvRect.y + s.uvRect.w, s.uvRect.z, -s.uvRect.w);
    s.rotation = rotation_;
    s.pivot = Vector2(0.5f, 0.5f);
    out_.push_back(s);
}

// Gives 0 when there is no drawer or no texture.
TextureId UIDrawContext::Texture(const std::shared_ptr<Texture2D>& texture)
{
    return drawer_ && texture ? drawer_->TextureFor(texture) : 0;
}

void Graphic::Awake()
{
    if (!rectTransform())
        Log::Warning(TypeName() + " on '" + gameObject()->name()
            + "' has no RectTransform and draws nothing (create it with CreateUIObject)");
}

RectTransform* Graphic::rectTransform() const
{
    return ObjectCast<RectTransform>(transform());
}

// The search starts at the graphic's own object and goes upwards, passing over disabled canvases,
// so the nearest enabled one wins.
Canvas* Graphic::canvas() const
{
    for (GameObject* o = gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* canvas = ObjectCast<Canvas>(c.get()); canvas && canvas->enabled())
                return canvas;
    return nullptr;
}

Color Graphic::tint() const
{
    // Also avoids dividing by zero for an instant change.
    if (tintDuration_ <= 0.0f)
        return tintTo_;
    // Times are subtracted as doubles before narrowing, so short fades stay smooth after a long
    // run. A fade of 0.2 s begun at 100.0 has t 0.25 at 100.05.
    const float t = static_cast<float>((Time::unscaledTimeAsDouble() - tintStart_) / tintDuration_);
    return Color::Lerp(tintFrom_, tintTo_, t);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha)
{
    Color to = target;
    // Keeps the alpha the previous fade was heading for, not the one showing at this moment.
    if (!useAlpha)
        to.a = tintTo_.a;
    // Must be read before the fields below change, so a fade that interrupts another starts from
    // the colour now on screen without a jump.
    tintFrom_ = tint();
    tintTo_ = to;
    tintStart_ = Time::unscaledTimeAsDouble();
    tintDuration_ = std::max(0.0f, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // Aims at the current target colour with a new alpha, so a colour fade in progress still
    // reaches its colour, now over this duration.
    CrossFadeColor(tintTo_.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

Color Graphic::DrawColor() const
{
    Color c = color * tint();
    if (material)
        c = c * material->color();
    return c;
}

bool Graphic::HitTest(const Vector2& screen) const
{
    RectTransform* rt = rectTransform();
    // A graphic without a RectTransform is never hit.
    return rt && rt->ContainsScreenPoint(screen);
}

} // namespace Engine
