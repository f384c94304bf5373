// Rect layout: anchors, pivots, offsets and the canvas scaler at several screen sizes,
// and the transform swap that gives UI objects their RectTransform.
#include "UITestFixture.h"

#include "platform/engine/GameObject.h"

#include <cmath>

namespace Engine::UITest {
namespace {

// Checks how layout settings turn into rectangles on screen, and how an object swaps its plain
// transform for a RectTransform. The layout tests set a screen size, build a canvas and position
// rectangles under it through anchors, pivots, offsets or the plain transform calls. They then
// compare the results in two spaces: rect() in canvas units around the pivot, and WorldRect() in
// screen pixels from the bottom-left corner. The canvas scale links the two, and the expected
// numbers treat 1080 x 1920 as scale 1, so 540 x 960 halves every length.
class UIRectTransformTest : public UIFixture { };

// Compares the four numbers separately with EXPECT, so one failure reports every side that is off.
// The 0.01 tolerance absorbs float rounding from scaling.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(UIRectTransformTest, ReplaceTransformKeepsPoseHierarchyAndOrder)
{
    // The object sits between two siblings on purpose: a replacement appended at the end would
    // report index 2 instead of 1.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* first = GameObject::Create("First", parent->transform());
    GameObject* object = GameObject::Create("Object", parent->transform());
    GameObject* last = GameObject::Create("Last", parent->transform());
    GameObject* child = GameObject::Create("Child", object->transform());
    object->transform()->SetLocalPosition({ 1, 2, 3 });
    object->transform()->SetLocalScale({ 2, 2, 2 });
    // Taken before the swap, because the Ref can be tested after its target is gone, while a raw
    // pointer could not show that.
    Ref<Transform> old(object->transform());

    auto* rt = object->ReplaceTransform<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(object->transform(), rt);
    EXPECT_EQ(object->GetComponent<Transform>(), rt);
    EXPECT_FALSE(old) << "the old transform is gone";
    EXPECT_EQ(rt->gameObject(), object);
    EXPECT_EQ(rt->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rt->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(rt->parent(), parent->transform());
    EXPECT_EQ(rt->GetSiblingIndex(), 1u);
    EXPECT_EQ(parent->GetChild(0), first);
    EXPECT_EQ(parent->GetChild(2), last);
    EXPECT_EQ(child->transform()->parent(), rt);
    EXPECT_EQ(object->ReplaceTransform<RectTransform>(), rt) << "a second call keeps the RectTransform";
    // A count of one shows that the new transform took the old one's place instead of being added
    // beside it.
    EXPECT_EQ(object->components().size(), 1u);
}

TEST_F(UIRectTransformTest, CanvasScalerMatchesWidthHeightOrBlend)
{
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Match 0 uses the width ratio and match 1 the height ratio. For a 1000 x 1000 screen these
    // are about 0.926 and 0.521, and halfway gives the root of their product, about 0.694. At 540
    // x 960 both ratios are 0.5, so match makes no difference.
    const Case cases[] = {
        { 1080, 1920, 0.0f, 1.0f },
        { 540, 960, 0.0f, 0.5f },
        { 540, 960, 1.0f, 0.5f },
        { 1000, 1000, 0.0f, 1000.0f / 1080.0f },
        { 1000, 1000, 1.0f, 1000.0f / 1920.0f },
        // Halfway is the geometric mean of the two ratios.
        { 1000, 1000, 0.5f, std::sqrt((1000.0f / 1080.0f) * (1000.0f / 1920.0f)) },
    };
    RectTransform* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        // Read without stepping a frame, so the factor has to follow the new screen size and match
        // at once.
        const float scale = canvas->gameObject()->GetComponent<Canvas>()->scaleFactor();
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        // The rect is measured from the central pivot: 540 x 960 at scale 0.5 gives 1080 x 1920
        // units starting at (-540, -960).
        ExpectRect(canvas->rect(),
            Rect { -c.width / scale / 2, -c.height / scale / 2, c.width / scale, c.height / scale },
            "canvas rect in reference units");
        ExpectRect(canvas->WorldRect(), Rect { 0, 0, static_cast<float>(c.width), static_cast<float>(c.height) },
            "canvas covers the screen");
    }
}

TEST_F(UIRectTransformTest, AnchorsPivotsAndOffsetsPlaceRectanglesOnScreen)
{
    struct Layout {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        // Expected pixel rect from screen size W x H and scale s.
        Rect (*expected)(float W, float H, float s);
    };
    const Layout layouts[] = {
        { "centred", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 200, 100 }, { 0, 0 },
            [](float W, float H, float s) {
                // Half the size comes off the screen centre: on 540 x 960 the result is x 220, y
                // 455, 100 wide and 50 high.
                return Rect { W / 2 - 100 * s, H / 2 - 50 * s, 200 * s, 100 * s };
            } },
        { "bottom-left", { 0, 0 }, { 0, 0 }, { 0, 0 }, { 100, 100 }, { 10, 20 },
            [](float W, float H, float s) {
                return Rect { 10 * s, 20 * s, 100 * s, 100 * s };
            } },
        { "top-right, pivot top-right", { 1, 1 }, { 1, 1 }, { 1, 1 }, { 100, 50 }, { -10, -20 },
            [](float W, float H, float s) {
                // The pivot is the rect's own top-right corner, so its right edge is 10 units in
                // and its left edge 10 + 100 = 110 in. Vertically, 20 + 50 = 70.
                return Rect { W - 110 * s, H - 70 * s, 100 * s, 50 * s };
            } },
        { "top strip", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { -100, 200 }, { 0, -50 },
            [](float W, float H, float s) {
                // Across the stretched axis sizeDelta is added to the anchor span, so -100 leaves
                // a 50 unit margin on both sides. Vertically the anchors coincide, so 200 is the
                // plain height, hanging from 50 below the top.
                return Rect { 50 * s, H - 250 * s, W - 100 * s, 200 * s };
            } },
        { "centre anchor, pivot at left", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0.5f }, { 300, 100 }, { -50, 0 },
            [](float W, float H, float s) {
                return Rect { W / 2 - 50 * s, H / 2 - 50 * s, 300 * s, 100 * s };
            } },
    };
    const struct {
        int width, height;
        float scale;
    } screens[] = { { 1080, 1920, 1.0f }, { 540, 960, 0.5f } };
    RectTransform* canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    for (const Layout& l : layouts) {
        RectTransform* rt = CreateUIObject(l.name, canvas);
        rt->SetAnchors(l.anchorMin, l.anchorMax);
        rt->SetPivot(l.pivot);
        rt->SetSizeDelta(l.sizeDelta);
        rt->SetAnchoredPosition(l.anchoredPosition);
        rects.push_back(rt);
    }
    // The rectangles are set up once and only the screen changes, so the second pass proves that
    // they follow it without being set again.
    for (const auto& screen : screens) {
        SetScreen(screen.width, screen.height);
        for (size_t i = 0; i < rects.size(); ++i)
            ExpectRect(rects[i]->WorldRect(),
                layouts[i].expected(static_cast<float>(screen.width), static_cast<float>(screen.height), screen.scale),
                layouts[i].name);
    }
}

