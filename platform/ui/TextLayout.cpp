// The layout pipeline of TextLayout.h: paragraphs, bidi levels, font fallback, runs,
// shaping, line breaks, visual order, alignment and truncation.
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"
#include "platform/ui/detail/FontFace.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// Turns styled text into positioned glyphs. LayoutText splits the text at newlines; BuildParagraph
// cuts each paragraph into runs of one level, face and size and shapes them; BreakLines then uses
// the resulting advances to choose line ends. Lines are measured, dropped if they do not fit, and
// placed from the top down, picking their glyphs out of the already shaped runs. Code point
// indices into the markup-free text link these stages, so they stay global throughout.
int TextPixelSize(float pixels)
{
    if (!(pixels >= 1.0f)) // below one, or NaN
        return 1;
    if (pixels >= static_cast<float>(kMaxTextPixelSize))
        return kMaxTextPixelSize;
    return static_cast<int>(std::lround(pixels));
}

namespace {

bool IsSpace(char32_t c)
{
    // Includes the ideographic space and the zero-width space. The no-break space is absent, so it
    // neither offers a break nor gets trimmed.
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B;
}

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x31FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF)
        || (c >= 0x3000 && c <= 0x303F);
}

// Closing punctuation may not begin a line; opening punctuation may not end one.
bool NoLineStart(char32_t c)
{
    static constexpr std::u32string_view set = U",.!?;:)]}%，。、！？；：」』）》〉】〕ー・…";
    return set.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c)
{
    static constexpr std::u32string_view set = U"([{「『（《〈【〔";
    return set.find(c) != std::u32string_view::npos;
}

bool CanBreakAfter(const std::u32string& text, size_t i, size_t end)
{
    if (i + 1 >= end)
        return true;
    const char32_t c = text[i], next = text[i + 1];
    // Punctuation rules come first and override the space, hyphen and CJK rules below.
    if (NoLineStart(next) || NoLineEnd(c))
        return false;
    if (IsSpace(c) || c == U'-')
        return !IsSpace(next);
    return IsCjk(c) || IsCjk(next);
}

bool StaysWithPrevious(char32_t c)
{
    // Joiners and variation selectors modify the character before them, so they should not start a
    // run in another font.
    if (IsSpace(c) || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F))
        return true;
    const hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK
        || cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

int ChooseFace(const Font& font, char32_t c, int previous)
{
    // Keeping a mark in its base character's face lets both be shaped together; in separate runs
    // the shaper could not position the mark on its base.
    if (previous >= 0 && StaysWithPrevious(c) && font.faces[static_cast<size_t>(previous)]->HasGlyph(c))
        return previous;
    for (size_t i = 0; i < font.faces.size(); ++i)
        if (font.faces[i]->HasGlyph(c))
            return static_cast<int>(i);
    // No face has the glyph. Staying with the previous face avoids splitting the run for a
    // character that cannot be drawn properly anyway.
    return previous >= 0 ? previous : 0;
}

struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t cluster = 0; // global code point index
    float advance = 0.0f;
    Vector2 offset { 0, 0 };
};

// A stretch of text that one shaping call can handle: bidi level, face, synthetic bold and pixel
// size are constant across it.
struct ShapedRun {
    uint32_t start = 0, end = 0; // global
    int level = 0;
    detail::FontFace* face = nullptr;
    bool fauxBold = false;
    int pixelSize = 0;
    std::vector<ShapedGlyph> glyphs; // visual order within the run
};

// The range is half-open. Glyphs are placed up to trimmedEnd, while end also covers trailing
// spaces and is where a wrapped line's successor starts.
struct LineSpan {
    uint32_t start, end, trimmedEnd;
    bool rightToLeft;
};

