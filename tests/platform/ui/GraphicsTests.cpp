// What the canvas pass draws: image geometry (simple, sliced, filled), canvas group alpha,
// mask clipping, mesh effects, and draw order across canvases and within one.
#include "UITestFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshEffects.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"

namespace Engine::UITest {
namespace {

// Builds small user interfaces, draws a frame and checks the sprites and draw items that come out,
// without looking at rendered pixels. The fixture supplies a 1080 x 1920 screen, a canvas, and a
// 30 x 30 texture whose sprite has 10-texel borders. Rectangles are given as left, bottom, width
// and height in pixels, and the order of the frame's sprites is the draw order, later ones on top.
// A test that changes a component has to draw again, because a frame holds the result of its own
// Draw call.
class UIGraphicsTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        SetScreen(1080, 1920);
        canvas = MakeCanvas();
        texture = std::make_shared<Texture2D>(30, 30);
        sprite = Sprite::Create(texture, {}, { 0.5f, 0.5f }, 100.0f, { 10, 10, 10, 10 });
    }

    Image* MakeImage(const char* name, Transform* parent, Vector2 size, Vector2 position = { 0, 0 })
    {
        RectTransform* rt = MakeRect(name, parent, size, position);
        return rt->gameObject()->AddComponent<Image>();
    }

    RectTransform* canvas = nullptr;
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Sprite> sprite;
};

// Compares each component within 0.001 and names the failing index, so a message tells whether the
// position or the size is off.
void ExpectVec(const Vector4& actual, const Vector4& expected, const std::string& what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

TEST_F(UIGraphicsTest, LinearFillsCropTheQuadAndItsUvs)
{
    // A uv rectangle is a start and a signed size. For the whole picture v starts at 1 and has
    // size -1, because the rows are flipped.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector4 rect; // pixels
        Vector4 uv; // SpriteItem uv rect (rows flipped)
    };
    // A 200 x 100 image centred on a 1080 x 1920 screen: x 440..640, y 910..1010.
    const Case cases[] = {
        { Image::FillMethod::Horizontal, 0, 0.25f, { 440, 910, 50, 100 }, { 0, 1, 0.25f, -1 } },
        { Image::FillMethod::Horizontal, 1, 0.25f, { 590, 910, 50, 100 }, { 0.75f, 1, 0.25f, -1 } },
        { Image::FillMethod::Vertical, 0, 0.5f, { 440, 910, 200, 50 }, { 0, 1, 1, -0.5f } },
        { Image::FillMethod::Vertical, 1, 0.5f, { 440, 960, 200, 50 }, { 0, 0.5f, 1, -0.5f } },
        { Image::FillMethod::Horizontal, 0, 1.0f, { 440, 910, 200, 100 }, { 0, 1, 1, -1 } },
    };
    Image* image = MakeImage("Fill", canvas, { 200, 100 });
    // Made without borders and over the full texture, so uncropped uvs run from 0 to 1 and each
    // crop equals the fill fraction.
    image->sprite = Sprite::Create(texture);
    image->type = Image::Type::Filled;
    // Rect and uvs must be cropped together, or the picture would be squeezed. Horizontal from
    // origin 1 at 0.25 keeps the right 50 of 200 pixels: x = 640 - 50 = 590, and u starts at 0.75.
    // Vertical from origin 1 at 0.5 keeps the upper half, from y = 960 and v = 0.5.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        const RenderFrame frame = Draw();
        ASSERT_EQ(frame.sprites.size(), 1u);
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin "
            + std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        ExpectVec(frame.sprites[0].rect, c.rect, what + " rect");
        ExpectVec(frame.sprites[0].uvRect, c.uv, what + " uv");
        EXPECT_NE(frame.sprites[0].texture, 0u);
    }
    // An empty fill must send no sprite at all, not one of zero width.
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().sprites.empty()) << "nothing of an empty fill";
    image->SetFillAmount(2.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f) << "amounts are clamped";
}

