/*
 * Draws the screens' icons from formulas instead of image files. Each public function keeps a
 * static slot and passes it to Once with a maker, so the first call creates the sprite and later
 * calls return the same one. The maker calls Paint with a shade, a function from a position in the
 * unit square to a colour, mostly built from Dist and Segment tests. Paint asks KeptTexture for
 * the texture and supplies PaintNow as the way to paint it.
 */
#include "content/scenes/ScreenArt.h"

#include "platform/engine/DiskCache.h"
#include "platform/graphics/KeptTexture.h"
#include "screen_art_fingerprint.h"

#include <fmt/format.h>

#include <source_location>

#include "platform/graphics/Material.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Content::ScreenArt {
using Engine::Color;

namespace {

constexpr float kPi = 3.14159265f;
// Only the zero alpha counts: PaintNow weights colours by alpha, so this white never tints an
// edge.
const Color kClear { 1, 1, 1, 0 };

// size x size texels from a shade at texel centres (0..1 from the bottom-left), 4 x 4 samples.
std::shared_ptr<Engine::Texture2D> PaintNow(int size, const std::function<Color(float x, float y)>& shade)
{
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    const auto n = static_cast<float>(size);
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx) {
            Color sum { 0, 0, 0, 0 };
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // The four samples per axis sit at 0.125, 0.375, 0.625 and 0.875 of a texel;
                    // at size 96 the first is at 0.125 / 96, about 0.0013.
                    const Color c = shade((static_cast<float>(tx) + (static_cast<float>(sx) + 0.5f) / 4) / n,
                        (static_cast<float>(ty) + (static_cast<float>(sy) + 0.5f) / 4) / n);
                    // Weighting by alpha keeps clear samples out of the colour: with 8 green and 8
                    // clear samples the texel stays pure green at alpha 0.5.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            Color out { 0, 0, 0, sum.a / 16 };
            // A texel with no coverage stays at zero, which avoids dividing by a zero alpha.
            if (sum.a > 0)
                out = { sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16 };
            texture->SetPixel(tx, size - 1 - ty, out); // rows run from the top
        }
    texture->MarkDirty();
    return texture;
}

// The picture painted by the call at `where`, kept in the data folder between runs: the
// call's place names the picture (each is made once, from constants), the fingerprint
// of this file's code the set.
std::shared_ptr<Engine::Sprite> Paint(int size, const std::function<Color(float x, float y)>& shade,
    std::source_location where = std::source_location::current())
{
    static const uint64_t group = Engine::Fnv1a(std::string_view(QB_SCREEN_ART_FINGERPRINT));
    // The default argument takes the line of the Paint call itself, so a helper wrapped around
    // Paint would give its icons one shared line. Two calls on one line of the same function with
    // equal sizes would also share a key.
    const uint64_t key = Engine::Fnv1a(fmt::format("{}:{}:{}", where.function_name(), where.line(), size));
    return Engine::Sprite::Create(
        Engine::KeptTexture("screen-art", group, key, size, size, [&] { return PaintNow(size, shade); }));
}

float Dist(float x, float y, float cx, float cy)
{
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
}

// Distance from (x, y) to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by)
{
    const float vx = bx - ax, vy = by - ay;
    // t is the nearest point's share of the way from a to b. Clamping it to 0..1 gives strokes
    // round ends; a and b must differ, or the division is by zero.
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return Dist(x, y, ax + t * vx, ay + t * vy);
}

// Two strokes meet at the low corner (0.42, 0.28). The width is a distance from the centre line,
// so 0.09 draws a stroke 0.18 thick.
bool TickAt(float x, float y, float width)
{
    return Segment(x, y, 0.2f, 0.5f, 0.42f, 0.28f) < width || Segment(x, y, 0.42f, 0.28f, 0.8f, 0.72f) < width;
}

// The slot is filled without a lock, so calls belong on one thread. A null result is not
// remembered: the next call runs make again.
template <class Make> std::shared_ptr<Engine::Sprite> Once(std::shared_ptr<Engine::Sprite>& slot, Make make)
{
    if (!slot)
        slot = make();
    return slot;
}

} // namespace

std::shared_ptr<Engine::Sprite> Gear()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            const float r = Dist(x, y, 0.5f, 0.5f);
            const float a = std::atan2(y - 0.5f, x - 0.5f);
            // cos(8a) peaks eight times a turn, giving eight teeth out to 0.47 with gaps cut back
            // to 0.37.
            const float teeth = std::cos(8 * a) > 0.2f ? 0.47f : 0.37f;
            return r <= teeth && r >= 0.16f ? Color::white : kClear;
        });
    });
}

