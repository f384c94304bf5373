// Where each laid-out glyph's atlas picture goes, shared by the screen and world labels.
#pragma once

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {

// The outline radius in 1/64 pixels for a label of this pixel size and outline width.
[[nodiscard]] inline int OutlineRadius(float outlineWidth, float pixelSize)
{
    if (outlineWidth <= 0.0f)
        return 0;
    const float px = std::clamp(outlineWidth, 0.0f, 1.0f) * pixelSize * 0.5f;
    return std::max(16, static_cast<int>(std::lround(px * 64.0f)));
}

// Calls fn(placedGlyph, atlasGlyph, x, y) with the picture's lower-left corner in layout
// pixels (the pen rounded to whole pixels, as the picture was rendered).
template <class Fn> void ForEachGlyphPicture(const TextLayoutResult& layout, GlyphAtlas& atlas, int outline, Fn fn)
{
    for (const PlacedGlyph& g : layout.glyphs) {
        if (!g.face)
            continue;
        const AtlasGlyph& a = atlas.Get(*g.face, g.glyph, g.pixelSize, g.fauxBold, outline);
        if (a.page < 0)
            continue;
        const float x = std::round(g.pen.x) + static_cast<float>(a.left);
        const float y = std::round(g.pen.y) + static_cast<float>(a.top - a.height);
        fn(g, a, x, y);
    }
}

} // namespace Engine::detail