TEST_F(UIGraphicsTest, RadialFillMasksThePictureBySweep)
{
    // Where a point is reached by the sweep: 360 from the top going clockwise.
    using M = Image::FillMethod;
    // Points run from 0 to 1 with y upwards, and the result is the fill amount at which the sweep
    // reaches them. Clockwise from the top, the right side comes at 0.25, the bottom at 0.5 and
    // the left at 0.75.
    EXPECT_NEAR(Image::RadialPosition(M::Radial360, 2, true, { 0.5f, 1.0f }), 0.0f, 1e-4f);
    EXPECT_NEAR(Image::RadialPosition(M::Radial360, 2, true, { 1.0f, 0.5f }), 0.25f, 1e-4f);
    EXPECT_NEAR(Image::RadialPosition(M::Radial360, 2, true, { 0.5f, 0.0f }), 0.5f, 1e-4f);
    EXPECT_NEAR(Image::RadialPosition(M::Radial360, 2, true, { 0.0f, 0.5f }), 0.75f, 1e-4f);
    // Turning the other way reaches the left side first, so 0.75 becomes 0.25.
    EXPECT_NEAR(Image::RadialPosition(M::Radial360, 2, false, { 0.0f, 0.5f }), 0.25f, 1e-4f) << "counter-clockwise";
    EXPECT_NEAR(Image::RadialPosition(M::Radial360, 0, true, { 0.0f, 0.5f }), 0.25f, 1e-4f) << "from the bottom";
    EXPECT_NEAR(Image::RadialPosition(M::Radial180, 0, true, { 0.5f, 1.0f }), 0.5f, 1e-4f)
        << "half disc over the bottom";
    EXPECT_NEAR(Image::RadialPosition(M::Radial90, 0, true, { 1.0f, 0.0f }), 1.0f, 1e-4f) << "quarter from the corner";

    Image* image = MakeImage("Radial", canvas, { 200, 200 });
    image->type = Image::Type::Filled;
    image->fillMethod = M::Radial360;
    image->fillOrigin = static_cast<int>(Image::Origin360::Top);
    // A quarter clockwise from the top covers just the top-right quadrant.
    image->SetFillAmount(0.25f);
    image->color = Color::red;
    const RenderFrame frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 1u);
    // Unlike a linear fill, the quad keeps its full size; the alpha of the mask texture hides the
    // unfilled part.
    ExpectVec(frame.sprites[0].rect, { 440, 860, 200, 200 }, "the whole rect, masked");
    const auto& mask = image->radialTexture();
    ASSERT_NE(mask, nullptr);
    // Stored rows run top-down: row 0 is the top of the picture.
    const int n = mask->width();
    // n/4 and 3n/4 are the middles of the quadrants, well away from the soft or jagged edges of
    // the sweep.
    EXPECT_GT(mask->GetPixel(n * 3 / 4, n / 4).a, 0.99f) << "top-right quadrant filled";
    EXPECT_LT(mask->GetPixel(n / 4, n / 4).a, 0.01f) << "top-left empty";
    EXPECT_LT(mask->GetPixel(n * 3 / 4, n * 3 / 4).a, 0.01f) << "bottom-right empty";
    // The version tells whether the texture was written again; a second draw with the same
    // settings must leave it alone.
    const uint64_t version = mask->version();
    (void)Draw();
    EXPECT_EQ(mask->version(), version) << "not made again while nothing changes";
    // Three quarters now include the bottom right, which was empty before; the top left is reached
    // last and stays empty.
    image->SetFillAmount(0.75f);
    (void)Draw();
    EXPECT_GT(mask->GetPixel(n * 3 / 4, n * 3 / 4).a, 0.99f);
    EXPECT_LT(mask->GetPixel(n / 4, n / 4).a, 0.01f);
}

TEST_F(UIGraphicsTest, SlicedImagesKeepTheirBordersAndPreserveAspectFitsTheSprite)
{
    Image* image = MakeImage("Panel", canvas, { 200, 100 });
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    RenderFrame frame = Draw();
    // Nine parts in rows from the bottom left to the top right, so index 0 is the first corner, 4
    // the centre and 8 the last corner.
    ASSERT_EQ(frame.sprites.size(), 9u);
    ExpectVec(frame.sprites[0].rect, { 440, 910, 10, 10 }, "bottom-left corner");
    // A border of 10 out of 30 texels is a third of the texture in each direction.
    ExpectVec(frame.sprites[0].uvRect, { 0, 1, 1 / 3.0f, -1 / 3.0f }, "its uvs");
    // The corners keep 10 pixels a side, and the centre takes the rest: 200 - 20 by 100 - 20.
    ExpectVec(frame.sprites[4].rect, { 450, 920, 180, 80 }, "stretched centre");
    ExpectVec(frame.sprites[8].rect, { 630, 1000, 10, 10 }, "top-right corner");
    image->fillCenter = false;
    EXPECT_EQ(Draw().sprites.size(), 8u);

    image->type = Image::Type::Simple;
    image->preserveAspect = true;
    frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 1u);
    // The square sprite is limited by the height of 100 and centred in the width: x = 440 + (200 -
    // 100) / 2 = 490.
    ExpectVec(frame.sprites[0].rect, { 490, 910, 100, 100 }, "a square sprite in a wide rect");
}

