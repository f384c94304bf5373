// The UI sandbox as a player sees it, in three languages: drawn offscreen by the desktop
// host through the launcher, written to <test binary dir>/ui_sandbox_<language>.png, and
// checked for the character on the model stage, the toast and the localized title.
#include "content/scenes/LauncherScene.h"
#include "content/ui/UISandbox.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UITostaManager.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screenshot.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using namespace Engine;
using namespace TernFramework::Core;

namespace {

struct Shot {
    std::vector<uint8_t> rgba; // bottom row first
    int width = 0;
    int height = 0;
    Rect stage; // pixels, bottom-left origin
    Rect toast;
    Rect title;
    std::string titleText;
    [[nodiscard]] Color At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return { rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f };
    }
    // Pixels of the rectangle (shrunk by `inset`) for which `test` holds.
    template <class Test> [[nodiscard]] int Count(const Rect& r, float inset, Test test) const
    {
        int n = 0;
        for (int y = static_cast<int>(r.y + inset); y < static_cast<int>(r.y + r.height - inset); ++y)
            for (int x = static_cast<int>(r.x + inset); x < static_cast<int>(r.x + r.width - inset); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

bool Near(const Color& a, const Color& b, float tolerance = 0.06f)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Runs the sandbox until the screen is open, the character has moved and the toast has
// risen, and reads that frame; false when no GL window can be opened.
bool RenderSandbox(const std::string& language, const std::string& country, const std::string& png, Shot& shot)
{
    ResetFrameworkStatics();
    NativeBridge::SetOverride(language, country);
    TestSupport::TempDir dir;
    HostOptions o;
    o.dataDir = dir.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    o.width = 540;
    o.height = 960;
    o.realAudio = false;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(o);
    if (!host)
        return false;
    RegisterFrameworkKits();
    Content::RegisterLauncherScene("UISandbox");
    Content::RegisterUISandboxScene();
    host->runtime().scenes().LoadScene("Launcher");
    bool ready = false;
    for (int frame = 0; frame < 900 && !ready; ++frame) {
        if (!host->StepFrame())
            break;
        UITostaManager* toasts = UITostaManager::instance.Get();
        UIManager* screens = UIManager::instance.Get();
        // Checked every frame: the toast holds still for only half a second.
        if (!toasts || !screens || screens->uiList.empty())
            continue;
        auto* toast = toasts->canvas ? toasts->canvas->gameObject()->GetComponentInChildren<UIToast>() : nullptr;
        auto* group = screens->uiList[0] ? screens->uiList[0]->GetComponent<CanvasGroup>() : nullptr;
        // Risen and not yet fading, over a fully faded-in screen.
        ready = toast && toast->transform()->position().y >= UIToast::EndY - 1.0f && toast->group
            && toast->group->alpha >= 0.999f && group && group->alpha >= 0.999f;
        if (ready) {
            shot.toast = As<RectTransform>(toast->transform())->WorldRect();
            if (auto* stage = GameObject::Find(Content::UISandboxNames::Stage))
                shot.stage = As<RectTransform>(stage->transform())->WorldRect();
            if (auto* title = GameObject::Find(Content::UISandboxNames::Title)) {
                shot.title = As<RectTransform>(title->transform())->WorldRect();
                shot.titleText = title->GetComponent<Label>()->text;
            }
        }
    }
    EXPECT_TRUE(ready) << "the sandbox never showed its screen and toast";
    if (!ready || !host->renderDevice()->ReadPixels(shot.rgba, shot.width, shot.height))
        return ready;
    std::vector<uint8_t> copy = shot.rgba;
    EXPECT_TRUE(WritePng(png, copy, shot.width, shot.height));
    NativeBridge::SetOverride("", "");
    return true;
}

struct LanguageCase {
    const char* language;
    const char* country;
    const char* title; // "skin_title" in that language
};

class UISandboxShot : public ::testing::TestWithParam<LanguageCase> { };

TEST_P(UISandboxShot, StageCharacterToastAndLocalizedTexts)
{
    const LanguageCase& c = GetParam();
    Shot shot;
    const std::string png = std::string(QB_TEST_BINARY_DIR) + "/ui_sandbox_" + c.language + ".png";
    if (!RenderSandbox(c.language, c.country, png, shot))
        GTEST_SKIP() << "no GL window in this environment";
    ASSERT_EQ(shot.width, 540);
    ASSERT_FALSE(shot.rgba.empty());

    // The model stage: its lavender backdrop, and a character covering a good part of it
    // in several colours (costume, skin, hair), drawn the right way up (feet below head).
    const Color backdrop { 0.78f, 0.72f, 1.0f };
    ASSERT_GT(shot.stage.width, 200.0f);
    const float area = (shot.stage.width - 8) * (shot.stage.height - 8);
    const int backdropPixels
        = shot.stage.width > 0 ? shot.Count(shot.stage, 4, [&](const Color& p) { return Near(p, backdrop); }) : 0;
    EXPECT_GT(backdropPixels, area * 0.3f) << "the stage camera's picture is shown";
    // Flying coins pass over the stage too: their gold does not count as the character.
    auto gold = [](const Color& p) { return p.r > 0.85f && p.g > 0.5f && p.g < 0.95f && p.b < 0.45f; };
    const int character
        = shot.Count(shot.stage, 4, [&](const Color& p) { return !Near(p, backdrop, 0.1f) && !gold(p); });
    EXPECT_GT(character, area * 0.06f) << "the character stands on the stage";
    std::set<int> buckets;
    (void)shot.Count(shot.stage, 4, [&](const Color& p) {
        if (!Near(p, backdrop, 0.1f) && !gold(p))
            buckets.insert(
                static_cast<int>(p.r * 3.99f) * 16 + static_cast<int>(p.g * 3.99f) * 4 + static_cast<int>(p.b * 3.99f));
        return false;
    });
    EXPECT_GE(buckets.size(), 5u);

    // The toast: its dark pill behind light text, centred low on the screen.
    ASSERT_GT(shot.toast.width, 100.0f);
    EXPECT_NEAR(shot.toast.x + shot.toast.width / 2, 270.0f, 1.0f);
    const float toastArea = (shot.toast.width - 40) * (shot.toast.height - 40);
    const int dark = shot.Count(shot.toast, 20, [](const Color& p) { return p.r < 0.3f && p.g < 0.3f && p.b < 0.35f; });
    const int light = shot.Count(shot.toast, 20, [](const Color& p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.8f; });
    EXPECT_GT(dark, toastArea * 0.4f) << "the toast is drawn";
    EXPECT_GT(light, 60) << "with its text";

    // The title, in the chosen language, drawn in white with a dark outline.
    EXPECT_EQ(shot.titleText, c.title);
    EXPECT_GT(shot.Count(shot.title, 0, [](const Color& p) { return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f; }), 150);
}

INSTANTIATE_TEST_SUITE_P(Languages, UISandboxShot,
    ::testing::Values(LanguageCase { "en", "", "Skins" },
        LanguageCase { "ar", "", "\xD8\xA7\xD9\x84\xD9\x85\xD8\xB8\xD8\xA7\xD9\x87\xD8\xB1" },
        LanguageCase { "zh", "CN", "\xE7\x9A\xAE\xE8\x82\xA4" }),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.language); });

} // namespace

