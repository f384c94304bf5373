// GlyphAtlas: glyph pictures rendered by FreeType into shared textures (white, coverage
// in alpha), added on first use. New glyphs reach the device as region updates of the
// page texture, not as whole re-uploads. Pages are 1024 x 1024; a full page opens the
// next one; when all are full the atlas starts over empty at the next frame.
#pragma once

#include "platform/math/Rect.h"
#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace Engine {

class SceneDrawer;
class Texture2D;
namespace detail {
class FontFace;
}

struct AtlasGlyph {
    int page = -1; // -1: nothing to draw (a space, or a glyph that failed)
    int x = 0, y = 0; // texels; y counts stored rows (0 = top)
    int width = 0, height = 0;
    int left = 0; // from the pen to the picture's left edge, pixels
    int top = 0; // from the baseline up to the picture's top edge, pixels
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;

    // `outline` (in 1/64 pixels) gives the picture of the glyph grown by that radius, for
    // outlines drawn beneath the glyph; `embolden` thickens it (faux bold).
    [[nodiscard]] const AtlasGlyph& Get(
        detail::FontFace& face, uint32_t glyph, int pixelSize, bool embolden, int outline);

    [[nodiscard]] size_t pageCount() const { return pages_.size(); }
    [[nodiscard]] const std::shared_ptr<Texture2D>& page(int index) const
    {
        return pages_[static_cast<size_t>(index)].texture;
    }
    // The device texture of a page, with the rows added since the last call uploaded.
    [[nodiscard]] TextureId PageTexture(int index, SceneDrawer* drawer);
    // The SpriteItem uv rect of a glyph's picture (upright).
    [[nodiscard]] static Vector4 UvRect(const AtlasGlyph& glyph);
    [[nodiscard]] size_t glyphCount() const { return glyphs_.size(); }

    // True once a glyph found no room; it is drawn from the next frame on, after
    // ReclaimIfFull (called by the UI pass before drawing) has emptied every page.
    [[nodiscard]] bool overflowed() const { return overflowed_; }
    void ReclaimIfFull();

private:
    struct Page {
        std::shared_ptr<Texture2D> texture;
        int shelfX = 1, shelfY = 1, shelfHeight = 0;
        bool dirty = false;
        int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    };
    using Key = std::tuple<const detail::FontFace*, uint32_t, int, bool, int>;
    bool Place(int width, int height, int& page, int& x, int& y);

    std::vector<Page> pages_;
    std::map<Key, AtlasGlyph> glyphs_;
    std::vector<uint8_t> upload_;
    bool fullLogged_ = false;
    bool overflowed_ = false;
    AtlasGlyph none_;
};

} // namespace Engine
