// Text: rich-text tags, line breaking and alignment, CJK fallback, Arabic shaping and
// right-to-left order, labels drawing from the glyph atlas, world labels, missing fonts.
#include "UITestFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldLabel.h"
#include "platform/ui/detail/FontFace.h"

#include <algorithm>

namespace Engine::UITest {
namespace {

// Runs text through its stages, from tag parsing and layout to sprites and painted textures. Many
// tests hand a string to Lay, which lays it out with the default font, and then compare lines,
// pens and glyphs with each other rather than with fixed pixel positions, so the checks rest
// little on exact font metrics. The label tests put components on a canvas and collect a frame
// instead. All of them share the font that SetUp loads and are skipped where it is not valid.
class UITextTest : public UIFixture {
protected:
    // A skip raised in SetUp keeps the test body from running, so the tests can use the font
    // without checking it again.
    void SetUp() override
    {
        UIFixture::SetUp();
        font = Font::Default();
        if (!font->valid())
            GTEST_SKIP() << "the default fonts are not installed";
    }

    // The size of 32 and the height of 400 are fixed, and the pixel bounds in the tests count on
    // them. Tests leave the width at 0 to learn the natural width of a text, then lay it out again
    // in a box derived from that.
    TextLayoutResult Lay(
        const std::string& text, float width = 0, HorizontalAlignment h = HorizontalAlignment::Left, bool wrap = true)
    {
        TextSettings s;
        s.text = text;
        s.fontSize = 32;
        s.width = width;
        s.height = 400;
        s.horizontal = h;
        s.wordWrap = wrap;
        return LayoutText(font, s);
    }

    // The text of each line, as laid out (logical order).
    static std::vector<std::u32string> Lines(const TextLayoutResult& r)
    {
        // Cuts by code point from the text the layout kept, with end exclusive. A newline belongs
        // to no line, while a space at a wrap stays with the line it ends.
        std::vector<std::u32string> out;
        for (const TextLine& l : r.lines)
            out.push_back(r.text.substr(l.start, l.end - l.start));
        return out;
    }

    std::shared_ptr<Font> font;
};

TEST_F(UITextTest, RichTextTagsStyleCharactersAndUnknownTagsStayText)
{
    // The base size is 36, so a size of 72 gives a scale of 72 / 36 = 2 and 50% gives 0.5. The
    // unknown tag stays in the text, and the pair \r\n comes out as one \n.
    const StyledText t = ParseRichText(
        "<color=#ff000080>Re</color><b>d</b> <size=72>x</size><size=50%>y</size> <u>z\r\nw", true, 36, false);
    EXPECT_EQ(t.text, U"Red xy <u>z\nw");
    // One style per character, which makes the indices below valid: R is 0, d is 2, the space 3, x
    // 4 and y 5.
    ASSERT_EQ(t.styles.size(), t.text.size());
    EXPECT_TRUE(t.styles[0].hasColor);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.5.
    EXPECT_EQ(t.styles[0].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_FALSE(t.styles[2].hasColor);
    EXPECT_TRUE(t.styles[2].bold);
    EXPECT_FALSE(t.styles[3].bold);
    EXPECT_FLOAT_EQ(t.styles[4].sizeScale, 2.0f);
    EXPECT_FLOAT_EQ(t.styles[5].sizeScale, 0.5f);
    EXPECT_EQ(ParseRichText("<b>x</b>", false, 36, false).text, U"<b>x</b>") << "rich text off";
    // A known tag with a value that cannot be read stays in the text as well.
    EXPECT_EQ(ParseRichText("a<color=nonsense>b", true, 36, false).text, U"a<color=nonsense>b");
    // The byte ff can start no UTF-8 sequence, so it becomes one replacement character. Decoding
    // goes on at the very next byte, and the three bytes after it still give their character.
    EXPECT_EQ(DecodeUtf8("a\xff\xe4\xbd\xa0"), U"a\uFFFD你");
}

TEST_F(UITextTest, WordsWrapAtSpacesAndLongWordsBreakAnywhere)
{
    // The natural width plus one pixel holds "one two" but not the third word.
    const float wide = Lay("one two").width;
    const TextLayoutResult r = Lay("one two three", wide + 1.0f);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string> { U"one two ", U"three" }));
    // The space is part of the line's text, yet it must not count in the width, or centred and
    // right-aligned lines would shift.
    EXPECT_NEAR(r.lines[0].width, wide, 0.01f) << "the trailing space takes no width";
    EXPECT_LT(r.lines[0].baseline, 400.0f);
    // Baselines are measured upwards from the bottom of the box, so a later line has the smaller
    // value.
    EXPECT_GT(r.lines[0].baseline - r.lines[1].baseline, 30.0f) << "lines go down";

