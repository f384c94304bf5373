// Rendering glyphs with FreeType (outline stroking and emboldening included) into shelf-
// packed atlas pages, and uploading the changed region of a page.
#include "platform/ui/GlyphAtlas.h"

#include "platform/engine/Log.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/ui/detail/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>

namespace Engine {
namespace {

// Renders glyphs on first request, packs them into texture pages and keeps their places in a map.
// Get looks up the key, and on a miss calls Render for the coverage, Place for a free spot, then
// copies the coverage into the page's alpha and widens its dirty area. PageTexture later sends
// that area to the device. ReclaimIfFull must run before a frame's lookups, since it drops every
// entry handed out before.
constexpr int kPadding = 1;

// Renders the glyph into an 8-bit coverage bitmap; false when FreeType fails.
bool Render(detail::FontFace& face, uint32_t glyph, int pixelSize, bool embolden, int outline,
    std::vector<uint8_t>& bits, int& width, int& height, int& left, int& top)
{
    FT_Face f = face.face();
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    // Emboldening and stroking below work on outlines only, so any other glyph format is refused.
    if (f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    // The strength is in 1/64 pixel and grows with the size: 24 pixels give 64, one full pixel,
    // and 12 pixels give 32, half a pixel.
    if (embolden)
        FT_Outline_Embolden(&f->glyph->outline, std::max<FT_Pos>(1, pixelSize * 64 / 24));
    FT_Glyph g = nullptr;
    // Copies the glyph out of the face's slot, so the emboldening has to be done before this and
    // the stroking works on the copy.
    if (FT_Get_Glyph(f->glyph, &g) != 0)
        return false;
    if (outline > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(f->glyph->library, &stroker) == 0) {
            FT_Stroker_Set(stroker, outline, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // The outer border alone, filled: the glyph grown by the radius.
            FT_Glyph_StrokeBorder(&g, stroker, 0, 1);
            FT_Stroker_Done(stroker);
        }
    }
    // On success the outline glyph is freed and g becomes the bitmap glyph; on failure g is still
    // the old one. Either way g has to be released here.
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(g);
        return false;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(g);
    const FT_Bitmap& b = bitmapGlyph->bitmap;
    width = static_cast<int>(b.width);
    height = static_cast<int>(b.rows);
    left = bitmapGlyph->left;
    top = bitmapGlyph->top;
    bits.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Copied row by row because the bitmap's pitch can differ from its width, while bits is packed
    // tightly.
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        std::copy_n(row, width, bits.data() + static_cast<size_t>(y) * width);
    }
    FT_Done_Glyph(g);
    return true;
}

} // namespace

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y)
{
    // The padding keeps neighbours from bleeding in when the texture is filtered. The largest side
    // is 1022: 1 + 1022 + 1 just fills 1024, so whatever passes here fits on a fresh page.
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize)
        return false;
    for (size_t i = 0; i <= pages_.size(); ++i) {
        if (i == pages_.size()) {
            if (pages_.size() >= static_cast<size_t>(kMaxPages))
                return false;
            Page p;
            p.texture = std::make_shared<Texture2D>(kPageSize, kPageSize);
            auto& pixels = p.texture->pixels(); // white, no coverage yet
            for (size_t k = 3; k < pixels.size(); k += 4)
                pixels[k] = 0;
            p.texture->name = "GlyphAtlas" + std::to_string(i);
            pages_.push_back(std::move(p));
        }
        Page& p = pages_[i];
        // A shelf is as tall as its tallest picture. One that starts at row 1 and holds a picture
        // 30 high puts the next at row 32, leaving one free row between.
        if (p.shelfX + width + kPadding > kPageSize) { // next shelf
            p.shelfY += p.shelfHeight + kPadding;
            p.shelfX = kPadding;
            p.shelfHeight = 0;
        }
        // This page has no height left for the picture, but it stays first in line for smaller
        // ones.
        if (p.shelfY + height + kPadding > kPageSize)
            continue;
        x = p.shelfX;
        y = p.shelfY;
        p.shelfX += width + kPadding;
        p.shelfHeight = std::max(p.shelfHeight, height);
        page = static_cast<int>(i);
        return true;
    }
    return false;
}

