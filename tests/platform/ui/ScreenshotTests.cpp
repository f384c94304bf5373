// A small UI drawn by the GL device into an offscreen window: a 9-sliced panel, a
// radial-filled image, Chinese and Arabic labels and a button with an outlined label.
// The picture is written to ui_screenshot.png in the test binary folder and checked at
// known pixels.
#include "UITestFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/Renderer.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "tests/support/GlShot.h"
#include "tests/support/GlSurface.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace Engine::UITest {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    int r, g, b;
};

// The picture every test here draws: a 9-sliced panel with a title, a radial dial,
// Chinese and Arabic labels and a button with an outlined label.
class UIShowcase : public UIFixture {
protected:
    void BuildShowcase();
    std::pair<Camera*, std::shared_ptr<RenderTexture>> BuildFilmedStage();
};

class UIScreenshotTest : public UIShowcase {
protected:
    void SetUp() override
    {
        UIShowcase::SetUp();
        std::string why;
        if (!surface_.Open("ui test", kWidth, kHeight, why))
            GTEST_SKIP() << why;
        gl_ = surface_.device();
        if (!Font::Default()->valid())
            GTEST_SKIP() << "the default fonts are not installed";
    }

    void TearDown() override
    {
        if (runtime)
            SceneDrawer::Current().DetachDevice(); // GL uploads go while the context lives
        UIShowcase::TearDown();
        surface_.Close();
    }