std::shared_ptr<Engine::Sprite> Tick()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(
        s, [] { return Paint(96, [](float x, float y) { return TickAt(x, y, 0.09f) ? Color::white : kClear; }); });
}

std::shared_ptr<Engine::Sprite> Cross()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            const bool on = Segment(x, y, 0.22f, 0.22f, 0.78f, 0.78f) < 0.09f
                || Segment(x, y, 0.22f, 0.78f, 0.78f, 0.22f) < 0.09f;
            return on ? Color::white : kClear;
        });
    });
}

// The half height shrinks from 0.57 * 0.55, about 0.31, at the left edge to zero at the tip, x =
// 0.82.
std::shared_ptr<Engine::Sprite> Play()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            // A triangle pointing right.
            const bool on = x >= 0.25f && x <= 0.82f && std::abs(y - 0.5f) <= (0.82f - x) * 0.55f;
            return on ? Color::white : kClear;
        });
    });
}

std::shared_ptr<Engine::Sprite> Replay()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            const float r = Dist(x, y, 0.5f, 0.5f);
            // Angles run counter-clockwise from the right, so the gap from 0.2 to 1.4 radians,
            // roughly 11 to 80 degrees, lies in the upper right.
            float a = std::atan2(y - 0.5f, x - 0.5f);
            // An open ring from the top round to the right, with an arrow head at its start.
            const bool ring = r >= 0.26f && r <= 0.38f && !(a > 0.2f && a < 1.4f);
            // The slanted limit keeps the part of the box below a line rising from its lower left
            // corner, which forms the arrow head.
            const bool head = x >= 0.56f && x <= 0.86f && y <= 0.92f && y >= 0.62f && (y - 0.62f) <= (x - 0.56f) * 1.1f;
            return ring || head ? Color::white : kClear;
        });
    });
}

// The tip is at y = 0.12, and the half width grows to 0.39 at the top edge, y = 0.9.
std::shared_ptr<Engine::Sprite> Pointer()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            // A triangle pointing down.
            const bool on = y >= 0.12f && y <= 0.9f && std::abs(x - 0.5f) <= (y - 0.12f) * 0.5f;
            return on ? Color::white : kClear;
        });
    });
}

std::shared_ptr<Engine::Sprite> StepDone()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            if (Dist(x, y, 0.5f, 0.5f) > 0.48f)
                return kClear;
            return TickAt(x, y, 0.07f) ? Color::white : Color { 0.26f, 0.72f, 0.42f, 1 };
        });
    });
}

std::shared_ptr<Engine::Sprite> StepNow()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            const float r = Dist(x, y, 0.5f, 0.5f);
            if (r > 0.48f)
                return kClear;
            // The tests run from the outside in, so their order matters: white rim beyond 0.36,
            // then gold, then a white centre within 0.16.
            if (r > 0.36f)
                return Color { 1, 1, 1, 1 };
            return r > 0.16f ? Color { 1, 0.78f, 0.2f, 1 } : Color { 1, 1, 1, 1 };
        });
    });
}

std::shared_ptr<Engine::Sprite> StepNext()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            const float r = Dist(x, y, 0.5f, 0.5f);
            if (r > 0.48f)
                return kClear;
            return r > 0.36f ? Color { 1, 1, 1, 0.9f } : Color { 0.62f, 0.65f, 0.74f, 1 };
        });
    });
}

std::shared_ptr<Engine::Sprite> WheelIcon()
{
    static std::shared_ptr<Engine::Sprite> s;
    return Once(s, [] {
        return Paint(96, [](float x, float y) {
            const float r = Dist(x, y, 0.5f, 0.5f);
            if (r > 0.48f)
                return kClear;
            // Rim and hub are settled before the sectors, so they cover the wedge colours.
            if (r > 0.4f || r < 0.08f)
                return Color { 1, 0.78f, 0.2f, 1 };
            // Adding pi moves atan2's range to 0..2 pi; otherwise the cast, which rounds towards
            // zero, would merge the two sectors around angle 0.
            const float a = std::atan2(y - 0.5f, x - 0.5f) + kPi;
            // Sectors are 60 degrees wide and alternate: a = 2.5 gives 2.39, sector 2, remainder
            // 0, hence blue. A value of 6 at the seam also gives 0, matching sector 0.
            const int sector = static_cast<int>(a / (kPi / 3)) % 2;
            return sector ? Color { 0.9f, 0.33f, 0.3f, 1 } : Color { 0.25f, 0.55f, 0.95f, 1 };
        });
    });
}

} // namespace Content::ScreenArt
