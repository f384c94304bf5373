/*
 * Draws the interface's pictures from formulas instead of image files. A drawing function
 * describes its shape as a colour for a point in a unit square; the painter samples that into a
 * texture, which is wrapped in a sprite. On the first request Once runs the maker, and Paint asks
 * for the kept texture under its key with PaintNow as the way to make it; later requests get the
 * sprite held in the function's static slot, so callers share one object. Most shapes are white or
 * grey so a tint can colour them, while the coin and the hand carry their own colours.
 */
#include "content/ui/UIArt.h"

#include "platform/engine/DiskCache.h"
#include "platform/graphics/KeptTexture.h"
#include "ui_art_fingerprint.h"

#include <fmt/format.h>

#include <source_location>

#include "platform/graphics/Material.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace Content::UIArt {
using Engine::Color;
using Engine::Vector2;

namespace {

// Paints size x size texels; `coverage` gives the colour (with coverage in alpha) at a
// texel centre in 0..1 coordinates from the bottom-left, sampled 4 x 4 for smooth edges.
std::shared_ptr<Engine::Texture2D> PaintNow(int size, const std::function<Color(float x, float y)>& shade)
{
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            Color sum { 0, 0, 0, 0 };
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // The half centres a sample in its quarter of the texel: with size 64, the
                    // first sample of texel 0 lies at 0.125 / 64 and the last at 0.875 / 64.
                    const float x
                        = (static_cast<float>(tx) + (static_cast<float>(sx) + 0.5f) / 4.0f) / static_cast<float>(size);
                    const float y
                        = (static_cast<float>(ty) + (static_cast<float>(sy) + 0.5f) / 4.0f) / static_cast<float>(size);
                    const Color c = shade(x, y);
                    // Colours are weighted by their alpha, so the clear part of an edge texel adds
                    // nothing to its tint. A plain average would mix the colour of clear samples
                    // into the outline.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            // Alpha is the mean over all 16 samples: a texel with 4 opaque samples and 12 clear
            // ones gets 0.25, while its colour stays that of the 4.
            Color out { 0, 0, 0, sum.a / 16.0f };
            // A texel with no coverage stays at zero, which also avoids dividing by zero.
            if (sum.a > 0) {
                out.r = sum.r / sum.a;
                out.g = sum.g / sum.a;
                out.b = sum.b / sum.a;
            }
            // Texture2D rows run from the top.
            texture->SetPixel(tx, size - 1 - ty, out);
        }
    texture->MarkDirty();
    return texture;
}

// The picture painted by the call at `where`, kept in the data folder between runs: the
// call's place names the picture (each is made once, from constants), the fingerprint
// of this file's code the set.
std::shared_ptr<Engine::Texture2D> Paint(int size, const std::function<Color(float x, float y)>& shade,
    std::source_location where = std::source_location::current())
{
    // Hashed once per run; a new fingerprint moves the whole set of pictures to another group.
    static const uint64_t group = Engine::Fnv1a(std::string_view(QB_UI_ART_FINGERPRINT));
    // The default argument takes the place where Paint is called, so the drawing functions must
    // call it directly. Called through a shared helper, pictures of one size would all get the
    // helper's line and thus the same key. Two calls of one size on one line of the same function
    // would clash too.
    const uint64_t key = Engine::Fnv1a(fmt::format("{}:{}:{}", where.function_name(), where.line(), size));
    return Engine::KeptTexture("ui-art", group, key, size, size, [&] { return PaintNow(size, shade); });
}

// Compares squares to spare a root; a point exactly on the rim counts as inside.
bool InDisc(float x, float y, float cx, float cy, float r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Clamping finds the nearest point of the rectangle shrunk by r, and the point must lie within r
// of it. With the unit square and r 0.4, (0.1, 0.1) clamps to (0.4, 0.4): 0.18 is over 0.16, so it
// is cut off as a corner. (0.5, 0.05) clamps to (0.5, 0.4), 0.35 away, and is inside. Both sides
// must be at least 2r long, since std::clamp needs its low bound not above its high one.
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r)
{
    const float cx = std::clamp(x, x0 + r, x1 - r);
    const float cy = std::clamp(y, y0 + r, y1 - r);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && InDisc(x, y, cx, cy, r);
}

// The slot must outlive the call, hence the static in the callers. An empty result is not
// remembered: the next call runs `make` again.
template <class Make> std::shared_ptr<Engine::Sprite> Once(std::shared_ptr<Engine::Sprite>& slot, Make make)
{
    if (!slot)
        slot = make();
    return slot;
}

} // namespace

std::shared_ptr<Engine::Sprite> Panel()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        auto t = Paint(64, [](float x, float y) {
            return InRoundedRect(x, y, 0, 0, 1, 1, 0.4f) ? Color::white : Color { 1, 1, 1, 0 };
        });
        // The corner radius is 0.4 * 64 = 25.6 texels, so a border of 26 holds the whole curve and
        // leaves 12 plain texels between the borders. Change the radius or the size and the border
        // must follow.
        return Engine::Sprite::Create(t, {}, { 0.5f, 0.5f }, 100.0f, { 26, 26, 26, 26 });
    });
}