void Shape(ShapedRun& run, const std::u32string& text, uint32_t paragraphStart, uint32_t paragraphEnd)
{
    hb_buffer_t* buffer = hb_buffer_create();
    const auto* data = reinterpret_cast<const uint32_t*>(text.data() + paragraphStart);
    // The whole paragraph is passed with the run as an item inside it, so the shaper sees the
    // neighbouring text and can join Arabic letters across run boundaries.
    hb_buffer_add_utf32(buffer, data, static_cast<int>(paragraphEnd - paragraphStart), run.start - paragraphStart,
        static_cast<int>(run.end - run.start));
    // Odd levels are right-to-left. The direction is set before the guess, which fills in only
    // properties still unset, such as script and language.
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(run.face->ShapingFont(run.pixelSize), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Synthetic bold widens each advance by at least one pixel: 1 at size 12, 2 at size 48.
    const float bolder = run.fauxBold ? std::max(1.0f, static_cast<float>(run.pixelSize) / 24.0f) : 0.0f;
    run.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.glyph = info[i].codepoint;
        // HarfBuzz numbers clusters from the start of the text it was given, here the paragraph,
        // so its start is added to get a global index.
        g.cluster = info[i].cluster + paragraphStart;
        // Positions are in 64ths of a pixel: 640 is an advance of 10.
        g.advance = static_cast<float>(pos[i].x_advance) / 64.0f + bolder;
        g.offset = Vector2(static_cast<float>(pos[i].x_offset) / 64.0f, static_cast<float>(pos[i].y_offset) / 64.0f);
        run.glyphs.push_back(g);
    }
    hb_buffer_destroy(buffer);
}

// The runs' order on screen: L2 of the bidi algorithm, applied to whole runs.
std::vector<size_t> VisualOrder(const std::vector<int>& levels)
{
    std::vector<size_t> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (levels.empty())
        return order;
    // Without an odd level lowestOdd stays at 1000, the loop below does not run and the logical
    // order is kept.
    int highest = 0, lowestOdd = 1000;
    for (int l : levels) {
        highest = std::max(highest, l);
        if (l & 1)
            lowestOdd = std::min(lowestOdd, l);
    }
    // Each pass reverses every stretch at or above the level. Levels 0, 1, 2, 1 give the order 0,
    // 3, 2, 1: the level 2 run alone is unchanged, then the last three are reversed together.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + static_cast<ptrdiff_t>(i), order.begin() + static_cast<ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

struct Paragraph {
    uint32_t start, end;
    bool rightToLeft = false;
    std::vector<ShapedRun> runs;
    std::vector<float> advance; // per code point, indexed from start
};

void BuildParagraph(Paragraph& p, const Font& font, const StyledText& styled, float fontSize)
{
    const uint32_t n = p.end - p.start;
    p.advance.assign(n, 0.0f);
    if (n == 0)
        return;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(styled.text.data() + p.start);
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    // A neutral base asks FriBidi to derive the paragraph direction from the text; the call writes
    // the resolved direction back into base.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(
            types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base, levels.data())
        == 0)
        std::fill(levels.begin(), levels.end(), 0);
    p.rightToLeft = FRIBIDI_IS_RTL(base);

    int previousFace = -1;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t g = p.start + i;
        const CharStyle& style = styled.styles[g];
        const int faceIndex = ChooseFace(font, styled.text[g], previousFace);
        previousFace = faceIndex;
        detail::FontFace* face = font.faces[static_cast<size_t>(faceIndex)].get();
        bool fauxBold = false;
        if (style.bold) {
            // Bold faces pair with regular ones by index, but the list may be shorter or hold
            // nulls. Without a usable bold glyph the regular face is kept and thickened.
            detail::FontFace* bold = static_cast<size_t>(faceIndex) < font.boldFaces.size()
                ? font.boldFaces[static_cast<size_t>(faceIndex)].get()
                : nullptr;
            if (bold && bold->HasGlyph(styled.text[g]))
                face = bold;
            else
                fauxBold = true;
        }
        const int px = TextPixelSize(fontSize * style.sizeScale);
        if (!p.runs.empty()) {
            ShapedRun& last = p.runs.back();
            // Extends the last run while nothing relevant to shaping changes. Colour is not
            // compared, so a colour change inside a word does not break ligatures or joining.
            if (last.level == levels[i] && last.face == face && last.fauxBold == fauxBold && last.pixelSize == px) {
                last.end = g + 1;
                continue;
            }
        }
        ShapedRun run;
        run.start = g;
        run.end = g + 1;
        run.level = levels[i];
        run.face = face;
        run.fauxBold = fauxBold;
        run.pixelSize = px;
        p.runs.push_back(std::move(run));
    }
    // Shaping waits until all runs have their final ends, because a run's glyphs depend on its
    // full extent.
    for (ShapedRun& run : p.runs) {
        Shape(run, styled.text, p.start, p.end);
        for (const ShapedGlyph& g : run.glyphs)
            if (g.cluster >= p.start && g.cluster < p.end)
                p.advance[g.cluster - p.start] += g.advance;
    }
}

