/*
 * Turns a character's look into a square portrait, layering flat shapes from back to front, and
 * keeps the finished pixels in a disk cache. PaintSkinPicture sets the order: background, pieces
 * behind the body, body and head, face, fringe, then the costume on top. The helpers draw through
 * Painter, which scales their coordinates to the canvas. Outline width and clip are state on that
 * one canvas and outlast a call, so a helper sets its own rim first and lifts its clip when done.
 * CachedSkinPicture wraps the painting and repaints only when no usable entry is found.
 */
#include "content/roles/SkinPictures.h"

#include "content/roles/PortraitCanvas.h"
#include "platform/engine/DiskCache.h"
#include "skin_painter_fingerprint.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

// Painted on a 256-unit square (scaled to the requested size); the head is centred at
// (128, 112) with radii (70, 64), the eyes at y = 118, the shoulders fill the bottom.

namespace Content {
using Engine::Color;
using glm::vec2;

namespace {
const Color kWhite { 1, 1, 1 };
const Color kInk { 0.13f, 0.1f, 0.16f };
const Color kRed { 0.9f, 0.14f, 0.18f };
const Color kGold { 1.0f, 0.78f, 0.16f };
const Color kYellow { 1.0f, 0.86f, 0.12f };

// A canvas in 256-unit coordinates.
class Painter {
public:
    // Keeps a reference to the canvas, so the canvas must outlive the painter. The scale is
    // picture size / 256: a 512-pixel picture gives 2, and a radius of 10 becomes 20 pixels.
    Painter(PortraitCanvas& canvas, float scale)
        : c_(canvas)
        , s_(scale)
    {
    }
    // The width stays in force for the shapes that follow until the next call; 0 turns the outline
    // off.
    void Rim(float px) { c_.outline = px * s_; }
    void Circle(vec2 p, float r, const Color& col) { c_.Circle(p * s_, r * s_, col); }
    void Ellipse(vec2 p, vec2 r, const Color& col, float deg = 0) { c_.Ellipse(p * s_, r * s_, col, deg); }
    void Box(vec2 p, vec2 h, float round, const Color& col, float deg = 0)
    {
        c_.Box(p * s_, h * s_, round * s_, col, deg);
    }
    void Line(vec2 a, vec2 b, float w, const Color& col) { c_.Line(a * s_, b * s_, w * s_, col); }
    void Arc(vec2 p, float r, float w, float from, float to, const Color& col)
    {
        c_.Arc(p * s_, r * s_, w * s_, from, to, col);
    }
    void Star(vec2 p, float outer, float inner, const Color& col, float deg = 0)
    {
        c_.Star(p * s_, outer * s_, inner * s_, 5, col, deg);
    }
    // Takes the points by value because they are scaled in place.
    void Polygon(std::vector<vec2> pts, const Color& col)
    {
        for (auto& p : pts)
            p *= s_;
        c_.Polygon(pts, col);
    }
    // The clip test runs later, on canvas pixels, so the ellipse is scaled inside it. The local
    // copy of the scale lets the lambda hold plain values instead of a pointer to this painter.
    void ClipToEllipse(vec2 p, vec2 r)
    {
        const float s = s_;
        c_.SetClip([=](vec2 q) { return EllipseDistance(q, p * s, r * s); });
    }
    // y grows downwards, so the value is negative above the line. At scale 2, ClipAbove(84) cuts
    // at pixel row 168.
    void ClipAbove(float y)
    {
        const float s = s_;
        c_.SetClip([=](vec2 q) { return q.y - y * s; });
    }
    void NoClip() { c_.SetClip({}); }

private:
    PortraitCanvas& c_;
    float s_;
};

// Shared by Head and HairFront, so the fringe stays cut to the head's shape if the head is moved
// or resized.
const vec2 kHead { 128, 112 };
const vec2 kHeadRadii { 70, 64 };

// The eyes mirror around x = 128, at 102 and 154, but the highlights shift 3 units right in both,
// so the light seems to come from one side.
void Eyes(Painter& p, float y = 118)
{
    p.Rim(0);
    for (float side : { -1.0f, 1.0f }) {
        p.Ellipse({ 128 + 26 * side, y }, { 8, 11 }, kInk);
        p.Circle({ 131 + 26 * side, y - 4 }, 3, kWhite);
    }
}

// Pass false for `mouth` when a beard covers it or when it is drawn later, over a moustache.
// Cheeks and mouth have no outline because Eyes leaves the rim at 0.
void Face(Painter& p, bool mouth = true)
{
    Eyes(p);
    for (float side : { -1.0f, 1.0f })
        p.Ellipse({ 128 + 45 * side, 140 }, { 11, 7 }, Color { 1.0f, 0.5f, 0.58f, 0.75f });
    if (mouth)
        p.Arc({ 128, 134 }, 13, 4.5f, 30, 150, Color { 0.6f, 0.16f, 0.2f });
}

void Moustache(Painter& p, const Color& col)
{
    p.Rim(2);
    p.Ellipse({ 116, 136 }, { 13, 6 }, col, 15);
    p.Ellipse({ 140, 136 }, { 13, 6 }, col, -15);
}

void Neckerchief(Painter& p, const Color& col)
{
    p.Rim(2.5f);
    p.Polygon({ { 102, 194 }, { 154, 194 }, { 128, 232 } }, col);
    p.Circle({ 128, 196 }, 9, col);
}

// Must come before Head. The circle is larger than the head and centred 8 units higher, so hair
// shows from y = 29 while the head starts at y = 48.
void HairBack(Painter& p, const Color& col)
{
    p.Rim(3);
    p.Circle({ 128, 104 }, 75, col);
}

// The fringe is a wide ellipse with four circles scalloping its lower edge. They reach down to y =
// 100, just short of the eyes, whose tops are at y = 107.
void HairFront(Painter& p, const Color& col)
{
    p.Rim(0);
    p.ClipToEllipse(kHead, kHeadRadii + vec2(3.5f)); // over the head's rim too
    p.Ellipse({ 128, 62 }, { 76, 34 }, col);
    for (float x : { 80.0f, 108.0f, 136.0f, 164.0f })
        p.Circle({ x, 86 }, 14, col);
    p.NoClip();
}

// The centre lies below the picture's edge, so only the top of the ellipse shows, from y = 194.
// Pirate and Cowboy clip to these same numbers; change them together.
void Shoulders(Painter& p, const Color& col)
{
    p.Rim(3);
    p.Ellipse({ 128, 266 }, { 100, 72 }, col);
}

void Head(Painter& p, const Color& skin)
{
    p.Rim(3);
    // The neck goes first so that the head covers its upper end.
    p.Box({ 128, 184 }, { 17, 16 }, 4, skin);
    p.Ellipse(kHead, kHeadRadii, skin);
}

// ---- costumes -------------------------------------------------------------------------

void Sporty(Painter& p)
{
    p.Rim(2.5f);
    p.Box({ 128, 78 }, { 74, 9 }, 6, kWhite, -4);
    p.Rim(0);
    p.Line({ 98, 204 }, { 128, 232 }, 8, kWhite);
    p.Line({ 158, 204 }, { 128, 232 }, 8, kWhite);
    p.Line({ 128, 232 }, { 128, 256 }, 5, kWhite);
    p.Line({ 46, 236 }, { 34, 256 }, 7, kWhite);
    p.Line({ 210, 236 }, { 222, 256 }, 7, kWhite);
}

void Pirate(Painter& p)
{
    p.Rim(0);
    // The shoulder ellipse again: the tilted sash is wider than the body and would otherwise spill
    // onto the background.
    p.ClipToEllipse({ 128, 266 }, { 100, 72 });
    p.Box({ 128, 250 }, { 120, 12 }, 6, kRed, -12);
    p.NoClip();
    p.Rim(2.5f);
    // Centred on the eye at x = 154 and large enough to cover it whole, so Face has to be painted
    // before.
    p.Circle({ 154, 118 }, 14, kInk);
    p.Rim(0);
    p.Line({ 96, 72 }, { 206, 128 }, 5, kInk);
    // A bicorne worn crosswise: a gold-rimmed half-moon over the hair.
    p.Rim(3);
    p.ClipAbove(84);
    p.Ellipse({ 128, 84 }, { 110, 70 }, kGold);
    p.Rim(0);
    // 7 units smaller both ways than the gold ellipse beneath, which leaves the gold edge.
    p.Ellipse({ 128, 84 }, { 103, 63 }, Color { 0.15f, 0.13f, 0.16f });
    p.NoClip();
    p.Line({ 112, 38 }, { 144, 58 }, 5, kWhite);
    p.Line({ 144, 38 }, { 112, 58 }, 5, kWhite);
    p.Circle({ 128, 46 }, 10, kWhite);
    p.Circle({ 124, 45 }, 2.4f, kInk);
    p.Circle({ 132, 45 }, 2.4f, kInk);
}

void Chef(Painter& p)
{
    p.Rim(3);
    p.Circle({ 90, 24 }, 26, kWhite);
    p.Circle({ 166, 24 }, 26, kWhite);
    p.Circle({ 128, 14 }, 30, kWhite);
    // Painted after the three puffs to hide their lower halves.
    p.Box({ 128, 46 }, { 54, 30 }, 8, kWhite);
    p.Box({ 128, 72 }, { 62, 10 }, 5, Color { 0.93f, 0.93f, 0.95f });
    Neckerchief(p, kRed);
    p.Rim(0);
    for (float y : { 236.0f, 252.0f })
        for (float x : { 108.0f, 148.0f })
            p.Circle({ x, y }, 4, Color { 0.25f, 0.25f, 0.3f });
    Moustache(p, { 0.4f, 0.24f, 0.12f });
}

void Ninja(Painter& p)
{
    p.Rim(2.5f);
    p.Box({ 128, 118 }, { 60, 20 }, 16, Color { 1.0f, 0.84f, 0.7f });
    p.Rim(0);
    for (float side : { -1.0f, 1.0f }) {
        p.Ellipse({ 128 + 26 * side, 119 }, { 13, 10 }, kWhite);
        p.Ellipse({ 128 + 26 * side, 119 }, { 7, 9 }, kInk);
        p.Circle({ 131 + 26 * side, 115 }, 2.5f, kWhite);
        p.Line({ 112 + 26 * side - 4 * side, 100 }, { 142 + 26 * side - 16 * side, 104 - 4 * side }, 4, kInk);
    }
    p.Rim(2.5f);
    // The ribbon ends start at x = 190, under the headband painted last, which reaches x = 200 and
    // hides where they begin.
    p.Polygon({ { 190, 84 }, { 244, 62 }, { 238, 80 } }, kRed);
    p.Polygon({ { 190, 90 }, { 246, 98 }, { 236, 110 } }, kRed);
    p.Box({ 128, 86 }, { 72, 9 }, 5, kRed);
}

void Cowboy(Painter& p)
{
    p.Rim(0);
    p.ClipToEllipse({ 128, 266 }, { 100, 72 });
    // A checkerboard: one step in x or y raises (x + y) / 16 by one, so painted squares alternate.
    // At y = 190, x = 24 gives 13 and is skipped, x = 40 gives 14 and is painted. The +8 turns a
    // corner into the centre that Box takes.
    for (int y = 190; y < 256; y += 16)
        for (int x = 24; x < 240; x += 16)
            if (((x + y) / 16) % 2 == 0)
                p.Box({ static_cast<float>(x) + 8, static_cast<float>(y) + 8 }, { 8, 8 }, 0,
                    Color { 0.86f, 0.42f, 0.1f });
    p.NoClip();
    Neckerchief(p, kYellow);
    const Color hat { 0.58f, 0.35f, 0.16f };
    p.Rim(3);
    p.Box({ 128, 40 }, { 50, 32 }, 16, hat);
    p.Ellipse({ 128, 72 }, { 120, 20 }, hat, 0);
    p.Rim(0);
    p.Box({ 128, 62 }, { 51, 7 }, 3, Color { 0.3f, 0.16f, 0.08f });
}

void SpaceStars(Painter& p)
{
    p.Rim(0);
    const vec2 stars[] = { { 24, 30 }, { 222, 40 }, { 40, 150 }, { 230, 170 }, { 204, 16 }, { 18, 96 }, { 240, 110 } };
    // Odd stars are smaller, and each is turned 10 degrees further than the one before.
    for (size_t i = 0; i < std::size(stars); ++i)
        p.Star(stars[i], i % 2 ? 7.0f : 10.0f, i % 2 ? 3.0f : 4.0f, kWhite, 10.0f * static_cast<float>(i));
}

void Astronaut(Painter& p)
{
    const Color orange { 1.0f, 0.5f, 0.1f };
    p.Rim(0);
    p.Box({ 128, 236 }, { 24, 14 }, 4, orange);
    p.Line({ 40, 230 }, { 30, 256 }, 9, orange);
    p.Line({ 216, 230 }, { 226, 256 }, 9, orange);
    p.Rim(3);
    p.Box({ 128, 204 }, { 64, 12 }, 6, orange);
    // The helmet stands in for the head, which is not painted for this costume. It also covers the
    // hair: that reaches 12 + 75 = 87 units from the helmet's centre, within the radius of 92.
    p.Circle({ 128, 116 }, 92, Color { 0.97f, 0.97f, 0.99f });
    p.Ellipse({ 128, 120 }, { 70, 58 }, Color { 0.12f, 0.2f, 0.52f });
    p.Rim(0);
    p.Ellipse({ 128, 132 }, { 60, 40 }, Color { 0.18f, 0.3f, 0.66f });
    p.Ellipse({ 160, 92 }, { 16, 8 }, Color { 0.8f, 0.9f, 1.0f, 0.9f }, -30);
    p.Circle({ 138, 82 }, 5, Color { 0.8f, 0.9f, 1.0f, 0.9f });
}

void Knight(Painter& p)
{
    const Color steel { 0.66f, 0.7f, 0.8f };
    p.Rim(3);
    p.Box({ 128, 252 }, { 48, 40 }, 6, Color { 0.18f, 0.34f, 0.86f });
    p.Rim(0);
    p.Box({ 128, 246 }, { 6, 26 }, 2, kYellow);
    p.Box({ 128, 238 }, { 20, 6 }, 2, kYellow);
    p.Rim(3);
    p.Ellipse({ 64, 132 }, { 20, 42 }, steel);
    p.Ellipse({ 192, 132 }, { 20, 42 }, steel);
    // The dome is cut flat at y = 104; the gold band painted later spans y = 93 to 107 and hides
    // the cut.
    p.ClipAbove(104);
    p.Ellipse({ 128, 100 }, { 80, 66 }, steel);
    p.NoClip();
    p.Rim(0);
    p.Box({ 128, 66 }, { 5, 32 }, 2, kGold);
    p.Rim(2.5f);
    p.Box({ 128, 100 }, { 76, 7 }, 4, kGold);
    p.Box({ 128, 116 }, { 5, 16 }, 3, steel);
}

// Painted before the body, so the helmet later covers the plume's lower end.
void KnightPlume(Painter& p)
{
    p.Rim(3);
    p.Ellipse({ 140, 26 }, { 22, 44 }, kRed, 25);
}

void Wizard(Painter& p)
{
    const Color hat { 0.46f, 0.22f, 0.78f };
    const Color beard { 0.97f, 0.97f, 0.99f };
    p.Rim(3);
    p.Polygon({ { 128, 236 }, { 76, 160 }, { 180, 160 } }, beard);
    p.Ellipse({ 128, 158 }, { 58, 40 }, beard);
    Moustache(p, beard);
    p.Rim(3);
    // The last three points form the bent tip, which makes the outline concave.
    p.Polygon({ { 52, 76 }, { 204, 76 }, { 150, 14 }, { 186, 2 }, { 140, 4 } }, hat);
    p.Ellipse({ 128, 78 }, { 98, 14 }, hat);
    p.Rim(0);
    p.Star({ 118, 48 }, 14, 6, kYellow, 8);
    p.Star({ 152, 26 }, 8, 3.5f, kYellow, -12);
}

void Robot(Painter& p)
{
    const Color metal { 0.48f, 0.52f, 0.58f };
    const Color cyan { 0.2f, 1.0f, 1.0f };
    p.Rim(2.5f);
    // Antenna and ears come before the head box, which hides their inner ends.
    p.Line({ 128, 54 }, { 128, 22 }, 6, metal);
    p.Circle({ 128, 18 }, 11, Color { 1.0f, 0.22f, 0.22f });
    p.Circle({ 56, 112 }, 12, metal);
    p.Circle({ 200, 112 }, 12, metal);
    p.Box({ 128, 112 }, { 70, 60 }, 14, Color { 0.82f, 0.85f, 0.9f });
    p.Rim(0);
    for (float side : { -1.0f, 1.0f }) {
        // The larger translucent box under the solid one reads as a glow.
        p.Box({ 128 + 28 * side, 108 }, { 20, 15 }, 5, Color { 0.2f, 1.0f, 1.0f, 0.3f });
        p.Box({ 128 + 28 * side, 108 }, { 14, 10 }, 3, cyan);
    }
    p.Box({ 128, 148 }, { 32, 9 }, 3, Color { 0.22f, 0.25f, 0.3f });
    for (int i = -1; i <= 1; ++i)
        p.Box({ 128 + 18.0f * static_cast<float>(i), 148 }, { 4, 4 }, 1, cyan);
    p.Circle({ 128, 238 }, 13, cyan);
}

void Superhero(Painter& p)
{
    p.Rim(3);
    p.Star({ 128, 240 }, 24, 11, kYellow);
    p.Rim(0);
}

// Larger than the shoulders and painted before them, so a red border shows: 20 units at each side
// and 10 at the top.
void SuperheroCape(Painter& p)
{
    p.Rim(3);
    p.Ellipse({ 128, 262 }, { 120, 78 }, kRed);
}

void SuperheroCurl(Painter& p)
{
    p.Rim(0);
    p.Arc({ 136, 68 }, 10, 5, -200, 60, Color { 0.1f, 0.08f, 0.1f });
}

void King(Painter& p)
{
    p.Rim(3);
    p.Ellipse({ 128, 206 }, { 72, 18 }, kWhite);
    p.Rim(0);
    for (float x : { 92.0f, 128.0f, 164.0f })
        p.Ellipse({ x, 207 }, { 3, 5 }, kInk);
    Moustache(p, { 0.42f, 0.26f, 0.14f });
    p.Rim(3);
    p.Polygon({ { 66, 72 }, { 66, 30 }, { 90, 52 }, { 108, 20 }, { 128, 46 }, { 148, 20 }, { 166, 52 }, { 190, 30 },
                  { 190, 72 } },
        kGold);
    p.Rim(0);
    // These are the crown's four outer points from the polygon above; move both together.
    for (vec2 tip : { vec2 { 66, 30 }, vec2 { 108, 20 }, vec2 { 148, 20 }, vec2 { 190, 30 } })
        p.Circle(tip, 6, Color { 1.0f, 0.92f, 0.6f });
    p.Circle({ 128, 58 }, 9, Color { 1.0f, 0.18f, 0.3f });
    p.Circle({ 96, 62 }, 5, Color { 0.3f, 0.6f, 1.0f });
    p.Circle({ 160, 62 }, 5, Color { 0.3f, 0.6f, 1.0f });
}
} // namespace

std::shared_ptr<Engine::Texture2D> PaintSkinPicture(const RoleLook& look, int size)
{
    // Zero, negative and tiny sizes become 16, so the texture and the scale stay valid.
    size = std::max(size, 16);
    auto tex = std::make_shared<Engine::Texture2D>(size, size);
    const auto slash = look.modelPath.find_last_of('/');
    // "a/b/Knight" gives "Knight"; a path without a slash is used whole.
    tex->name = slash == std::string::npos ? look.modelPath : look.modelPath.substr(slash + 1);
    PortraitCanvas canvas(*tex);
    Painter p(canvas, static_cast<float>(size) / 256.0f);
    const BodyLook& b = look.body;
    canvas.Background(Color::Lerp(look.background, kWhite, 0.5f), look.background, 12);

    // Only pieces that belong behind the body go here; the second switch paints what lies over it.
    switch (look.costume) {
    case Costume::Astronaut:
        SpaceStars(p);
        break;
    case Costume::Knight:
        KnightPlume(p);
        break;
    case Costume::Superhero:
        SuperheroCape(p);
        break;
    default:
        break;
    }
    if (look.costume == Costume::Robot) {
        p.Rim(3);
        p.Box({ 128, 252 }, { 98, 50 }, 18, b.body);
    } else {
        Shoulders(p, b.body);
    }
    if (b.hasHair)
        HairBack(p, b.hairColor);
    // Robot and Astronaut bring their own heads.
    if (look.costume != Costume::Robot && look.costume != Costume::Astronaut)
        Head(p, b.skin);
    // Chef and King get their mouth at the end, because their moustache would cover this one. The
    // wizard's face is painted with his costume.
    if (b.face && look.costume != Costume::Wizard)
        Face(p, look.costume != Costume::Chef && look.costume != Costume::King);
    if (b.hasHair)
        HairFront(p, b.hairColor);

    switch (look.costume) {
    case Costume::None:
        break;
    case Costume::Sporty:
        Sporty(p);
        break;
    case Costume::Pirate:
        Pirate(p);
        break;
    case Costume::Chef:
        Chef(p);
        break;
    case Costume::Ninja:
        Ninja(p);
        break;
    case Costume::Cowboy:
        Cowboy(p);
        break;
    case Costume::Astronaut:
        Astronaut(p);
        break;
    case Costume::Knight:
        Knight(p);
        break;
    case Costume::Wizard:
        // After the fringe and whatever `b.face` says; no mouth, since the beard would hide it.
        Face(p, false);
        Wizard(p);
        break;
    case Costume::Robot:
        Robot(p);
        break;
    case Costume::Superhero:
        Superhero(p);
        SuperheroCurl(p);
        break;
    case Costume::King:
        King(p);
        break;
    }
    if (look.costume == Costume::Chef || look.costume == Costume::King) {
        p.Rim(0);
        // Lower and smaller than Face's mouth: it reaches y = 150, below the moustache.
        p.Arc({ 128, 140 }, 10, 4, 30, 150, Color { 0.6f, 0.16f, 0.2f });
    }
    // Comes after the last shape, so the finished pixels are what gets marked as changed.
    tex->MarkDirty();
    return tex;
}

std::shared_ptr<Engine::Texture2D> CachedSkinPicture(const RoleLook& look, int size)
{
    // The same clamp as in PaintSkinPicture, done before the key and the byte count are worked
    // out; sizes 10 and 16 therefore share one entry.
    size = std::max(size, 16);
    // The group: the painting code; the key: what picks this picture's look.
    static const uint64_t group = Engine::Fnv1a(std::string_view(QB_SKIN_PAINTER_FINGERPRINT));
    const Engine::Color& bg = look.background;
    // The bars keep neighbouring fields apart. Changing the fields or their order changes the
    // keys, so entries stored earlier are no longer found.
    const uint64_t key = Engine::Fnv1a(fmt::format("{}|{}|{}|{}|{} {} {} {}", look.modelPath, look.title,
        static_cast<int>(look.costume), size, bg.r, bg.g, bg.b, bg.a));
    // Four bytes a pixel: 256 x 256 gives 262144. An entry of another length counts as a miss and
    // is painted anew, so the buffer moved in below fits the texture.
    const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(size) * 4;
    if (auto kept = Engine::DiskCache::Read("skins", group, key); kept && kept->size() == bytes) {
        auto tex = std::make_shared<Engine::Texture2D>(size, size);
        const auto slash = look.modelPath.find_last_of('/');
        tex->name = slash == std::string::npos ? look.modelPath : look.modelPath.substr(slash + 1);
        tex->pixels() = std::move(*kept);
        tex->MarkDirty();
        return tex;
    }
    auto tex = PaintSkinPicture(look, size);
    Engine::DiskCache::Write("skins", group, key, tex->pixels());
    return tex;
}

} // namespace Content