    // Room for five letters and half a pixel. With no space to break at, the sixteen letters have
    // to be split, and wordBroken tells this apart from a wrap between words.
    const TextLayoutResult longWord = Lay("abcdefghijklmnop", Lay("abcde").width + 0.5f);
    ASSERT_GE(longWord.lines.size(), 3u);
    EXPECT_EQ(Lines(longWord)[0], U"abcde");
    EXPECT_TRUE(longWord.wordBroken);
    EXPECT_FALSE(r.wordBroken) << "broken at a space";

    EXPECT_EQ(Lay("one two three", wide + 1.0f, HorizontalAlignment::Left, false).lines.size(), 1u) << "no wrapping";
    // Two newlines in a row leave an empty line between them, which keeps its place in the list.
    EXPECT_EQ(Lines(Lay("a\nb\n\nc")), (std::vector<std::u32string> { U"a", U"b", U"", U"c" }));

    // Chinese breaks between characters, but never before closing punctuation.
    const float two = Lay("你好").width;
    // The first two characters would fit, but then the full stop would begin the next line. The
    // break moves one character back, so the second character goes down with the stop.
    const TextLayoutResult cjk = Lay("你好。世界", two + 1.0f);
    EXPECT_EQ(Lines(cjk), (std::vector<std::u32string> { U"你", U"好。", U"世界" }));
    EXPECT_FALSE(cjk.wordBroken) << "Chinese offers a break between characters";
}

TEST_F(UITextTest, LinesAlignInTheBox)
{
    // Pens count from the left edge of the box. A word 80 wide would start at 0, at (600 - 80) / 2
    // = 260 and at 600 - 80 = 520.
    const float box = 600;
    const TextLayoutResult left = Lay("Hello", box, HorizontalAlignment::Left);
    const TextLayoutResult centre = Lay("Hello", box, HorizontalAlignment::Center);
    const TextLayoutResult right = Lay("Hello", box, HorizontalAlignment::Right);
    const float w = left.lines[0].width;
    EXPECT_NEAR(left.glyphs.front().pen.x, 0.0f, 0.01f);
    EXPECT_NEAR(centre.glyphs.front().pen.x, (box - w) / 2, 0.01f);
    EXPECT_NEAR(right.glyphs.front().pen.x, box - w, 0.01f);

    TextSettings s;
    s.text = "Hi";
    s.fontSize = 32;
    s.width = 200;
    s.height = 300;
    // Taken before the vertical alignment is set, so this is the default position, at the top of
    // the box.
    const float top = LayoutText(font, s).lines[0].baseline;
    s.vertical = VerticalAlignment::Bottom;
    const TextLayoutResult bottom = LayoutText(font, s);
    s.vertical = VerticalAlignment::Middle;
    const float middle = LayoutText(font, s).lines[0].baseline;
    // The first baseline lies equally far below the top of the text block in both layouts. For a
    // block 38 high with its baseline at 8, that distance is 30: at the top of the box the
    // baseline is 300 - 30 = 270, and 270 + 38 equals 300 + 8.
    EXPECT_NEAR(top + bottom.height, 300.0f + bottom.lines[0].baseline, 0.01f);
    // Middle lies halfway between the two: with the same numbers, (270 + 8) / 2 = 139.
    EXPECT_NEAR(middle, (top + bottom.lines[0].baseline) / 2, 0.01f);

    // Lines at this size are more than 30 pixels apart, so a third would need over 90 of the 80
    // available. Truncation drops whole lines and reports it in the flag.
    s.text = "1\n2\n3\n4";
    s.height = 80;
    s.vertical = VerticalAlignment::Top;
    s.overflow = TextOverflow::Truncate;
    const TextLayoutResult cut = LayoutText(font, s);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.lines.size(), 2u) << "two lines of a 32-pixel font fit in 80";
}