    [[nodiscard]] Rgb Pixel(int x, int y) const // from the bottom-left
    {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return { pixels_[i], pixels_[i + 1], pixels_[i + 2] };
    }
    [[nodiscard]] static bool Near(Rgb p, Rgb q, int tolerance = 6)
    {
        return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
    }
    // Pixels close to `colour` within a screen rectangle.
    [[nodiscard]] int Count(int x0, int y0, int x1, int y1, Rgb colour, int tolerance) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Near(Pixel(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }

    void Render()
    {
        RenderFrame frame;
        SceneDrawer::Collect(*runtime, *gl_, frame, kWidth, kHeight);
        gl_->Render(frame, kWidth, kHeight);
        int w = 0, h = 0;
        ASSERT_TRUE(gl_->ReadPixels(pixels_, w, h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }

    TestSupport::GlSurface surface_;
    GlRenderDevice* gl_ = nullptr;
    std::vector<uint8_t> pixels_;
};

Label* AddLabel(RectTransform* parent, const char* name, const std::string& text, Vector2 size, Vector2 position,
    float fontSize, Color color)
{
    RectTransform* rt = CreateUIObject(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->horizontalAlignment = HorizontalAlignment::Center;
    label->verticalAlignment = VerticalAlignment::Middle;
    return label;
}

void UIShowcase::BuildShowcase()
{
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.3f, 0.5f, 1);

    RectTransform* canvas = MakeCanvas();
    // A white 24 x 24 picture with a dark 4-texel frame, sliced at 8.
    auto frameTexture = std::make_shared<Texture2D>(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 20 || y >= 20;
            frameTexture->SetPixel(x, y, edge ? Color(0.3f, 0.2f, 0.1f, 1) : Color::white);
        }
    frameTexture->smooth = false;
    RectTransform* panel = MakeRect("Panel", canvas, { 900, 1400 });
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->sprite = Sprite::Create(frameTexture, {}, { 0.5f, 0.5f }, 100, { 8, 8, 8, 8 });
    panelImage->type = Image::Type::Sliced;
    panelImage->color = Color(0.95f, 0.9f, 0.8f, 1);

    AddLabel(panel, "Title", "<b>Quiz</b> Bridge", { 800, 140 }, { 0, 560 }, 96, Color(0.15f, 0.15f, 0.2f, 1));

    RectTransform* dial = MakeRect("Dial", panel, { 300, 300 }, { 0, 250 });
    auto* dialImage = dial->gameObject()->AddComponent<Image>();
    dialImage->type = Image::Type::Filled;
    dialImage->fillMethod = Image::FillMethod::Radial360;
    dialImage->fillOrigin = static_cast<int>(Image::Origin360::Top);
    dialImage->SetFillAmount(0.6f);
    dialImage->color = Color(1.0f, 0.5f, 0.0f, 1);

    const Color ink(0.1f, 0.2f, 0.6f, 1);
    AddLabel(panel, "Chinese", "你好，世界", { 800, 140 }, { 0, -100 }, 90, ink);
    AddLabel(panel, "Arabic", "مرحبا بالعالم", { 800, 140 }, { 0, -260 }, 90, ink);

    RectTransform* button = MakeRect("Button", panel, { 500, 150 }, { 0, -500 });
    auto* buttonImage = button->gameObject()->AddComponent<Image>();
    buttonImage->color = Color(0.2f, 0.7f, 0.3f, 1);
    button->gameObject()->AddComponent<Button>();
    Label* play = AddLabel(button, "Label", "Play", { 500, 150 }, { 0, 0 }, 80, Color::white);
    play->outlineWidth = 0.25f;
    play->raycastTarget = false;
}

TEST_F(UIScreenshotTest, PanelButtonRadialFillAndChineseAndArabicText)
{
    SetScreen(kWidth, kHeight);
    BuildShowcase();
    Step();
    ASSERT_NO_FATAL_FAILURE(Render());
    EXPECT_TRUE(SaveScreenshot(*gl_, std::string(QB_TEST_BINARY_DIR) + "/ui_screenshot.png"));

    // Pixels: screen = (270, 480) + reference / 2.
    const Rgb sky { 51, 77, 128 }, paper { 242, 230, 204 }, frame { 77, 51, 26 }, orange { 255, 128, 0 },
        green { 51, 179, 77 };
    EXPECT_TRUE(Near(Pixel(4, 4), sky)) << "outside the panel";
    EXPECT_TRUE(Near(Pixel(270 + 200, 605), paper)) << "inside the panel";
    // The panel's left edge is at x 45; its frame is 2 pixels of dark texels, tinted.
    EXPECT_TRUE(Near(Pixel(46, 480), Rgb { frame.r * 95 / 100, frame.g * 90 / 100, frame.b * 80 / 100 }, 8))
        << "the sliced frame";
    EXPECT_TRUE(Near(Pixel(270 + 50, 605), orange)) << "the filled part of the dial (east)";
    EXPECT_TRUE(Near(Pixel(260, 565), orange)) << "south-south-west is within 60% clockwise from the top";
    EXPECT_TRUE(Near(Pixel(270 - 40, 605 + 40), paper)) << "north-west is not";
    EXPECT_TRUE(Near(Pixel(270 + 110, 230), green)) << "the button";
    const Rgb inkRgb { 26, 51, 153 };
    EXPECT_GT(Count(70, 400, 470, 460, inkRgb, 40), 150) << "Chinese glyphs";
    EXPECT_GT(Count(70, 320, 470, 380, inkRgb, 40), 150) << "Arabic glyphs";
    EXPECT_GT(Count(200, 200, 340, 260, Rgb { 255, 255, 255 }, 10), 100) << "the white label";
    EXPECT_GT(Count(200, 200, 340, 260, Rgb { 0, 0, 0 }, 30), 50) << "with its black outline";
}

// A stage camera films layer 28 into a texture that a raw image shows right way up; the
// main camera does not see that layer; a released texture shows nothing of what it held.
// A stage camera filming layer 28 (a red and a yellow cube on green) into a texture that
// a raw image in the upper left shows; the main camera sees blue and skips that layer.
std::pair<Camera*, std::shared_ptr<RenderTexture>> UIShowcase::BuildFilmedStage()
{
    auto unlit = [](Color c) {
        auto m = std::make_shared<Material>(c);
        m->unlit = true;
        return m;
    };
    auto cube = [&](const char* name, Vector3 at, float size, Color c) {
        GameObject* o = GameObject::Create(name);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(unlit(c));
        o->transform()->SetPosition(at);
        o->transform()->SetLocalScale({ size, size, size });
        o->SetLayer(28);
    };
    cube("Red", { 0, -0.3f, 0 }, 0.5f, Color(1, 0, 0, 1));
    cube("Yellow", { 0, 0.6f, 0 }, 0.3f, Color(1, 1, 0, 1));
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    main->backgroundColor = Color(0, 0, 1, 1);
    main->cullingMask = ~(1u << 28);
    main->transform()->SetPosition({ 0, 0, -5 });
    auto* stage = GameObject::Create("Stage")->AddComponent<Camera>();
    stage->backgroundColor = Color(0, 1, 0, 1);
    stage->cullingMask = 1u << 28;
    stage->fieldOfView = 40;
    stage->transform()->SetPosition({ 0, 0, -4 });
    auto texture = std::make_shared<RenderTexture>(128, 128);
    stage->targetTexture = texture;

    RectTransform* canvas = MakeCanvas();
    RectTransform* shown = MakeRect("Shown", canvas, { 400, 400 }, { -300, 600 }); // 200 px, upper left
    shown->gameObject()->AddComponent<RawImage>()->texture = texture;
    return { stage, texture };
}

TEST_F(UIScreenshotTest, RenderTextureOnARawImageAndItsRelease)
{
    SetScreen(kWidth, kHeight);
    auto [stage, texture] = BuildFilmedStage();
    Render();
    EXPECT_TRUE(WritePng(std::string(QB_TEST_BINARY_DIR) + "/render_texture.png", pixels_, kWidth, kHeight));
    // The raw image covers x 20..220, y 680..880 (centre 120, 780).
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), { 0, 0, 255 })) << "the main camera skips layer 28";
    EXPECT_TRUE(Near(Pixel(25, 685), { 0, 255, 0 })) << "the stage background";
    const int red = Count(20, 680, 220, 780, { 255, 0, 0 }, 20);
    const int yellowBelow = Count(20, 680, 220, 780, { 255, 255, 0 }, 20);
    const int yellowAbove = Count(20, 780, 220, 880, { 255, 255, 0 }, 20);
    EXPECT_GT(red, 400);
    EXPECT_GT(yellowAbove, 100) << "the picture is the right way up";
    EXPECT_EQ(yellowBelow, 0);

