// Label: the screen-space rich-text label of the UI (the type name "Label"); Text: the
// plain UI text kind, the same drawing with its own type. Both lay out their text in their
// rectangle through TextLayout and draw glyph sprites from the shared glyph atlas, with an
// optional outline drawn beneath the glyphs.
//
// Sizes are in reference units: the text is laid out at fontSize x the canvas scale, so it
// stays sharp at any window size; a transform scale magnifies the glyph pictures instead.
// The layout is cached and redone only when a field it depends on (or the scale) changes.
#pragma once

#include "platform/ui/Color32.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

class Font;
class Material;

enum class FontStyles { Normal = 0, Bold = 1, Italic = 2 };
[[nodiscard]] constexpr FontStyles operator|(FontStyles a, FontStyles b)
{
    return static_cast<FontStyles>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasStyle(FontStyles set, FontStyles style)
{
    return (static_cast<int>(set) & static_cast<int>(style)) != 0;
}

class Label : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font; // null: the default font
    float fontSize = 36.0f;
    FontStyles fontStyle = FontStyles::Normal;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool enableWordWrapping = true;
    TextOverflow overflowMode = TextOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 0.0f; // hundredths of the font size
    // Picks the largest size in fontSizeMin..fontSizeMax at which the text fits the rectangle
    // without breaking a word in two.
    bool enableAutoSizing = false;
    float fontSizeMin = 10.0f;
    float fontSizeMax = 72.0f;
    // Outline: width 0..1, in units of half the font size (0.1 at size 36 is 1.8 units).
    float outlineWidth = 0.0f;
    Color32 outlineColor { 0, 0, 0, 255 };

    void SetText(std::string value) { text = std::move(value); }
    // This label's own material (made on first call): per-label font settings such as
    // "_OutlineSoftness" live there.
    Material* fontMaterial();

    // The layout at the canvas scale (pixels, box origin bottom-left).
    const TextLayoutResult& GetLayout();
    // The size the whole text needs, in reference units (width without wrapping).
    [[nodiscard]] float preferredWidth();
    [[nodiscard]] float preferredHeight();
    // The font size used by the last layout (differs from fontSize with auto-sizing).
    [[nodiscard]] float fontSizeUsed() const { return fontSizeUsed_; }

    void Populate(UIDrawContext& context) override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, width = 0, height = 0, scale = 0, lineSpacing = 0, sizeMin = 0, sizeMax = 0;
        FontStyles style = FontStyles::Normal;
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Top;
        bool wrap = true, rich = true, autoSize = false;
        TextOverflow overflow = TextOverflow::Overflow;
        friend bool operator==(const Key&, const Key&) = default;
    };
    const TextLayoutResult& LayoutAt(float pixelScale);
    [[nodiscard]] float RasterScale() const;
    [[nodiscard]] const std::shared_ptr<Font>& ResolvedFont();

    std::shared_ptr<Material> fontMaterial_;
    std::shared_ptr<Font> resolvedFont_;
    Key key_;
    bool haveLayout_ = false;
    TextLayoutResult layout_;
    float fontSizeUsed_ = 0.0f;
};

class Text : public Label { };

} // namespace Engine
