// Image geometry: simple, 9-sliced and filled (linear fills crop the quad, radial fills
// draw through a CPU-masked copy of the picture), and the raw image.
#include "platform/ui/Image.h"

#include "platform/graphics/RenderTexture.h"

#include "platform/graphics/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Turns a sprite, a raw texture or a plain colour into quads for a UIDrawContext. Image::Populate
// settles the colour, rectangle and texture once, then passes them to the routine for the image
// type. Linear fills crop the quad and its uv by the same fraction, while partial radial fills
// draw a masked picture that RadialTexture keeps until its key changes. That mask and the public
// RadialPosition share SweepOf and SweepPosition, so both agree on where a fill has reached.
constexpr float kReferencePixelsPerUnit = 100.0f;
// The mask is computed pixel by pixel on the CPU, so each side is capped: a sprite 600 texels wide
// is masked at 256 and stretched over the quad.
constexpr int kRadialMaxSize = 256;
constexpr int kRadialPlainSize = 128;
// Fill amounts are rounded to this many steps before they are compared, so 0.5 becomes 1024 and a
// change too small to reach another step reuses the picture.
constexpr int kRadialSteps = 2048;

// Fits the picture's aspect inside r, keeping the pivot's place.
Rect PreserveAspect(const Rect& r, const Vector2& pivot, float aspect)
{
    if (aspect <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    Rect out = r;
    // The spare space is shared out by the pivot. A 200 x 100 rectangle with aspect 1 and pivot x
    // 0.5 becomes 100 wide and moves right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

// The pie slice a radial fill sweeps through, with its centre in normalised picture coordinates
// measured from the bottom-left.
struct Sweep {
    Vector2 centre;
    float start; // degrees, counter-clockwise from +x
    float span; // degrees
};

// The start angle depends on the direction, so that both directions cover the same area. Radial90
// from the bottom-left runs from 90 down to 0 degrees clockwise, and from 0 up to 90 otherwise.
// Masking the origin with 3 keeps it inside the four cases.
Sweep SweepOf(Image::FillMethod method, int origin, bool clockwise)
{
    using M = Image::FillMethod;
    if (method == M::Radial90) {
        switch (origin & 3) {
        case 0:
            return { { 0, 0 }, clockwise ? 90.0f : 0.0f, 90.0f };
        case 1:
            return { { 0, 1 }, clockwise ? 0.0f : -90.0f, 90.0f };
        case 2:
            return { { 1, 1 }, clockwise ? -90.0f : 180.0f, 90.0f };
        default:
            return { { 1, 0 }, clockwise ? 180.0f : 90.0f, 90.0f };
        }
    }
    if (method == M::Radial180) {
        switch (origin & 3) {
        case 0:
            return { { 0.5f, 0 }, clockwise ? 180.0f : 0.0f, 180.0f };
        case 1:
            return { { 0, 0.5f }, clockwise ? 90.0f : -90.0f, 180.0f };
        case 2:
            return { { 0.5f, 1 }, clockwise ? 0.0f : 180.0f, 180.0f };
        default:
            return { { 1, 0.5f }, clockwise ? -90.0f : 90.0f, 180.0f };
        }
    }
    static constexpr float starts[4] = { -90.0f, 0.0f, 90.0f, 180.0f }; // Bottom, Right, Top, Left
    return { { 0.5f, 0.5f }, starts[origin & 3], 360.0f };
}

// Returns how far round the sweep p lies, as a fraction of the span; values above 1 are outside
// it. For a clockwise Radial90 from the bottom-left, the point (0.5, 0.5) is at 45 degrees, giving
// (90 - 45) / 90 = 0.5.
float SweepPosition(const Sweep& s, bool clockwise, Vector2 p)
{
    const Vector2 d = p - s.centre;
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    float delta = clockwise ? s.start - angle : angle - s.start;
    // Brings the difference into one positive turn: a clockwise sweep starting at -90 meets a
    // point at 90 degrees with -180, which becomes 180, halfway round a full circle.
    delta = std::fmod(delta, 360.0f);
    if (delta < 0.0f)
        delta += 360.0f;
    return delta / s.span;
}

} // namespace

void Image::SetFillAmount(float value)
{
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

float Image::RadialPosition(FillMethod method, int origin, bool clockwise, Vector2 p)
{
    return SweepPosition(SweepOf(method, origin, clockwise), clockwise, p);
}

void Image::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!rt || !sprite)
        return;
    // A sprite at 200 pixels per unit gives 2 here, so 400 texels become 200 units.
    const float ppu = sprite->pixelsPerUnit / kReferencePixelsPerUnit;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width / ppu);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height / ppu);
}