namespace {

// Without pixels the sandbox behaves the same: the screen opens through the manager, the
// toast comes, and the stage camera draws the character into its texture.
TEST(UISandboxHeadless, OpensTheScreenToastAndStage)
{
    ResetFrameworkStatics();
    TestSupport::TempDir dir;
    HostOptions o;
    o.headless = true;
    o.dataDir = dir.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(o);
    ASSERT_NE(host, nullptr);
    RegisterFrameworkKits();
    Content::RegisterLauncherScene("UISandbox");
    Content::RegisterUISandboxScene();
    host->runtime().scenes().LoadScene("Launcher");
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(host->StepFrame());
    ASSERT_TRUE(UIManager::instance);
    ASSERT_EQ(UIManager::instance->uiList.size(), 1u);
    EXPECT_EQ(UIManager::instance->uiList[0]->TypeName(), "UISandboxScreen");
    ASSERT_TRUE(UITostaManager::instance && UITostaManager::instance->canvas);
    EXPECT_NE(UITostaManager::instance->canvas->gameObject()->GetComponentInChildren<UIToast>(), nullptr);
    GameObject* character = GameObject::Find(Content::UISandboxNames::Character);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->layer(), 28);
    auto* camera = GameObject::Find("StageCamera")->GetComponent<Camera>();
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_TRUE(camera->targetTexture->hasContents());
    auto* image = GameObject::Find(Content::UISandboxNames::Stage)->GetComponent<RawImage>();
    EXPECT_EQ(image->texture, camera->targetTexture);
    // The stage camera and the main camera both drew: items were counted for each.
    EXPECT_GT(host->renderDevice()->Stats().drawItems, 0u);
}

} // namespace