TEST_F(UITextTest, ChineseFallsBackToTheCjkFaceAndShapesToRealGlyphs)
{
    const TextLayoutResult r = Lay("Level 3 关卡");
    // One glyph for each character, so a glyph can be looked up by its character's index: 0 is the
    // L and 8 the first Chinese character.
    ASSERT_EQ(r.glyphs.size(), r.text.size());
    const PlacedGlyph& guan = r.glyphs[8];
    const PlacedGlyph& l = r.glyphs[0];
    // Glyph 0 is what a font shows for a character it lacks, so a failed fallback would end up
    // here.
    EXPECT_NE(guan.glyph, 0u) << "not the missing-glyph box";
    EXPECT_NE(guan.face, l.face) << "a different face for the Chinese characters";
    // These two names tie the test to the families the default font uses, so a change of the
    // default fonts has to be followed here.
    EXPECT_NE(std::string(guan.face->familyName()).find("WenQuanYi"), std::string::npos);
    EXPECT_NE(std::string(l.face->familyName()).find("DejaVu"), std::string::npos);
    for (size_t i = 1; i < r.glyphs.size(); ++i)
        EXPECT_GT(r.glyphs[i].pen.x, r.glyphs[i - 1].pen.x) << "left to right";
}

TEST_F(UITextTest, ArabicIsShapedAndRunsRightToLeft)
{
    const TextLayoutResult r = Lay("مرحبا بالعالم");
    ASSERT_FALSE(r.glyphs.empty());
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_TRUE(r.lines[0].rightToLeft);
    for (const PlacedGlyph& g : r.glyphs)
        EXPECT_NE(g.glyph, 0u);
    // The first character read is the rightmost on screen.
    const auto first
        = std::find_if(r.glyphs.begin(), r.glyphs.end(), [](const PlacedGlyph& g) { return g.cluster == 0; });
    // Searched by cluster, the index of the character a glyph came from, because the glyphs are
    // stored from left to right on screen. In a right-to-left line the first character read is
    // therefore near the end of the list.
    ASSERT_NE(first, r.glyphs.end());
    for (const PlacedGlyph& g : r.glyphs)
        EXPECT_LE(g.pen.x, first->pen.x + 0.01f);
    // Equal neighbours are allowed, since several glyphs can share one cluster.
    for (size_t i = 1; i < r.glyphs.size(); ++i)
        EXPECT_LE(r.glyphs[i].cluster, r.glyphs[i - 1].cluster) << "visual order is the reverse of reading order";

    // Joining: a letter takes a different form next to another than on its own.
    const uint32_t alone = Lay("ب").glyphs.at(0).glyph;
    // Index 1 is the right-hand glyph, that is the first letter read, which joins to the one after
    // it. It is the same character as the single letter above, so only shaping can make the glyph
    // differ.
    const uint32_t joined = Lay("بب").glyphs.at(1).glyph;
    EXPECT_NE(alone, joined);

    // Mixed: Latin first in a left-to-right paragraph, the Arabic word after it, reversed.
    const TextLayoutResult mixed = Lay("abc مرحبا");
    // The Latin letters have clusters 0 to 2, the space 3 and the Arabic word 4 to 8. From left to
    // right the screen shows 0, 2, 8, 4, which the three comparisons below establish together.
    EXPECT_FALSE(mixed.lines[0].rightToLeft);
    const auto at = [&](uint32_t cluster) {
        return std::find_if(mixed.glyphs.begin(), mixed.glyphs.end(), [&](const PlacedGlyph& g) {
            return g.cluster == cluster;
        })->pen.x;
    };
    EXPECT_LT(at(0), at(4));
    EXPECT_GT(at(4), at(8)) << "inside the Arabic word the first letter is rightmost";
    EXPECT_GT(at(8), at(2));
}