void Image::Populate(UIDrawContext& context)
{
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const Color c = DrawColor();
    // Leaving early on an invisible image also avoids building a radial mask nobody would see.
    if (c.a <= 0.0f)
        return;
    Rect r = rt->rect();
    const TextureId texture = sprite ? context.Texture(sprite->texture) : 0;
    // A sliced image keeps its borders' size and stretches its middle, so it takes the full
    // rectangle whatever the sprite's aspect.
    if (preserveAspect && sprite && sprite->rect.height > 0.0f && type != Type::Sliced)
        r = PreserveAspect(r, rt->pivot(), sprite->rect.width / sprite->rect.height);
    switch (type) {
    case Type::Sliced:
        PopulateSliced(context, r, c, texture);
        break;
    case Type::Filled:
        PopulateFilled(context, r, c, texture);
        break;
    case Type::Simple:
    case Type::Tiled:
        PopulateSimple(context, r, c, texture);
        break;
    }
}

void Image::PopulateSimple(UIDrawContext& context, const Rect& r, const Color& c, TextureId texture)
{
    context.AddQuad(r, sprite ? sprite->UvRect() : Vector4(0, 0, 1, 1), texture, c);
}

void Image::PopulateSliced(UIDrawContext& context, const Rect& r, const Color& c, TextureId texture)
{
    // Besides sprites without borders, this catches empty sprite rectangles, which would otherwise
    // be divisors in the uv cuts below.
    if (!sprite || sprite->border == Vector4(0.0f) || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f) {
        PopulateSimple(context, r, c, texture);
        return;
    }
    // A larger multiplier makes the borders thinner: 20 texels at 100 pixels per unit and
    // multiplier 2 give 10 units. The floor prevents a division by zero.
    const float ppu = sprite->pixelsPerUnit / kReferencePixelsPerUnit * std::max(pixelsPerUnitMultiplier, 1e-4f);
    float left = sprite->border.x / ppu, bottom = sprite->border.y / ppu;
    float right = sprite->border.z / ppu, top = sprite->border.w / ppu;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which leaves the
        // middle column with no width.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = { r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax() };
    const float ys[4] = { r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax() };
    // The uv cuts use the full border even when the drawn border was shrunk, so corners are
    // squeezed and not cropped.
    const float us[4]
        = { 0.0f, sprite->border.x / sprite->rect.width, 1.0f - sprite->border.z / sprite->rect.width, 1.0f };
    const float vs[4]
        = { 0.0f, sprite->border.y / sprite->rect.height, 1.0f - sprite->border.w / sprite->rect.height, 1.0f };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter)
                continue;
            const Rect cell = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            // Drops columns and rows that have no border, or whose middle was used up by shrunken
            // borders.
            if (cell.width <= 0.0f || cell.height <= 0.0f)
                continue;
            const Rect part = Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]);
            context.AddQuad(cell, sprite->UvRect(part), texture, c);
        }
}