// Returns whether a word had to be broken where the text offers no break.
bool BreakLines(const Paragraph& p, const std::u32string& text, bool wrap, float maxWidth, std::vector<LineSpan>& out)
{
    const auto trim = [&](uint32_t start, uint32_t end) {
        while (end > start && IsSpace(text[end - 1]))
            --end;
        return end;
    };
    // An empty paragraph still yields one line, so blank lines take up height.
    if (p.end == p.start) {
        out.push_back({ p.start, p.end, p.end, p.rightToLeft });
        return false;
    }
    if (!wrap || maxWidth <= 0.0f) {
        out.push_back({ p.start, p.end, trim(p.start, p.end), p.rightToLeft });
        return false;
    }
    bool broken = false;
    uint32_t lineStart = p.start;
    while (lineStart < p.end) {
        float width = 0.0f;
        int64_t lastBreak = -1;
        uint32_t end = p.end;
        for (uint32_t i = lineStart; i < p.end; ++i) {
            const float w = p.advance[i - p.start];
            // Spaces may hang past the edge, since they are trimmed anyway. Requiring i >
            // lineStart puts at least one code point on each line, so the outer loop advances even
            // when a single glyph is wider than the limit. The small tolerance absorbs rounding in
            // the summed widths.
            if (width + w > maxWidth + 0.01f && i > lineStart && !IsSpace(text[i])) {
                const bool atBreak = lastBreak >= static_cast<int64_t>(lineStart);
                // With a limit of 50 and advances of 10, "aaa bbb" overflows at the second b; the
                // last break is the space at 3, so the line ends at 4 and is trimmed to 3. With no
                // break on the line, the word is cut before i.
                end = atBreak ? static_cast<uint32_t>(lastBreak + 1) : i;
                broken = broken || !atBreak;
                break;
            }
            width += w;
            // Recorded after the overflow test, so lastBreak refers only to text that fits, apart
            // from hanging spaces.
            if (CanBreakAfter(text, i, p.end))
                lastBreak = i;
        }
        out.push_back({ lineStart, end, trim(lineStart, end), p.rightToLeft });
        lineStart = end;
    }
    return broken;
}

} // namespace

