// Painting a world label's text into its texture, and its quad.
#include "platform/ui/WorldLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/detail/GlyphQuads.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// At 36 points this gives an em of 3.6 world units.
constexpr float kUnitsPerPoint = 0.1f;
// Clear pixels left on each side of the painted area, so that filtering at the quad's edge fades
// out instead of cutting a glyph.
constexpr int kPadding = 1;

// Paints a coverage picture from the atlas over dst in one colour ("over" blending).
void Paint(Texture2D& dst, const Texture2D& page, const AtlasGlyph& a, int dx, int dy, const Color& c)
{
    auto& out = dst.pixels();
    const auto& in = page.pixels();
    for (int row = 0; row < a.height; ++row) {
        // Rows and columns that fall outside dst are skipped one by one, so a picture may hang
        // over an edge without writing out of bounds.
        const int ty = dy + row;
        if (ty < 0 || ty >= dst.height())
            continue;
        for (int col = 0; col < a.width; ++col) {
            const int tx = dx + col;
            if (tx < 0 || tx >= dst.width())
                continue;
            // Atlas pages hold four bytes per pixel, and only the fourth is read as coverage; the
            // colour comes entirely from c.
            const float coverage
                = in[(static_cast<size_t>(a.y + row) * GlyphAtlas::kPageSize + static_cast<size_t>(a.x + col)) * 4 + 3]
                / 255.0f;
            const float sa = coverage * c.a;
            if (sa <= 0.0f)
                continue;
            uint8_t* d = out.data() + (static_cast<size_t>(ty) * dst.width() + static_cast<size_t>(tx)) * 4;
            const float da = d[3] / 255.0f;
            // The texture stores colour not multiplied by alpha, so the blended sum is divided by
            // the resulting alpha. Over a clear pixel (da 0) oa equals sa and the colour comes out
            // as c unchanged; half coverage of white over opaque black gives oa 1 and a channel of
            // 128.
            const float oa = sa + da * (1.0f - sa);
            const float channels[3] = { c.r, c.g, c.b };
            for (int k = 0; k < 3; ++k) {
                const float dc = d[k] / 255.0f;
                const float oc = oa > 0.0f ? (channels[k] * sa + dc * da * (1.0f - sa)) / oa : 0.0f;
                d[k] = static_cast<uint8_t>(std::lround(std::clamp(oc, 0.0f, 1.0f) * 255.0f));
            }
            d[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255.0f));
        }
    }
}

} // namespace

// Made on the first call and owned by the label, so the raw pointer must not be kept longer than
// the label lives.
Material* WorldLabel::fontMaterial()
{
    if (!fontMaterial_) {
        fontMaterial_ = std::make_shared<Material>(Color::white, "WorldLabelMaterial");
        fontMaterial_->SetFloat("_OutlineSoftness", 0.0f);
    }
    return fontMaterial_.get();
}

void WorldLabel::OnEnable()
{
    UISystem::Current().Register(this);
}

void WorldLabel::OnDisable()
{
    // Find rather than Current, because Current would create a UI system just to unregister from
    // it.
    if (UISystem* ui = UISystem::Find())
        ui->Unregister(this);
}

float WorldLabel::PixelSize() const
{
    // Size 36 at 20 pixels per unit gives 72 pixels. Size 100 would give 200 and is held at 160;
    // Rebuild derives its density from the clamped value, so the label keeps its world size and
    // only loses sharpness.
    return std::clamp(std::round(fontSize * kUnitsPerPoint * pixelsPerUnit), 4.0f, 160.0f);
}

// The label's own alpha is left out on purpose: it is applied in AddDrawItems, so a fade does not
// repaint the texture. The outline's alpha is compared because it is baked in.
bool WorldLabel::LookChanged() const
{
    const Look& k = look_;
    return k.text != text || k.font != font.get() || k.fontSize != fontSize || k.r != color.r || k.g != color.g
        || k.b != color.b || k.lineSpacing != lineSpacing || k.outlineWidth != outlineWidth || k.width != size.x
        || k.height != size.y || k.pixelsPerUnit != pixelsPerUnit || k.fontStyle != fontStyle
        || k.horizontal != horizontalAlignment || k.vertical != verticalAlignment || k.wordWrap != enableWordWrapping
        || k.richText != richText || k.outline.r != outlineColor.r || k.outline.g != outlineColor.g
        || k.outline.b != outlineColor.b || k.outline.a != outlineColor.a;
}

void WorldLabel::KeepLook()
{
    // The values must stand in the order of Look's fields. A new property that affects the
    // painting has to be added to Look, here and in LookChanged, or changing it leaves the old
    // picture standing.
    look_ = Look { text, font.get(), fontSize, color.r, color.g, color.b, lineSpacing, outlineWidth, size.x, size.y,
        pixelsPerUnit, fontStyle, horizontalAlignment, verticalAlignment, enableWordWrapping, richText, outlineColor };
}

const TextLayoutResult& WorldLabel::GetLayout()
{
    // Called for its side effect: Rebuild fills layout_ along with the texture.
    texture();
    return layout_;
}

const std::shared_ptr<Texture2D>& WorldLabel::texture()
{
    // Text without visible glyphs leaves the texture null, yet still counts as built, so it is not
    // laid out again at each call.
    if (!built_ || LookChanged()) {
        KeepLook();
        Rebuild();
        // Glyphs that found no room in the atlas are painted at the next try.
        built_ = !FontLibrary::Current().atlas().overflowed();
    }
    return texture_;
}

