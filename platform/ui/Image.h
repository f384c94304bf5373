// Image: a sprite (or a plain colour) over its rectangle, drawn whole, 9-sliced or
// partly filled; RawImage: a whole texture with a uv rect.
#pragma once

#include "platform/ui/Graphic.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Sprite;
class Texture2D;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Scales the 9-slice borders.
    float pixelsPerUnitMultiplier = 1.0f;

    // 0..1; values outside are clamped when drawn.
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

    // Sizes the rectangle to the sprite's texels (in reference units at 100 texels a unit).
    void SetNativeSize();

    void Populate(UIDrawContext& context) override;
    // The masked picture drawn for a radial fill below 1 (null until first drawn).
    [[nodiscard]] const std::shared_ptr<Texture2D>& radialTexture() const { return radial_; }

    // The fraction (0..1) of the fill sweep at which the normalised point p (0..1 from the
    // bottom-left) is reached, for the radial methods; points with a value <= fillAmount
    // are drawn. Exposed for tests.
    [[nodiscard]] static float RadialPosition(FillMethod method, int origin, bool clockwise, Vector2 p);

private:
    void PopulateSimple(UIDrawContext& context, const Rect& r, const Color& c, TextureId texture);
    void PopulateSliced(UIDrawContext& context, const Rect& r, const Color& c, TextureId texture);
    void PopulateFilled(UIDrawContext& context, const Rect& r, const Color& c, TextureId texture);
    std::shared_ptr<Texture2D> RadialTexture();

    float fillAmount_ = 1.0f;
    // The radial fill is drawn through a picture masked on the CPU, made again only when
    // what it shows changes.
    std::shared_ptr<Texture2D> radial_;
    struct RadialKey {
        const void* sprite = nullptr;
        uint64_t version = 0;
        int amount = -1;
        FillMethod method = FillMethod::Radial360;
        int origin = 0;
        bool clockwise = true;
        friend bool operator==(const RadialKey&, const RadialKey&) = default;
    } radialKey_;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    // Normalised, from the picture's bottom-left.
    Rect uvRect { 0, 0, 1, 1 };

    void SetNativeSize();
    void Populate(UIDrawContext& context) override;
};

} // namespace Engine