TEST_F(UIRectTransformTest, OffsetsOfAStretchedRectFollowTheParentSize)
{
    SetScreen(540, 960);
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = CreateUIObject("Panel", canvas);
    panel->SetAnchors({ 0, 0 }, { 1, 1 });
    panel->SetOffsetMin({ 10, 20 });
    panel->SetOffsetMax({ -30, -40 });
    EXPECT_EQ(panel->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(panel->offsetMax(), Vector2(-30, -40));
    // The insets leave 1080 - 10 - 30 = 1040 by 1920 - 20 - 40 = 1860 units, centred on the pivot.
    // The pixel rect below is half of that, starting at (5, 10).
    ExpectRect(panel->rect(), Rect { -(1080 - 40) / 2.0f, -(1920 - 60) / 2.0f, 1040, 1860 }, "local rect");
    ExpectRect(panel->WorldRect(), Rect { 5, 10, 520, 930 }, "pixels");

    // A child pinned to the panel's top-right corner moves when the panel shrinks.
    RectTransform* badge = CreateUIObject("Badge", panel);
    badge->SetAnchors({ 1, 1 }, { 1, 1 });
    badge->SetSizeDelta({ 40, 40 });
    panel->SetOffsetMax({ -230, -40 });
    // The panel's right edge is now 230 units, or 115 pixels, from the screen's right. The badge
    // is 20 pixels wide and centred on that corner, so it starts at 540 - 115 - 10 = 415.
    ExpectRect(badge->WorldRect(), Rect { 540 - 115 - 10, 960 - 20 - 10, 20, 20 }, "badge follows the corner");
    SetScreen(1080, 1920);
    Step();
    EXPECT_NEAR(badge->position().x, 1080 - 230, 0.01f) << "and the screen size, after the frame's layout";
}

TEST_F(UIRectTransformTest, MovingThroughTheTransformCallsUpdatesTheAnchoredPosition)
{
    SetScreen(1080, 1920);
    RectTransform* canvas = MakeCanvas();
    RectTransform* toast = MakeRect("Toast", canvas, { 400, 100 });
    // World space under a screen canvas is the screen in pixels (toasts start below it).
    toast->SetPosition({ 540, -150, 0 });
    // The anchor is the canvas centre, (540, 960) in pixels, so a world y of -150 reads as -1110
    // from it.
    EXPECT_NEAR(toast->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(toast->anchoredPosition().y, -150.0f - 960.0f, 1e-3f);
    Vector3 local = toast->localPosition();
    local.y += 300;
    toast->SetLocalPosition(local);
    EXPECT_NEAR(toast->anchoredPosition().y, -150.0f - 960.0f + 300.0f, 1e-3f);
    toast->SetAnchoredPosition({ 5, 6 });
    EXPECT_NEAR(toast->position().x, 545.0f, 1e-3f);
    EXPECT_NEAR(toast->position().y, 966.0f, 1e-3f);
}

TEST_F(UIRectTransformTest, ReparentingKeepsTheLocalLayoutAgainstTheNewParent)
{
    SetScreen(1080, 1920);
    RectTransform* canvas = MakeCanvas();
    GameObject* holder = GameObject::Create("Holder");
    RectTransform* screen = CreateUIObject("Screen", holder->transform());
    screen->SetAnchors({ 0, 0 }, { 1, 1 });
    screen->SetSizeDelta({ 0, 0 });
    RectTransform* button = MakeRect("Button", screen, { 200, 100 }, { 0, 300 });
    // Passing false keeps the anchors and offsets instead of the world pose, so the stretched
    // screen takes the canvas size. Its first parent, Holder, was created with a plain transform.
    screen->SetParent(canvas, false);
    ExpectRect(screen->WorldRect(), Rect { 0, 0, 1080, 1920 }, "a stretched screen fills the canvas");
    ExpectRect(button->WorldRect(), Rect { 440, 960 + 300 - 50, 200, 100 }, "its button keeps its anchored place");
}

TEST_F(UIRectTransformTest, InsetFromEdgesAndScreenPointsInLocalSpace)
{
    SetScreen(1080, 1920);
    RectTransform* canvas = MakeCanvas();
    RectTransform* bar = CreateUIObject("Bar", canvas);
    // One call settles one axis, so both are needed. From the top, 100 + 150 puts the bottom edge
    // at 1920 - 250 = 1670.
    bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 150);
    bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 40, 500);
    ExpectRect(bar->WorldRect(), Rect { 40, 1920 - 250, 500, 150 }, "inset from top and left");
    Vector2 local;
    // This point is the bar's centre: 40 + 250 = 290 across and 1670 + 75 = 1745 up. With a
    // central pivot it maps to local zero.
    ASSERT_TRUE(bar->ScreenToLocal({ 290, 1920 - 175 }, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    EXPECT_TRUE(bar->ContainsScreenPoint({ 41, 1920 - 101 }));
    EXPECT_FALSE(bar->ContainsScreenPoint({ 39, 1920 - 101 }));

    // Rotated a quarter turn about its centre, it stands upright.
    bar->SetLocalEulerAngles({ 0, 0, 90 });
    // Width and height trade places around the same centre, (290, 1745), so the left edge is 75
    // away and the bottom 250.
    ExpectRect(bar->WorldRect(), Rect { 290 - 75, 1920 - 175 - 250, 150, 500 }, "turned");
    // The two points tell the poses apart: 240 below the centre is inside only once turned, and
    // 200 to the left was inside only before.
    EXPECT_TRUE(bar->ContainsScreenPoint({ 290, 1920 - 175 - 240 }));
    EXPECT_FALSE(bar->ContainsScreenPoint({ 290 - 200, 1920 - 175 }));
}

} // namespace
} // namespace Engine::UITest
