// Text sizes beyond what the glyph atlas can hold (a <size> tag of tens of millions of
// pixels, a huge or non-finite font size) are drawn at the largest size it holds.
#include "UITestFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <cmath>
#include <limits>

namespace Engine::UITest {
namespace {

using UITextSizeTest = UIFixture;

TEST_F(UITextSizeTest, PixelSizesStayWithinTheAtlas)
{
    struct Case {
        float pixels;
        int expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : { Case { 36.4f, 36 }, Case { 0.2f, 1 }, Case { -5.0f, 1 }, Case { 2e7f, kMaxTextPixelSize },
             Case { 1e30f, kMaxTextPixelSize }, Case { inf, kMaxTextPixelSize }, Case { -inf, 1 },
             Case { std::nanf(""), 1 } }) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(TextPixelSize(c.pixels), c.expected);
    }
    static_assert(kMaxTextPixelSize * 2 <= GlyphAtlas::kPageSize, "a glyph of the largest size fits a page");
}

TEST_F(UITextSizeTest, HugeSizeTagsLayOutAndDrawClamped)
{
    auto font = Font::Default();
    if (!font->valid())
        GTEST_SKIP() << "the default fonts are not installed";
    for (const char* text :
        { "a<size=20000000>big</size>b", "<size=+99999999>x", "<size=999999999%>y", "<size=inf>z" }) {
        SCOPED_TRACE(text);
        TextSettings s;
        s.text = text;
        s.fontSize = 32;
        s.width = 500;
        s.height = 400;
        const TextLayoutResult r = LayoutText(font, s);
        ASSERT_FALSE(r.glyphs.empty());
        for (const PlacedGlyph& g : r.glyphs)
            EXPECT_LE(g.pixelSize, kMaxTextPixelSize);
        EXPECT_TRUE(std::isfinite(r.height) && std::isfinite(r.width));
    }
    // A label sized far beyond the screen still draws (through the atlas) without fault.
    RectTransform* canvas = MakeCanvas();
    auto* label = MakeRect("Label", canvas, { 400, 100 })->gameObject()->AddComponent<Label>();
    label->text = "<size=50000000>Q</size>";
    label->fontSize = 3e38f;
    Step();
    EXPECT_NO_FATAL_FAILURE(Draw());
}

} // namespace
} // namespace Engine::UITest