void Image::PopulateFilled(UIDrawContext& context, const Rect& r, const Color& c, TextureId texture)
{
    const float a = fillAmount_;
    if (a <= 0.0f)
        return;
    const auto uvOf = [&](const Rect& part) { return sprite ? sprite->UvRect(part) : Vector4(0, 0, 1, 1); };
    if (fillMethod == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin == static_cast<int>(OriginHorizontal::Right);
        // Cropping uv and quad together keeps the picture in place while it is revealed. With a =
        // 0.25 from the right and a rectangle 200 wide at x 100, the part starts at 0.75 and the
        // quad at 250, 50 wide.
        const Rect part { fromRight ? 1.0f - a : 0.0f, 0.0f, a, 1.0f };
        const Rect quad { r.x + part.x * r.width, r.y, a * r.width, r.height };
        context.AddQuad(quad, uvOf(part), texture, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const bool fromTop = fillOrigin == static_cast<int>(OriginVertical::Top);
        const Rect part { 0.0f, fromTop ? 1.0f - a : 0.0f, 1.0f, a };
        const Rect quad { r.x, r.y + part.y * r.height, r.width, a * r.height };
        context.AddQuad(quad, uvOf(part), texture, c);
        return;
    }
    // A complete radial fill needs no mask, so it draws the sprite itself, without the mask's size
    // cap.
    if (a >= 1.0f) {
        PopulateSimple(context, r, c, texture);
        return;
    }
    const std::shared_ptr<Texture2D> masked = RadialTexture();
    // The masked picture already holds just the sprite's own area, so all of it is mapped on the
    // quad and not the sprite's uv.
    if (masked)
        context.AddQuad(r, TextureUvRect(Rect { 0, 0, 1, 1 }), context.Texture(masked), c);
}

std::shared_ptr<Texture2D> Image::RadialTexture()
{
    const Texture2D* source = sprite ? sprite->texture.get() : nullptr;
    // The texture's version is part of the key, so a change of version rebuilds the mask even when
    // the sprite is the same object.
    RadialKey key { sprite.get(), source ? source->version() : 0,
        static_cast<int>(std::lround(fillAmount_ * kRadialSteps)), fillMethod, fillOrigin, fillClockwise };
    if (radial_ && key == radialKey_)
        return radial_;
    int w = kRadialPlainSize, h = kRadialPlainSize;
    if (source) {
        w = std::clamp(static_cast<int>(std::lround(sprite->rect.width)), 1, kRadialMaxSize);
        h = std::clamp(static_cast<int>(std::lround(sprite->rect.height)), 1, kRadialMaxSize);
    }
    // The texture is reused while its size is unchanged, so an animated fill overwrites pixels
    // instead of allocating on each step.
    if (!radial_ || radial_->width() != w || radial_->height() != h)
        radial_ = std::make_shared<Texture2D>(w, h);
    const Sweep sweep = SweepOf(fillMethod, fillOrigin, fillClockwise);
    const float spanRadians = glm::radians(sweep.span);
    // Taken back from the rounded key and not from fillAmount_, so the pixels match exactly what
    // the key describes.
    const float amount = static_cast<float>(key.amount) / kRadialSteps;
    auto& out = radial_->pixels();
    for (int y = 0; y < h; ++y) { // y from the picture's bottom
        for (int x = 0; x < w; ++x) {
            // Samples the middle of each pixel, which also keeps p strictly between 0 and 1.
            const Vector2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            const float f = SweepPosition(sweep, fillClockwise, p);
            // Anti-aliasing: the distance in texels to the start and end edges of the sweep.
            const float radius
                = glm::length((p - sweep.centre) * Vector2(static_cast<float>(w), static_cast<float>(h)));
            // Radius times angle is the arc length in texels from the edge, and 0.5 puts half
            // coverage on the edge itself. At radius 100 in a full circle, a pixel 0.0005 past the
            // amount gets 0.5 - 0.314, about 0.19.
            const float toEnd = 0.5f + radius * (amount - f) * spanRadians;
            const float fromStart = 0.5f + radius * f * spanRadians;
            const float coverage = f > 1.0f ? 0.0f : std::clamp(std::min(toEnd, fromStart), 0.0f, 1.0f);
            uint8_t rgba[4] = { 255, 255, 255, 255 };
            if (source) {
                const int sx
                    = std::clamp(static_cast<int>(sprite->rect.x + p.x * sprite->rect.width), 0, source->width() - 1);
                const int sy
                    = std::clamp(static_cast<int>(sprite->rect.y + p.y * sprite->rect.height), 0, source->height() - 1);
                // Rows are stored from the top while sy counts from the bottom, so in a texture 64
                // high sy 0 reads row 63. The write below flips y in the same way.
                const size_t si = (static_cast<size_t>(source->height() - 1 - sy) * source->width() + sx) * 4;
                std::copy_n(source->pixels().data() + si, 4, rgba);
            }
            // Only alpha carries the coverage; the colour bytes stay as they were in the source.
            rgba[3] = static_cast<uint8_t>(std::lround(rgba[3] * coverage));
            const size_t oi = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
            std::copy_n(rgba, 4, out.data() + oi);
        }
    }
    // The pixels were changed in place, so the texture is marked dirty, and the key is recorded
    // last, once the picture matches it.
    radial_->MarkDirty();
    radialKey_ = key;
    return radial_;
}

void RawImage::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!rt || !texture)
        return;
    // The size follows the part shown: half of a texture 512 wide gives 256, and a uv width of 2
    // gives 1024.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, texture->width() * uvRect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, texture->height() * uvRect.height);
}

void RawImage::Populate(UIDrawContext& context)
{
    RectTransform* rt = rectTransform();
    const Color c = DrawColor();
    if (!rt || c.a <= 0.0f)
        return;
    // A camera's picture has its first row at the bottom, unlike pictures made on the CPU.
    const bool bottomUp = dynamic_cast<const RenderTexture*>(texture.get()) != nullptr;
    const Vector4 uv = bottomUp ? Vector4 { uvRect.x, uvRect.y, uvRect.width, uvRect.height } : TextureUvRect(uvRect);
    context.AddQuad(rt->rect(), uv, texture ? context.Texture(texture) : 0, c);
}

} // namespace Engine