std::shared_ptr<Engine::Sprite> Disc()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        // The radius stops 0.02, about 2 texels, short of the texture's side, leaving room for the
        // smoothed edge.
        return Engine::Sprite::Create(Paint(96, [](float x, float y) {
            return InDisc(x, y, 0.5f, 0.5f, 0.48f) ? Color::white : Color { 1, 1, 1, 0 };
        }));
    });
}

std::shared_ptr<Engine::Sprite> Coin()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        return Engine::Sprite::Create(Paint(96, [](float x, float y) {
            if (!InDisc(x, y, 0.5f, 0.5f, 0.48f))
                return Color { 1, 1, 1, 0 };
            // The tests run from the outside in and the first match wins; this one leaves a rim
            // 0.1 wide, about 10 texels.
            if (!InDisc(x, y, 0.5f, 0.5f, 0.38f))
                return Color { 0.93f, 0.62f, 0.08f, 1 }; // rim
            // A raised bar across the face and a highlight at the upper left.
            if (std::abs(x - 0.5f) < 0.07f && std::abs(y - 0.5f) < 0.22f)
                return Color { 0.96f, 0.7f, 0.1f, 1 };
            // Tested after the bar, so the bar covers the highlight where they overlap, from x
            // 0.43 to 0.46.
            if (InDisc(x, y, 0.38f, 0.64f, 0.08f))
                return Color { 1, 0.97f, 0.75f, 1 };
            return Color { 1, 0.84f, 0.2f, 1 };
        }));
    });
}

std::shared_ptr<Engine::Sprite> Hand()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        return Engine::Sprite::Create(Paint(128,
                                          [](float x, float y) {
                                              const Color skin { 1.0f, 0.85f, 0.7f, 1 };
                                              const Color edge { 0.45f, 0.28f, 0.2f, 1 };
                                              // `grow` widens the boxes and their radii alike, so
                                              // the corner centres stay put and the outline keeps
                                              // an even width. At 0.025 of 128 texels it is about
                                              // 3 texels wide. The finger's tip is at (0.48,
                                              // 0.97), the point handed to Create below; move the
                                              // finger and that point must move with it.
                                              auto inside = [](float px, float py, float grow) {
                                                  // A pointing finger above a palm with folded fingers.
                                                  return InRoundedRect(px, py, 0.40f - grow, 0.45f - grow, 0.56f + grow,
                                                             0.97f + grow, 0.08f + grow)
                                                      || InRoundedRect(px, py, 0.22f - grow, 0.05f - grow, 0.80f + grow,
                                                          0.58f + grow, 0.14f + grow);
                                              };
                                              if (inside(x, y, 0.0f))
                                                  return skin;
                                              if (inside(x, y, 0.025f))
                                                  return edge;
                                              return Color { 1, 1, 1, 0 };
                                          }),
            {}, { 0.48f, 0.97f });
    });
}

std::shared_ptr<Engine::Sprite> Star()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        // A five-pointed star: ten corners alternating between the outer and the inner
        // radius, the first pointing up; a point is inside when a ray from it crosses the
        // outline an odd number of times.
        std::array<Vector2, 10> corners;
        for (size_t i = 0; i < corners.size(); ++i) {
            // Corners are 36 degrees apart, starting at 90: corner 0 is (0.5, 0.98), and corner 1,
            // on the inner radius at 126 degrees, is about (0.38, 0.66).
            const float a = 3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / 5.0f;
            const float r = i % 2 == 0 ? 0.48f : 0.2f;
            corners[i] = { 0.5f + r * std::cos(a), 0.5f + r * std::sin(a) };
        }
        return Engine::Sprite::Create(Paint(128, [corners](float x, float y) {
            bool inside = false;
            // `j` trails `i` and starts at the last corner, so the closing edge is tested as well.
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Vector2& p = corners[i];
                const Vector2& q = corners[j];
                // The first test passes only edges with ends on different sides of the height y,
                // so the division cannot meet a level edge, and a corner shared by two edges is
                // not counted twice on the way through.
                if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
                    inside = !inside;
            }
            return inside ? Color::white : Color { 1, 1, 1, 0 };
        }));
    });
}