TEST_F(UITextTest, MissingFontsLogOnceAndDrawNothing)
{
    // Capturing has to begin before the font is loaded, because loading is what logs: a warning
    // with the file's name and an error with the font's.
    LogCapture log;
    auto missing = FontLibrary::Current().LoadFont("Missing", { { "NoSuchFont-Regular.ttf", 0, "" } });
    EXPECT_FALSE(missing->valid());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchFont-Regular.ttf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    TextSettings s;
    s.text = "text";
    // A font without faces and no font at all both give an empty layout, so callers need no check
    // of their own.
    EXPECT_TRUE(LayoutText(missing, s).glyphs.empty());
    EXPECT_TRUE(LayoutText(nullptr, s).glyphs.empty());

    SetScreen(1080, 1920);
    RectTransform* canvas = MakeCanvas();
    auto* label = MakeRect("Label", canvas, { 400, 100 })->gameObject()->AddComponent<Label>();
    label->font = missing;
    label->text = "Hello";
    EXPECT_TRUE(Draw().sprites.empty());
}

// Counts full and partial texture uploads on top of the null device.
class UploadCounter final : public IRenderDevice {
public:
    void Render(const RenderFrame& frame, int width, int height) override { inner.Render(frame, width, height); }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override
    {
        return inner.ReadPixels(rgba, width, height);
    }
    TextureId CreateTexture(int width, int height, const uint8_t* rgba, TextureOptions options) override
    {
        // Counted before the call goes on, so a call the inner device turns down counts too.
        ++creates;
        return inner.CreateTexture(width, height, rgba, options);
    }
    bool UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba) override
    {
        ++fullUpdates;
        return inner.UpdateTexture(id, width, height, rgba);
    }
    bool UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* rgba) override
    {
        // Kept apart from the full updates, because the label test demands that new glyphs arrive
        // as regions and that no page is sent whole again.
        ++regionUpdates;
        return inner.UpdateTextureRegion(id, x, y, width, height, rgba);
    }
    void DestroyTexture(TextureId id) override { inner.DestroyTexture(id); }
    MeshId CreateMesh(const Mesh& mesh) override { return inner.CreateMesh(mesh); }
    bool UpdateMesh(MeshId id, const Mesh& mesh) override { return inner.UpdateMesh(id, mesh); }
    void DestroyMesh(MeshId id) override { inner.DestroyMesh(id); }
    RenderStats Stats() const override { return inner.Stats(); }

    // Texture and mesh ids are handed out by this device and come back to it, so they stay
    // consistent.
    NullRenderDevice inner;
    int creates = 0, fullUpdates = 0, regionUpdates = 0;
};

