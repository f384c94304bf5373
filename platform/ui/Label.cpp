// Label layout caching, auto-sizing and glyph sprites.
#include "platform/ui/Label.h"

#include "platform/engine/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/GlyphQuads.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Lays out a label's text and emits its glyph pictures as quads, outlines first. LayoutAt does the
// central work: it gathers the inputs of a layout into a key and lays the text out again only when
// that key differs. Layouts are measured in pixels, which are local units times the canvas scale,
// so Populate and preferredHeight divide by the scale to get back to local units. The default font
// and the font material are fetched or made on first use and then kept.
Material* Label::fontMaterial()
{
    if (!fontMaterial_) {
        fontMaterial_ = std::make_shared<Material>(Color::white, "LabelMaterial");
        fontMaterial_->SetFloat("_OutlineSoftness", 0.0f);
    }
    return fontMaterial_.get();
}

const std::shared_ptr<Font>& Label::ResolvedFont()
{
    if (font)
        return font;
    if (!resolvedFont_)
        resolvedFont_ = Font::Default();
    return resolvedFont_;
}

float Label::RasterScale() const
{
    // The canvas scale only: a label scaled or animated by its transform keeps its glyph
    // pictures and is magnified, so animations do not fill the atlas with sizes.
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    // A scale that is not positive falls back to 1, because callers divide by the result.
    return s > 0.0f ? s : 1.0f;
}

const TextLayoutResult& Label::GetLayout()
{
    return LayoutAt(RasterScale());
}

const TextLayoutResult& Label::LayoutAt(float pixelScale)
{
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect {};
    Key key;
    key.text = text;
    key.font = ResolvedFont().get();
    key.fontSize = fontSize;
    key.width = r.width;
    key.height = r.height;
    key.scale = pixelScale;
    key.lineSpacing = lineSpacing;
    key.sizeMin = fontSizeMin;
    key.sizeMax = fontSizeMax;
    key.style = fontStyle;
    key.horizontal = horizontalAlignment;
    key.vertical = verticalAlignment;
    key.wrap = enableWordWrapping;
    key.rich = richText;
    key.autoSize = enableAutoSizing;
    key.overflow = overflowMode;
    // The returned reference points at the one cached layout, so a later call with different
    // inputs replaces its contents.
    if (haveLayout_ && key == key_)
        return layout_;

    TextSettings s;
    s.text = text;
    s.richText = richText;
    s.bold = HasStyle(fontStyle, FontStyles::Bold);
    s.horizontal = horizontalAlignment;
    s.vertical = verticalAlignment;
    s.wordWrap = enableWordWrapping;
    s.overflow = overflowMode;
    // The box is scaled along with the font size, so wrapping is decided in real pixels: 100 units
    // at scale 2 are 200 pixels.
    s.width = r.width * pixelScale;
    s.height = r.height * pixelScale;
    s.lineSpacing = lineSpacing;
    const auto layoutAt = [&](float size) {
        s.fontSize = size * pixelScale;
        return LayoutText(ResolvedFont(), s);
    };
    float used = fontSize;
    if (enableAutoSizing) {
        // The largest whole pixel size that fits, by bisection. A size that breaks a word
        // in two does not fit: a smaller one keeps the words whole.
        const auto fits = [&](const TextLayoutResult& l) {
            // Half a pixel of slack keeps rounding from rejecting a size that fills the box
            // exactly.
            return !l.truncated && !l.wordBroken && l.height <= s.height + 0.5f && l.width <= s.width + 0.5f;
        };
        // The minimum is rounded up and the maximum down to stay within the limits: 10 to 20 at
        // scale 1.5 searches 15 to 30. Swapped limits are put in order, and hi never falls below
        // lo.
        int lo = TextPixelSize(std::ceil(std::min(fontSizeMin, fontSizeMax) * pixelScale));
        int hi = std::max(lo, TextPixelSize(std::floor(std::max(fontSizeMin, fontSizeMax) * pixelScale)));
        // If no size fits, the smallest is used and the overflow mode deals with the rest.
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            // The division cancels the multiplication inside layoutAt, so mid is tried as a pixel
            // size.
            if (fits(layoutAt(static_cast<float>(mid) / pixelScale))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        used = static_cast<float>(best) / pixelScale;
    }
    // Laid out once more because the last size tried in the search need not be the best one.
    layout_ = layoutAt(used);
    fontSizeUsed_ = used;
    key_ = std::move(key);
    haveLayout_ = true;
    return layout_;
}

float Label::preferredWidth()
{
    // Measured without wrapping or canvas scale, so the width is already in local units and the
    // cached layout stays untouched. It uses fontSize even when auto-sizing is on.
    TextSettings s;
    s.text = text;
    s.richText = richText;
    s.bold = HasStyle(fontStyle, FontStyles::Bold);
    s.wordWrap = false;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    return LayoutText(ResolvedFont(), s).width;
}

float Label::preferredHeight()
{
    return GetLayout().height / RasterScale();
}

void Label::Populate(UIDrawContext& context)
{
    RectTransform* rt = rectTransform();
    const Color c = DrawColor();
    if (!rt || c.a <= 0.0f || text.empty())
        return;
    const float scale = context.canvasScale() > 0.0f ? context.canvasScale() : 1.0f;
    const TextLayoutResult& layout = LayoutAt(scale);
    // Whole-pixel placement only when the pictures are shown at their own size.
    const bool snap = std::abs(context.pixelScale() - scale) < 1e-3f * scale;
    if (layout.glyphs.empty())
        return;
    const Rect r = rt->rect();
    GlyphAtlas& atlas = FontLibrary::Current().atlas();
    // Takes pixel positions back to local units, which the context's matrix scales up again. At
    // scale 2, a picture 12 pixels wide at x 30 becomes 6 units at 15.
    const auto quad = [&](const AtlasGlyph& a, float x, float y, const Color& color) {
        const Rect local { r.x + x / scale, r.y + y / scale, static_cast<float>(a.width) / scale,
            static_cast<float>(a.height) / scale };
        context.AddQuad(local, GlyphAtlas::UvRect(a), atlas.PageTexture(a.page, context.drawer()), color, snap);
    };
    // Depends on LayoutAt having run above, since that sets fontSizeUsed_ to the size auto-sizing
    // chose.
    const int outline = detail::OutlineRadius(outlineWidth, fontSizeUsed_ * scale);
    if (outline > 0 && outlineColor.a > 0) {
        Color oc = outlineColor.ToColor();
        oc.a *= c.a;
        // A separate pass for outlines puts them all ahead of the faces in the sprite list, so no
        // outline follows a neighbouring letter's face.
        detail::ForEachGlyphPicture(layout, atlas, outline,
            [&](const PlacedGlyph&, const AtlasGlyph& a, float x, float y) { quad(a, x, y, oc); });
    }
    detail::ForEachGlyphPicture(layout, atlas, 0, [&](const PlacedGlyph& g, const AtlasGlyph& a, float x, float y) {
        // A glyph with its own colour replaces the label's colour, tint included, but still takes
        // the label's alpha so that it fades along with the rest.
        quad(a, x, y, g.hasColor ? g.color.WithAlpha(g.color.a * c.a) : c);
    });
}

} // namespace Engine