    stage->SetEnabled(false);
    texture->Release();
    Render();
    EXPECT_EQ(Count(20, 680, 220, 880, { 255, 0, 0 }, 20), 0) << "nothing stale after the release";
    EXPECT_TRUE(Near(Pixel(120, 780), { 0, 0, 255 })) << "a released texture is transparent";
}

// The same UI on the desktop context and on the ES context a phone has.
class UIContextParity : public UIShowcase {
protected:
    void TearDown() override
    {
        SceneDrawer::Current().DetachDevice();
        UIShowcase::TearDown();
    }
};

TEST_F(UIContextParity, DesktopAndEsPicturesAgree)
{
    if (!Font::Default()->valid())
        GTEST_SKIP() << "the default fonts are not installed";
    SetScreen(kWidth, kHeight);
    BuildShowcase();
    Step();
    TestSupport::GlShot desktop, es;
    std::string reason;
    if (!TestSupport::DrawOnContext(*runtime, GlContextKind::Desktop, kWidth, kHeight, desktop, reason))
        GTEST_SKIP() << reason;
    ASSERT_TRUE(TestSupport::DrawOnContext(*runtime, GlContextKind::Es, kWidth, kHeight, es, reason)) << reason;
    EXPECT_TRUE(WritePng(std::string(QB_TEST_BINARY_DIR) + "/ui_screenshot_es.png", es.rgba, es.width, es.height));
    const TestSupport::ShotDifference d = TestSupport::Compare(desktop, es, 8);
    EXPECT_LE(d.share, 0.002) << "pixels more than 8 apart (largest " << d.largest << ")\n"
                              << desktop.description << "\n"
                              << es.description;
    EXPECT_LT(d.mean, 0.5);
    // Both drew the picture, not two equal blanks: the panel's paper colour is there.
    const size_t centre = (static_cast<size_t>(605) * kWidth + 470) * 4;
    EXPECT_NEAR(es.rgba[centre], 242, 6);
    EXPECT_NEAR(es.rgba[centre + 1], 230, 6);
}

TEST_F(UIContextParity, ARenderTextureOnBothContextsAgrees)
{
    SetScreen(kWidth, kHeight);
    BuildFilmedStage();
    Step();
    TestSupport::GlShot desktop, es;
    std::string reason;
    if (!TestSupport::DrawOnContext(*runtime, GlContextKind::Desktop, kWidth, kHeight, desktop, reason))
        GTEST_SKIP() << reason;
    ASSERT_TRUE(TestSupport::DrawOnContext(*runtime, GlContextKind::Es, kWidth, kHeight, es, reason)) << reason;
    const TestSupport::ShotDifference d = TestSupport::Compare(desktop, es, 8);
    EXPECT_LE(d.share, 0.002) << "pixels more than 8 apart (largest " << d.largest << ")";
    EXPECT_LT(d.mean, 0.5);
    // The filmed stage's green background is inside the raw image on ES too.
    const size_t corner = (static_cast<size_t>(685) * kWidth + 25) * 4;
    EXPECT_LT(es.rgba[corner], 10);
    EXPECT_GT(es.rgba[corner + 1], 245);
}

} // namespace
} // namespace Engine::UITest