TEST_F(UITextTest, LabelsDrawGlyphsFromTheAtlasWithOutlinesBeneath)
{
    // Declared before the detach guard, because locals are destroyed in reverse order: the guard
    // runs while the counter still exists, even when a failed ASSERT leaves the test early.
    UploadCounter counter;
    struct Detach { // the drawer must let go of the counter before it goes
        ~Detach() { SceneDrawer::Current().DetachDevice(); }
    } detach;
    // Half of 1080 x 1920, so the canvas scales by 0.5 and the font size of 60 becomes 30 pixels
    // on screen.
    SetScreen(540, 960);
    RectTransform* canvas = MakeCanvas();
    auto* label = MakeRect("Label", canvas, { 800, 200 })->gameObject()->AddComponent<Label>();
    label->text = "AB";
    label->fontSize = 60;
    label->color = Color::red;
    label->horizontalAlignment = HorizontalAlignment::Center;
    label->verticalAlignment = VerticalAlignment::Middle;
    RenderFrame frame;
    // Collected directly, since Draw would use the fixture's own device and the counter would see
    // nothing.
    SceneDrawer::Collect(*runtime, counter, frame, 540, 960);
    ASSERT_EQ(frame.sprites.size(), 2u);
    EXPECT_EQ(frame.sprites[0].color, Color::red.ToVector4());
    EXPECT_NE(frame.sprites[0].texture, 0u);
    EXPECT_EQ(frame.sprites[0].texture, frame.sprites[1].texture) << "one atlas page";
    EXPECT_LT(frame.sprites[0].rect.x, frame.sprites[1].rect.x);
    // Rasterised at 60 x 0.5 pixels: a capital is a little over 20 pixels high.
    EXPECT_GT(frame.sprites[0].rect.w, 15.0f);
    EXPECT_LT(frame.sprites[0].rect.w, 30.0f);
    // Halfway between the left edge of the first glyph and the right edge of the last, where z is
    // a width. The screen's middle is 540 / 2 = 270, and the 3 pixels allow for the blank margins
    // beside the letters.
    const float centre = (frame.sprites[0].rect.x + frame.sprites[1].rect.x + frame.sprites[1].rect.z) / 2;
    EXPECT_NEAR(centre, 270.0f, 3.0f) << "centred";
    const int creates = counter.creates;

    label->text = "ABCD";
    label->outlineWidth = 0.2f;
    label->outlineColor = Color32(0, 0, 0, 255);
    // Empties the frame, so the count below is that of the second collect alone.
    frame = RenderFrame {};
    SceneDrawer::Collect(*runtime, counter, frame, 540, 960);
    // Four outlines followed by four fills, so sprites 0 and 4 are the same letter.
    ASSERT_EQ(frame.sprites.size(), 8u);
    EXPECT_EQ(frame.sprites[0].color, Color::black.ToVector4()) << "outlines first";
    EXPECT_GT(frame.sprites[0].rect.z, frame.sprites[4].rect.z) << "an outline is wider than its glyph";
    EXPECT_EQ(frame.sprites[7].color, Color::red.ToVector4());
    EXPECT_EQ(counter.creates, creates) << "new glyphs go into the same page";
    EXPECT_EQ(counter.fullUpdates, 0);
    EXPECT_GE(counter.regionUpdates, 1) << "as a region update";
    label->fontMaterial()->SetFloat("_OutlineSoftness", 0.05f);
    EXPECT_FLOAT_EQ(label->fontMaterial()->GetFloat("_OutlineSoftness"), 0.05f);
}