TEST_F(UIGraphicsTest, CanvasGroupAlphaMultipliesDownTheHierarchy)
{
    RectTransform* panel = MakeRect("Panel", canvas, { 400, 400 });
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Image* back = panel->gameObject()->AddComponent<Image>();
    back->color = Color(1, 1, 1, 0.8f);
    RectTransform* inner = MakeRect("Inner", panel, { 100, 100 });
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* icon = inner->gameObject()->AddComponent<Image>();
    RenderFrame frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 2u);
    // The image's own 0.8 times the group's 0.5; a group also affects a graphic on its own object.
    EXPECT_NEAR(frame.sprites[0].color.a, 0.4f, 1e-5f);
    // Both groups apply to the white icon: 0.5 x 0.5 = 0.25.
    EXPECT_NEAR(frame.sprites[1].color.a, 0.25f, 1e-5f);

    innerGroup->ignoreParentGroups = true;
    frame = Draw();
    EXPECT_NEAR(frame.sprites[1].color.a, 0.5f, 1e-5f) << "a group that ignores its parents starts afresh";

    // The back disappears, but the icon remains because its group still ignores the outer one.
    // Once that setting is off, the zero reaches it too and nothing is drawn.
    outer->alpha = 0.0f;
    frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 1u) << "invisible sprites are not sent";
    innerGroup->ignoreParentGroups = false;
    EXPECT_TRUE(Draw().sprites.empty());
    (void)icon;
}

TEST_F(UIGraphicsTest, MasksClipTheirChildrenToTheirRectangle)
{
    RectTransform* view = MakeRect("View", canvas, { 200, 200 });
    view->gameObject()->AddComponent<Image>();
    auto* mask = view->gameObject()->AddComponent<Mask>();
    Image* content = MakeImage("Content", view, { 600, 100 });
    // Placed 100 to the right, this mask spans x 590 to 690 and sticks out of the view, which ends
    // at 640. The shared part is the 50-wide strip expected for the deepest image.
    RectTransform* inner = MakeRect("Inner", view, { 100, 100 }, { 100, 0 });
    inner->gameObject()->AddComponent<RectMask2D>();
    Image* deep = MakeImage("Deep", inner, { 300, 300 });
    RenderFrame frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 3u);
    EXPECT_FALSE(frame.sprites[0].clip) << "the mask's own graphic";
    EXPECT_TRUE(frame.sprites[1].clip);
    ExpectVec(frame.sprites[1].clipRect, { 440, 860, 200, 200 }, "content clipped to the view");
    ExpectVec(frame.sprites[2].clipRect, { 590, 910, 50, 100 }, "nested masks intersect");

    // Only the mask's own graphic goes; the two images inside are still drawn.
    mask->showMaskGraphic = false;
    frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 2u) << "the mask graphic can be hidden";
    (void)content;
    (void)deep;
}

TEST_F(UIGraphicsTest, CanvasesDrawBySortingOrderAndGraphicsInHierarchyOrder)
{
    // Created before the other images but with the higher sorting order, so its red image must
    // still come last.
    RectTransform* top = MakeCanvas(0.0f, 5, "Top");
    Image* onTop = MakeImage("OnTop", top, { 10, 10 });
    onTop->color = Color::red;
    Image* first = MakeImage("First", canvas, { 10, 10 });
    first->color = Color::green;
    Image* child = MakeImage("Child", first->transform(), { 10, 10 });
    child->color = Color::blue;
    Image* second = MakeImage("Second", canvas, { 10, 10 });
    second->color = Color::yellow;
    RenderFrame frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 4u);
    EXPECT_EQ(frame.sprites[0].color, Color::green.ToVector4());
    EXPECT_EQ(frame.sprites[1].color, Color::blue.ToVector4()) << "children draw over their parent";
    EXPECT_EQ(frame.sprites[2].color, Color::yellow.ToVector4());
    EXPECT_EQ(frame.sprites[3].color, Color::red.ToVector4()) << "the higher sorting order last";

    // Moves the yellow image before the green one and its child, with no change to the sorting
    // orders.
    second->transform()->SetAsFirstSibling();
    frame = Draw();
    EXPECT_EQ(frame.sprites[0].color, Color::yellow.ToVector4()) << "sibling order is draw order";
    // Switching off the first image takes its child along, which leaves yellow and red.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Draw().sprites.size(), 2u) << "inactive subtrees are skipped";
}