std::shared_ptr<Engine::Sprite> ButtonFace()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        // In texels of 96: the face is a rounded rectangle raised 12 over its edge, the same
        // shape below it; the light is a band just under the top curve.
        constexpr float kRadius = 28.0f / 96.0f, kDepth = 12.0f / 96.0f;
        auto t = Paint(96, [](float x, float y) {
            if (InRoundedRect(x, y, 0, kDepth, 1, 1, kRadius)) {
                // Light is the part of the face outside a smaller inset shape: about 4 texels at
                // the top and 3 down the sides. The straight bottom gets none, because both shapes
                // start at kDepth.
                const bool light = !InRoundedRect(x, y, 0.035f, kDepth, 0.965f, 0.955f, kRadius - 0.035f);
                return light ? Color::white : Color { 0.9f, 0.9f, 0.9f, 1 };
            }
            // Reached only where the face does not cover, so just the lower strip of this shape
            // shows, as the darker edge.
            if (InRoundedRect(x, y, 0, 0, 1, 1 - kDepth, kRadius))
                return Color { 0.55f, 0.55f, 0.55f, 1 };
            return Color { 1, 1, 1, 0 };
        });
        // The borders must clear the curves: 28 texels of radius fit in 30 and 32, and the raised
        // bottom needs 12 + 28 = 40, which fits in 42.
        return Engine::Sprite::Create(t, {}, { 0.5f, 0.5f }, 100.0f, { 30, 42, 30, 32 });
    });
}

std::shared_ptr<Engine::Sprite> AdMark()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        return Engine::Sprite::Create(Paint(96, [](float x, float y) {
            const bool frame = InRoundedRect(x, y, 0.06f, 0.18f, 0.94f, 0.82f, 0.12f);
            const bool inner = InRoundedRect(x, y, 0.14f, 0.26f, 0.86f, 0.74f, 0.06f);
            // The play triangle in the middle of the frame.
            const float px = x - 0.4f, py = y - 0.5f;
            // The half height shrinks evenly from 0.17 at the left side to 0 at the tip: at px
            // 0.13, halfway, it is 0.085.
            const bool play = px >= 0 && px <= 0.26f && std::abs(py) <= 0.17f * (1 - px / 0.26f);
            if (play || (frame && !inner))
                return Color::white;
            return Color { 1, 1, 1, 0 };
        }));
    });
}

std::shared_ptr<Engine::Sprite> Wedge()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        return Engine::Sprite::Create(Paint(256, [](float x, float y) {
            const float dx = x - 0.5f, dy = y - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Within 30 degrees of straight up, a hair short of the edges so neighbours meet
            // without a seam of double coverage.
            const float angle = std::atan2(std::abs(dx), dy) * 180.0f / 3.14159265f;
            // The angle is measured from straight up and mirrored by the absolute value, so the
            // slice spans 60.4 degrees; six of them set 60 degrees apart overlap by 0.4.
            return r <= 0.5f && angle <= 30.2f ? Color::white : Color { 1, 1, 1, 0 };
        }));
    });
}

std::shared_ptr<Engine::Sprite> Ring()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        return Engine::Sprite::Create(Paint(320, [](float x, float y) {
            const float dx = x - 0.5f, dy = y - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            // Twelve studs on the ring's middle line, white over the tinted band.
            const float step = 2.0f * 3.14159265f / 12.0f;
            // Rounding to the nearest multiple of 30 degrees means one stud is tested rather than
            // twelve: a point at 50 degrees is checked against the stud at 60.
            const float nearest = std::round(a / step) * step;
            // 0.468 is halfway between the band's radii 0.436 and 0.5; it must change with them.
            const float sx = 0.5f + 0.468f * std::cos(nearest), sy = 0.5f + 0.468f * std::sin(nearest);
            if (InDisc(x, y, sx, sy, 0.014f))
                return Color::white;
            // The band darkens along both rims, about 3 texels each, around a lighter middle.
            if (r <= 0.5f && r >= 0.436f)
                return r >= 0.49f || r <= 0.444f ? Color { 0.7f, 0.7f, 0.7f, 1 } : Color { 0.93f, 0.93f, 0.93f, 1 };
            return Color { 1, 1, 1, 0 };
        }));
    });
}

std::shared_ptr<Engine::Sprite> BigDisc()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        return Engine::Sprite::Create(Paint(256, [](float x, float y) {
            // Reaches closer to the side than the small disc: 0.003 of 256 leaves under one texel.
            return InDisc(x, y, 0.5f, 0.5f, 0.497f) ? Color::white : Color { 1, 1, 1, 0 };
        }));
    });
}

std::shared_ptr<Engine::Sprite> Rays()
{
    static std::shared_ptr<Engine::Sprite> sprite;
    return Once(sprite, [] {
        return Engine::Sprite::Create(Paint(256, [](float x, float y) {
            const float dx = x - 0.5f, dy = y - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            // The cosine peaks 16 times round the circle, one ray every 22.5 degrees. The
            // threshold 0.2 makes a ray about 9.8 degrees wide; raising it thins the rays.
            const bool ray = std::cos(16.0f * a) > 0.2f;
            // Fading out towards the edge.
            const float fade = std::clamp(1.0f - r / 0.5f, 0.0f, 1.0f);
            return ray && r <= 0.5f ? Color { 1, 1, 1, fade } : Color { 1, 1, 1, 0 };
        }));
    });
}

} // namespace Content::UIArt