void WorldLabel::Rebuild()
{
    // The default font is looked up once and kept in resolvedFont_, while the public font stays
    // null and Look records it as null.
    const std::shared_ptr<Font>& useFont
        = font ? font : (resolvedFont_ ? resolvedFont_ : (resolvedFont_ = Font::Default()));
    const float px = PixelSize();
    // Texture pixels per world unit, as the text is actually painted.
    const float density = px / std::max(1e-4f, fontSize * kUnitsPerPoint);
    TextSettings s;
    s.text = text;
    s.richText = richText;
    s.fontSize = px;
    // Opaque here, since the label's alpha is multiplied in at drawing time and would otherwise
    // count twice.
    s.color = Color(color.r, color.g, color.b, 1.0f);
    s.bold = HasStyle(fontStyle, FontStyles::Bold);
    s.horizontal = horizontalAlignment;
    s.vertical = verticalAlignment;
    s.wordWrap = enableWordWrapping && size.x > 0.0f;
    s.width = size.x * density;
    s.height = size.y * density;
    s.lineSpacing = lineSpacing;
    layout_ = LayoutText(useFont, s);
    // A new text of the same painted size is painted into the same texture.
    std::shared_ptr<Texture2D> previous = std::move(texture_);
    texture_.reset();
    bounds_ = Rect {};
    if (layout_.glyphs.empty())
        return;

    GlyphAtlas& atlas = FontLibrary::Current().atlas();
    const int outline = outlineColor.a > 0 ? detail::OutlineRadius(outlineWidth, px) : 0;
    // Starts as an inside-out box; if no glyph yields a picture it stays so, and the check below
    // returns with no texture.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const auto grow = [&](const PlacedGlyph&, const AtlasGlyph& a, float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + static_cast<float>(a.width));
        y1 = std::max(y1, y + static_cast<float>(a.height));
    };
    // Measuring walks the same pictures as painting does further down, outline included, so the
    // texture is large enough for both.
    detail::ForEachGlyphPicture(layout_, atlas, 0, grow);
    if (outline > 0)
        detail::ForEachGlyphPicture(layout_, atlas, outline, grow);
    if (x1 <= x0 || y1 <= y0)
        return;
    const int w = static_cast<int>(std::ceil(x1 - x0)) + 2 * kPadding;
    const int h = static_cast<int>(std::ceil(y1 - y0)) + 2 * kPadding;
    // A use count above one means somebody else still holds the old picture, which must not change
    // under them, so a new texture is made.
    if (previous && previous->width() == w && previous->height() == h && previous.use_count() == 1)
        texture_ = std::move(previous);
    else
        texture_ = std::make_shared<Texture2D>(w, h);
    // Wipes the previous text from a reused texture. The clear pixels carry the text colour so
    // that filtering at glyph edges does not mix in a foreign one.
    texture_->Fill(Color { color.r, color.g, color.b, 0.0f });
    texture_->name = "WorldLabel";
    // Picture rows run top-down; texture row 0 is the top of the painted area (y1).
    const auto paint = [&](const Color& c) {
        return [&, c](const PlacedGlyph& g, const AtlasGlyph& a, float x, float y) {
            const int dx = static_cast<int>(std::lround(x - x0)) + kPadding;
            // Flips from y-up layout to top-down rows: with y1 at 20, a picture at y 5 and 12 high
            // has its top at 17 and starts at row 3 plus the padding, 4.
            const int dy = static_cast<int>(std::lround(y1 - (y + static_cast<float>(a.height)))) + kPadding;
            // A negative alpha is the signal to use each glyph's own colour, or the label's where
            // rich text set none.
            const Color fill = c.a < 0.0f ? (g.hasColor ? g.color : s.color) : c;
            Paint(*texture_, *atlas.page(a.page), a, dx, dy, fill);
        };
    };
    // The outline goes first so that the glyph faces cover it.
    if (outline > 0)
        detail::ForEachGlyphPicture(layout_, atlas, outline, paint(outlineColor.ToColor()));
    detail::ForEachGlyphPicture(layout_, atlas, 0, paint(Color { 0, 0, 0, -1.0f }));
    texture_->MarkDirty();
    // Moves the layout's origin from the box's lower-left corner to the object's centre. Without a
    // box, x from -30 to 30 at density 20 gives a left edge of -1.55 and a width of 3.1 units,
    // padding included.
    const float boxX = -size.x * 0.5f, boxY = -size.y * 0.5f;
    bounds_ = Rect { boxX + (x0 - kPadding) / density, boxY + (y0 - kPadding) / density,
        static_cast<float>(w) / density, static_cast<float>(h) / density };
}

void WorldLabel::AddDrawItems(SceneDrawer& drawer, RenderFrame& frame)
{
    if (color.a <= 0.0f || text.empty())
        return;
    // Must come before bounds_ is read, as a rebuild replaces both.
    const std::shared_ptr<Texture2D>& tex = texture();
    if (!tex)
        return;
    DrawItem item;
    item.primitive = PrimitiveType::Quad;
    const Vector3 centre(bounds_.x + bounds_.width * 0.5f, bounds_.y + bounds_.height * 0.5f, 0.0f);
    // Applied to the quad from right to left: scaled to the bounds, moved to their centre, then
    // taken into the world.
    item.world = glm::scale(
        glm::translate(transform()->localToWorldMatrix(), centre), Vector3(bounds_.width, bounds_.height, 1.0f));
    // White, because the glyph colours are already in the texture; only the fade is left to apply.
    item.color = Vector4(1.0f, 1.0f, 1.0f, color.a);
    item.texture = drawer.TextureFor(tex);
    const Vector4 uv = TextureUvRect(Rect { 0, 0, 1, 1 });
    item.uvScaleOffset = Vector4(uv.z, uv.w, uv.x, uv.y);
    item.layer = gameObject()->layer();
    item.sortingOrder = sortingOrder;
    item.unlit = true;
    item.transparent = true;
    frame.items.push_back(item);
}

} // namespace Engine