const AtlasGlyph& GlyphAtlas::Get(detail::FontFace& face, uint32_t glyph, int pixelSize, bool embolden, int outline)
{
    const Key key { &face, glyph, pixelSize, embolden, outline };
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    AtlasGlyph entry;
    std::vector<uint8_t> bits;
    int w = 0, h = 0;
    if (Render(face, glyph, pixelSize, embolden, outline, bits, w, h, entry.left, entry.top) && w > 0 && h > 0) {
        int page = -1, x = 0, y = 0;
        if (Place(w, h, page, x, y)) {
            Page& p = pages_[static_cast<size_t>(page)];
            auto& pixels = p.texture->pixels();
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    pixels[(static_cast<size_t>(y + row) * kPageSize + static_cast<size_t>(x + col)) * 4 + 3]
                        = bits[static_cast<size_t>(row) * w + col];
            if (!p.dirty) {
                p.dirty = true;
                p.dirtyX0 = x;
                p.dirtyY0 = y;
                p.dirtyX1 = x + w;
                p.dirtyY1 = y + h;
            } else {
                p.dirtyX0 = std::min(p.dirtyX0, x);
                p.dirtyY0 = std::min(p.dirtyY0, y);
                p.dirtyX1 = std::max(p.dirtyX1, x + w);
                p.dirtyY1 = std::max(p.dirtyY1, y + h);
            }
            entry.page = page;
            entry.x = x;
            entry.y = y;
            entry.width = w;
            entry.height = h;
        } else {
            // Not remembered, so that it is rendered again once the atlas has room.
            overflowed_ = true;
            if (!fullLogged_) {
                fullLogged_ = true;
                Log::Warning("Glyph atlas is full: it starts over at the next frame");
            }
            return none_;
        }
    }
    // Blank and failed glyphs are stored too, with page -1, so they are not rendered again at each
    // use. Map entries do not move on insertion, so the reference holds until ReclaimIfFull clears
    // the map.
    return glyphs_.emplace(key, entry).first->second;
}

void GlyphAtlas::ReclaimIfFull()
{
    if (!overflowed_)
        return;
    overflowed_ = false;
    glyphs_.clear();
    for (Page& p : pages_) {
        auto& pixels = p.texture->pixels();
        // Old coverage must go, because a new glyph writes only its own rectangle and leftovers
        // would show in the padding around it. The pages themselves are kept and reused.
        for (size_t k = 3; k < pixels.size(); k += 4)
            pixels[k] = 0;
        p.shelfX = kPadding;
        p.shelfY = kPadding;
        p.shelfHeight = 0;
        p.dirty = true;
        p.dirtyX0 = 0;
        p.dirtyY0 = 0;
        p.dirtyX1 = kPageSize;
        p.dirtyY1 = kPageSize;
    }
}

TextureId GlyphAtlas::PageTexture(int index, SceneDrawer* drawer)
{
    if (!drawer || index < 0 || index >= static_cast<int>(pages_.size()))
        return 0;
    Page& p = pages_[static_cast<size_t>(index)];
    const TextureId id = drawer->TextureFor(p.texture);
    if (id != 0 && p.dirty && drawer->device()) {
        // Whole rows of the dirty band keep the copy simple and the upload contiguous.
        const int y0 = p.dirtyY0, rows = p.dirtyY1 - p.dirtyY0;
        // Rows 32 to 61 dirty means y0 = 32 and 30 rows, a copy of 30 * 1024 * 4 = 122880 bytes.
        const auto& pixels = p.texture->pixels();
        upload_.assign(pixels.begin() + static_cast<ptrdiff_t>(y0) * kPageSize * 4,
            pixels.begin() + static_cast<ptrdiff_t>(y0 + rows) * kPageSize * 4);
        drawer->device()->UpdateTextureRegion(id, 0, y0, kPageSize, rows, upload_.data());
    }
    // Without a texture id the mark stays, so the changes are still pending at the next call.
    if (id != 0)
        p.dirty = false;
    return id;
}

Vector4 GlyphAtlas::UvRect(const AtlasGlyph& g)
{
    // The negative height flips the picture. For y = 1 and height 20, v starts at 21/1024 and runs
    // by -20/1024 to end at 1/1024, the top row.
    const float k = 1.0f / static_cast<float>(kPageSize);
    // Stored rows run top-down; the quad's bottom edge takes the picture's last row.
    return Vector4(static_cast<float>(g.x) * k, static_cast<float>(g.y + g.height) * k, static_cast<float>(g.width) * k,
        -static_cast<float>(g.height) * k);
}

} // namespace Engine