TEST_F(UIGraphicsTest, ShadowAndOutlineAddTintedCopiesBeneath)
{
    // Half the reference size makes each unit half a pixel: the 100-unit image is 50 pixels wide
    // and starts at 270 - 25 = 245, and the distance (4, -6) becomes (2, -3).
    SetScreen(540, 960);
    Image* image = MakeImage("Badge", canvas, { 100, 100 });
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->effectDistance = { 4, -6 };
    RenderFrame frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 2u);
    ExpectVec(frame.sprites[0].rect, { 245 + 2, 455 - 3, 50, 50 }, "offset by the distance in reference units");
    // No colour was set, so this is the shadow's default alpha.
    EXPECT_NEAR(frame.sprites[0].color.a, 0.5f, 1e-5f);
    ExpectVec(frame.sprites[1].rect, { 245, 455, 50, 50 }, "the image itself on top");

    // With the shadow disabled, the five sprites are four outline copies and the image, which must
    // stay last so that it covers them.
    shadow->SetEnabled(false);
    image->gameObject()->AddComponent<Outline>()->effectColor = Color::black;
    frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 5u);
    EXPECT_EQ(frame.sprites[4].color, Color::white.ToVector4());
}

TEST_F(UIGraphicsTest, MaterialColourAndTintMultiplyTheGraphicColour)
{
    Image* image = MakeImage("Tinted", canvas, { 10, 10 });
    image->color = Color(1, 0.5f, 1, 1);
    image->material = std::make_shared<Material>(Color(0.5f, 1, 1, 1));
    // A duration of zero applies the tint at once, so the next draw already shows it.
    image->CrossFadeColor(Color(1, 1, 0.5f, 1), 0.0f);
    const RenderFrame frame = Draw();
    ASSERT_EQ(frame.sprites.size(), 1u);
    // Each of the three sources halves a different channel, so a missing factor would show up as a
    // 1 in its own channel.
    ExpectVec(frame.sprites[0].color, { 0.5f, 0.5f, 0.5f, 1 }, "colour x material x tint");
}

TEST_F(UIGraphicsTest, SpriteRenderersDrawATexturedQuadInTheWorld)
{
    GameObject* step = GameObject::Create("Step");
    step->SetLayer(3);
    step->transform()->SetPosition({ 1, 2, 3 });
    auto* renderer = step->AddComponent<SpriteRenderer>();
    // A 200 x 100 texel part of the texture, pivot at its bottom-left, 100 texels a unit.
    auto big = std::make_shared<Texture2D>(400, 200);
    // The part covers the right half and the lower half of the texture. That gives u from 0.5 to
    // 1, and v from 1 to 0.5 because rows are stored top-down.
    renderer->sprite = Sprite::Create(big, Rect { 200, 0, 200, 100 }, { 0, 0 });
    renderer->color = Color(1, 1, 1, 0.5f);
    renderer->sortingOrder = 7;
    // 200 by 100 texels at 100 per unit make 2 by 1 world units.
    EXPECT_EQ(renderer->size(), Vector2(2, 1));
    RenderFrame frame = Draw();
    ASSERT_EQ(frame.items.size(), 1u);
    const DrawItem& item = frame.items[0];
    EXPECT_EQ(item.primitive, PrimitiveType::Quad);
    EXPECT_TRUE(item.transparent);
    EXPECT_EQ(item.layer, 3);
    EXPECT_EQ(item.sortingOrder, 7);
    EXPECT_FLOAT_EQ(item.color.a, 0.5f);
    // The quad's origin is its middle, so with the pivot at the bottom left it lies half a size
    // away from the object: (1, 2) + (1, 0.5) = (2, 2.5).
    const Vector3 centre(item.world * Vector4(0, 0, 0, 1));
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f) << "the pivot sits on the object";
    EXPECT_NEAR(centre.y, 2.5f, 1e-5f);
    // The quad's bottom-left uv (0, 0) lands on the part's lower-left texel (row 199).
    ExpectVec(item.uvScaleOffset, { 0.5f, -0.5f, 0.5f, 1.0f }, "uv scale and offset");
    renderer->SetEnabled(false);
    EXPECT_TRUE(Draw().items.empty());
}

} // namespace
} // namespace Engine::UITest