TEST_F(UITextTest, ScaledLabelsMagnifyTheirGlyphsAndTheFullAtlasStartsOver)
{
    SetScreen(1080, 1920);
    RectTransform* canvas = MakeCanvas();
    RectTransform* holder = MakeRect("Holder", canvas, { 400, 200 });
    auto* label = MakeRect("Label", holder, { 400, 200 })->gameObject()->AddComponent<Label>();
    label->text = "W";
    label->fontSize = 50;
    // The unscaled width is the measure for the scaled one below.
    const float plain = Draw().sprites.at(0).rect.z;
    GlyphAtlas& atlas = FontLibrary::Current().atlas();
    const size_t glyphs = atlas.glyphCount();
    holder->SetLocalScale({ 2, 2, 1 });
    EXPECT_NEAR(Draw().sprites.at(0).rect.z, 2 * plain, 0.01f);
    holder->SetLocalScale({ 1.37f, 1.37f, 1 });
    (void)Draw();
    // Neither 2 nor 1.37 added a glyph, so the scale stretches the existing one. Rendering a new
    // size for every step of an animation would soon fill the atlas.
    EXPECT_EQ(atlas.glyphCount(), glyphs) << "animating a scale renders no new glyph sizes";

    // Glyphs more than half a page high take a page each.
    LogCapture log;
    // Asks the atlas directly for up to twenty huge glyphs of the last face in the list. A page
    // index below 0 means that the glyph found no place.
    detail::FontFace& face = *font->faces.back();
    int placed = 0;
    for (uint32_t glyph = 3000; glyph < 3020 && !atlas.overflowed(); ++glyph)
        placed += atlas.Get(face, glyph, 720, false, 0).page >= 0 ? 1 : 0;
    ASSERT_TRUE(atlas.overflowed()) << placed << " placed on " << atlas.pageCount() << " pages";
    EXPECT_EQ(atlas.pageCount(), static_cast<size_t>(GlyphAtlas::kMaxPages));
    // One less than the number of pages, which leaves room for the page that already holds the
    // label's glyph.
    EXPECT_GE(placed, GlyphAtlas::kMaxPages - 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Glyph atlas is full"));
    // The overflow flag stays set until this draw, which empties the atlas and renders the label's
    // glyph anew. The small glyph count afterwards shows that the huge ones are gone.
    const RenderFrame frame = Draw();
    EXPECT_FALSE(atlas.overflowed());
    EXPECT_EQ(frame.sprites.size(), 1u) << "the label is drawn again from the emptied atlas";
    EXPECT_LE(atlas.glyphCount(), 2u);
}

TEST_F(UITextTest, AutoSizingPicksTheLargestFittingSize)
{
    SetScreen(1080, 1920);
    RectTransform* canvas = MakeCanvas();
    auto* label = MakeRect("Label", canvas, { 300, 100 })->gameObject()->AddComponent<Label>();
    label->text = "A fairly long sentence";
    label->enableAutoSizing = true;
    label->fontSizeMin = 10;
    label->fontSizeMax = 80;
    const TextLayoutResult& r = label->GetLayout();
    // Strictly between the limits, so the size was found by fitting and is not just one of the two
    // ends.
    EXPECT_GT(label->fontSizeUsed(), 10.0f);
    EXPECT_LT(label->fontSizeUsed(), 80.0f);
    EXPECT_LE(r.height, 100.5f);
    EXPECT_FALSE(r.truncated);
    label->text = "A";
    (void)label->GetLayout();
    // A single letter fits even at the maximum, so the search must reach exactly 80 and not stop a
    // little short of it. The new text also has to replace the layout of the old one.
    EXPECT_EQ(label->fontSizeUsed(), 80.0f);
    // A long word two lines could hold broken in half: a smaller size keeps it whole.
    label->text = "Wiederbeleben";
    const TextLayoutResult& whole = label->GetLayout();
    // Fitting the height is not enough: a size at which the word splits counts as too large, even
    // if both halves would fit the box.
    EXPECT_FALSE(whole.wordBroken);
    EXPECT_EQ(whole.lines.size(), 1u);
    EXPECT_LE(whole.width, 300.5f);
}

TEST_F(UITextTest, WorldLabelsPaintTheirTextIntoATextureQuad)
{
    GameObject* o = GameObject::Create("Name");
    auto* label = o->AddComponent<WorldLabel>();
    label->text = "You";
    label->color = Color::green;
    label->outlineWidth = 0.1f;
    label->outlineColor = Color32(0, 0, 0, 255);
    const auto& tex = label->texture();
    ASSERT_NE(tex, nullptr);
    const Rect b = label->localBounds();
    EXPECT_NEAR(b.x + b.width / 2, 0.0f, 0.3f) << "centred on the object";
    // Three letters are wider than one em, 3.6, but narrower than three, 10.8.
    EXPECT_GT(b.width, 3.6f) << "three letters at an em of 3.6 units";
    EXPECT_LT(b.width, 3.6f * 3);
    // One opaque pixel of each colour is enough. The alpha test keeps the empty background from
    // passing for the black outline.
    bool green = false, black = false;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            const Color c = tex->GetPixel(x, y);
            green = green || (c.a > 0.9f && c.g > 0.9f && c.r < 0.1f);
            black = black || (c.a > 0.9f && c.g < 0.1f);
        }
    EXPECT_TRUE(green);
    EXPECT_TRUE(black) << "the outline";
    // The version stands for the painted content, so an equal value means no repaint. The faded
    // alpha shows up in the colour of the drawn item instead, as checked below.
    const uint64_t version = tex->version();
    label->color.a = 0.5f;
    EXPECT_EQ(label->texture()->version(), version) << "alpha fades do not repaint";

    RenderFrame frame = Draw();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_TRUE(frame.items[0].transparent);
    EXPECT_FLOAT_EQ(frame.items[0].color.a, 0.5f);
    // An empty text gives no item at all, rather than an empty quad.
    label->text = "";
    EXPECT_TRUE(Draw().items.empty());
}

} // namespace
} // namespace Engine::UITest