TextLayoutResult LayoutText(const std::shared_ptr<Font>& font, const TextSettings& settings)
{
    TextLayoutResult result;
    if (!font || !font->valid() || settings.fontSize <= 0.0f)
        return result;
    const StyledText styled = ParseRichText(settings.text, settings.richText, settings.fontSize, settings.bold);
    // Line ranges and glyph clusters in the result index this text, from which markup has been
    // removed, not settings.text.
    result.text = styled.text;
    const uint32_t total = static_cast<uint32_t>(styled.text.size());
    if (total == 0)
        return result;

    std::vector<Paragraph> paragraphs;
    // The newline belongs to neither paragraph. For "a\n" this gives 0..1 and the empty 2..2, so a
    // trailing newline makes a last blank line.
    for (uint32_t start = 0;;) {
        uint32_t end = start;
        while (end < total && styled.text[end] != U'\n')
            ++end;
        paragraphs.push_back({ start, end });
        if (end >= total)
            break;
        start = end + 1;
    }

    struct PendingLine {
        // Points into the paragraphs vector, which must not grow once lines are being collected.
        const Paragraph* paragraph;
        LineSpan span;
        float height, ascender;
    };
    std::vector<PendingLine> lines;
    // Line metrics come from the first face even where fallback faces supply glyphs, so mixed
    // scripts do not make line heights uneven.
    detail::FontFace& primary = *font->faces.front();
    // Line spacing is in hundredths of the font size: 20 at size 30 adds 6.
    const float extra = settings.lineSpacing * 0.01f * settings.fontSize;
    for (Paragraph& p : paragraphs) {
        BuildParagraph(p, *font, styled, settings.fontSize);
        std::vector<LineSpan> spans;
        if (BreakLines(p, styled.text, settings.wordWrap, settings.width, spans))
            result.wordBroken = true;
        for (const LineSpan& span : spans) {
            // The largest style on the line sets its height. Trailing spaces count too, since the
            // scan runs to end.
            float scale = 0.0f;
            for (uint32_t i = span.start; i < span.end; ++i)
                scale = std::max(scale, styled.styles[i].sizeScale);
            if (scale == 0.0f) // an empty line takes the style of the break that made it
                scale = span.start < total ? styled.styles[span.start].sizeScale
                                           : (span.start > 0 ? styled.styles[span.start - 1].sizeScale : 1.0f);
            const int px = TextPixelSize(settings.fontSize * scale);
            const detail::FaceExtents e = primary.Extents(px);
            lines.push_back({ &p, span, e.lineHeight() + extra, e.ascender });
        }
    }

    size_t kept = lines.size();
    if (settings.overflow != TextOverflow::Overflow && settings.height > 0.0f) {
        float used = 0.0f;
        for (size_t i = 0; i < lines.size(); ++i) {
            used += lines[i].height;
            // The first line is kept even if it is too tall. With a height of 50 and lines of 20,
            // the third brings the total to 60, so two are kept.
            if (i > 0 && used > settings.height + 0.5f) {
                kept = i;
                break;
            }
        }
    }
    result.truncated = kept < lines.size();
    float height = 0.0f;
    for (size_t i = 0; i < kept; ++i)
        height += lines[i].height;
    result.height = height;
    // y grows upwards from the bottom of the box. With a box of 100 and text of 40, the top is
    // 100, 70 for Middle or 40 for Bottom.
    float top = settings.height;
    if (settings.vertical == VerticalAlignment::Middle)
        top = (settings.height + height) * 0.5f;
    else if (settings.vertical == VerticalAlignment::Bottom)
        top = height;

    float y = top;
    for (size_t li = 0; li < kept; ++li) {
        const PendingLine& pl = lines[li];
        const LineSpan& span = pl.span;
        TextLine line;
        line.start = span.start;
        line.end = span.end;
        line.rightToLeft = span.rightToLeft;
        line.height = pl.height;
        line.baseline = y - pl.ascender;
        y -= pl.height;

        // The line's part of each run, in logical order, then in visual order.
        std::vector<const ShapedRun*> runs;
        std::vector<int> levels;
        // Runs cover the paragraph and may cross several lines, so overlapping ones are selected
        // here and their glyphs filtered by cluster below. Reordering has to happen per line,
        // after breaking, since each line is read on its own.
        for (const ShapedRun& run : pl.paragraph->runs)
            if (run.end > span.start && run.start < span.trimmedEnd) {
                runs.push_back(&run);
                levels.push_back(run.level);
            }
        const size_t firstGlyph = result.glyphs.size();
        float pen = 0.0f;
        for (size_t index : VisualOrder(levels)) {
            const ShapedRun& run = *runs[index];
            for (const ShapedGlyph& g : run.glyphs) {
                if (g.cluster < span.start || g.cluster >= span.trimmedEnd)
                    continue;
                const CharStyle& style = styled.styles[g.cluster];
                PlacedGlyph placed;
                placed.face = run.face;
                placed.glyph = g.glyph;
                placed.pixelSize = run.pixelSize;
                placed.fauxBold = run.fauxBold;
                // Shaping offsets shift only this glyph; the pen moves on by the advance alone.
                placed.pen = Vector2(pen + g.offset.x, line.baseline + g.offset.y);
                placed.color
                    = style.hasColor ? style.color.WithAlpha(style.color.a * settings.color.a) : settings.color;
                placed.hasColor = style.hasColor;
                placed.cluster = g.cluster;
                placed.line = static_cast<int>(li);
                result.glyphs.push_back(placed);
                pen += g.advance;
            }
        }
        line.width = pen;
        float x0 = 0.0f;
        if (settings.horizontal == HorizontalAlignment::Center)
            x0 = (settings.width - pen) * 0.5f;
        else if (settings.horizontal == HorizontalAlignment::Right)
            x0 = settings.width - pen;
        // Alignment needs the finished line width, so glyphs are first placed from 0 and then
        // shifted, beginning at this line's first glyph. In a box of 100, a centred line of 60
        // moves by 20; a line wider than the box gets a negative shift.
        for (size_t i = firstGlyph; i < result.glyphs.size(); ++i)
            result.glyphs[i].pen.x += x0;
        result.width = std::max(result.width, pen);
        result.lines.push_back(line);
    }
    return result;
}

} // namespace Engine
