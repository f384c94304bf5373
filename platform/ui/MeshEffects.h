// Effects that add copies of a graphic's sprites beneath it: Shadow (one copy, offset) and
// Outline (four copies, offset diagonally). Distances are in reference units, x right and
// y up.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/RenderFrame.h"

#include <vector>

namespace Engine {

class BaseMeshEffect : public Behaviour {
public:
    // `sprites[first..]` are the graphic's own sprites; copies go in front of them.
    virtual void ModifySprites(std::vector<SpriteItem>& sprites, size_t first, float pixelScale) = 0;
};

class Shadow : public BaseMeshEffect {
public:
    Color effectColor { 0.0f, 0.0f, 0.0f, 0.5f };
    Vector2 effectDistance { 1.0f, -1.0f };
    // Multiplies the copies' alpha by the graphic's own.
    bool useGraphicAlpha = true;

    void ModifySprites(std::vector<SpriteItem>& sprites, size_t first, float pixelScale) override;

protected:
    void AddCopies(std::vector<SpriteItem>& sprites, size_t first, const std::vector<Vector2>& offsets);
};

class Outline : public Shadow {
public:
    void ModifySprites(std::vector<SpriteItem>& sprites, size_t first, float pixelScale) override;
};

} // namespace Engine
