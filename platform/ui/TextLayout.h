// Text layout shared by screen and world labels: rich-text tags, bidirectional ordering,
// per-code-point font fallback, shaping and line breaking, then alignment in a box.
//
// Pipeline per paragraph: FriBidi embedding levels -> runs of equal level, face and
// style -> each run shaped by HarfBuzz in logical order -> greedy line breaks on the
// logical advances -> runs of each line put in visual order (levels reversed from the
// highest down to the lowest odd level; a right-to-left run's glyphs already come out of
// HarfBuzz in visual order).
//
// Units: pixels, y up, origin at the box's bottom-left; glyph positions are pen points
// on the baseline.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;
namespace detail {
class FontFace;
}

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextOverflow { Overflow, Truncate, Ellipsis };

// One character's style after the rich-text tags.
struct CharStyle {
    Color color { 1, 1, 1, 1 };
    bool hasColor = false; // a <color> tag set it; otherwise the label's colour applies
    bool bold = false;
    float sizeScale = 1.0f; // <size> relative to the label's font size
};

struct StyledText {
    std::u32string text;
    std::vector<CharStyle> styles; // one per code point of text
};

// UTF-8 to code points; invalid bytes become U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view utf8);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);
// Supported tags: <color=#rrggbb[aa]> or a colour name, </color>, <b>, </b>, <i>, </i>
// (accepted, drawn upright), <size=N>, <size=N%>, <size=+N>/<size=-N>, </size>, <br>.
// Anything else that looks like a tag stays as text. "\r\n" and "\r" become "\n".
[[nodiscard]] StyledText ParseRichText(std::string_view utf8, bool richText, float fontSize, bool bold);

struct TextSettings {
    std::string text;
    bool richText = true;
    float fontSize = 36.0f; // pixels
    Color color { 1, 1, 1, 1 };
    bool bold = false;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float width = 0.0f; // the box, pixels
    float height = 0.0f;
    float lineSpacing = 0.0f; // extra space between lines, in hundredths of the font size
};

struct PlacedGlyph {
    detail::FontFace* face = nullptr;
    uint32_t glyph = 0;
    int pixelSize = 0;
    bool fauxBold = false;
    Vector2 pen { 0, 0 };
    Color color { 1, 1, 1, 1 };
    bool hasColor = false; // from a <color> tag rather than the settings
    uint32_t cluster = 0; // index into TextLayoutResult::text
    int line = 0;
};

struct TextLine {
    uint32_t start = 0, end = 0; // code point range in logical order, trailing spaces included
    float width = 0.0f; // without trailing spaces
    float baseline = 0.0f;
    float height = 0.0f;
    bool rightToLeft = false; // the paragraph's base direction
};

struct TextLayoutResult {
    std::u32string text; // after tags
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0.0f; // widest line
    float height = 0.0f; // all lines
    bool truncated = false;
    // A word longer than the box width was broken where the text offers no break.
    bool wordBroken = false;
};

// Lays out the text with `font` (null or without faces: an empty result).
// The largest glyph size drawn: a glyph of it still fits a page of the glyph atlas. Larger
// sizes (from a <size> tag or a settings value) are drawn at this size.
inline constexpr int kMaxTextPixelSize = 512;
// Whole pixel size of `pixels`, within 1 .. kMaxTextPixelSize (NaN gives 1).
[[nodiscard]] int TextPixelSize(float pixels);

[[nodiscard]] TextLayoutResult LayoutText(const std::shared_ptr<Font>& font, const TextSettings& settings);

} // namespace Engine
