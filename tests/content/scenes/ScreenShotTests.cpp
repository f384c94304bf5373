// Every screen as a player sees it, in English, Arabic and Chinese and on three phone and
// tablet shapes: drawn offscreen by the desktop host, written to
// <test binary dir>/screen_<name>_<language>_<width>x<height>.png, and checked for what
// must be there: the title in the chosen language, drawn, and every text inside the screen.
#include "content/scenes/ScreenTemplates.h"
#include "content/ui/ToastTemplate.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/data/DataManager.h"
#include "framework/setup/FrameworkSetup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GameDefine.h"
#include "game/flow/GameScreens.h"
#include "game/screens/Screens.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screenshot.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using namespace TernFramework::Core;

namespace {

struct Frame {
    std::vector<uint8_t> rgba; // bottom row first
    int width = 0;
    int height = 0;
    [[nodiscard]] Color At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return { rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f };
    }
    template <class Test> [[nodiscard]] int Count(const Rect& r, Test test) const
    {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width, static_cast<int>(r.x + r.width)); ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

struct Found {
    std::string title;
    Rect titleRect;
    std::vector<std::string> outside; // texts whose box leaves the screen
    std::vector<std::string> keys; // texts still showing a key (no translation reached them)
};

// Opens `screen` over an empty scene once the language table is in, waits until its open
// animation has ended and reads the frame; false when no GL window can be opened.
bool Render(const std::string& screen, const std::string& language, const std::string& country, int width, int height,
    Frame& frame, Found& found)
{
    ResetFrameworkStatics();
    GameScreens::Reset();
    NativeBridge::SetOverride(language, country);
    TestSupport::TempDir dir;
    HostOptions o;
    o.dataDir = dir.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    o.width = width;
    o.height = height;
    o.realAudio = false;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(o);
    if (!host)
        return false;
    RegisterFrameworkKits();
    Content::RegisterToastTemplate();
    Content::RegisterScreenTemplates();
    GameDefine::level = 11;
    GameDefine::level_progress = 10;
    GameDefine::money = 1250;
    const bool display = screen == "GamePlay";
    host->runtime().scenes().Register("Gallery", [](Scene&) {
        GameObject::Create("FrameworkMain")->AddComponent<FrameworkMain>();
        GameObject::Create("GameDataHelper")
            ->AddComponent<GameDataHelper>()
            ->Parse(
                R"([{"Data": "150", "Type": "int"}, {"Data": "100", "Type": "int"}, {"Data": "3", "Type": "int"}])");
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>()->backgroundColor = Color { 0.45f, 0.7f, 0.95f, 1 };
    });
    host->runtime().scenes().LoadScene("Gallery");
    bool loaded = false;
    bool opened = false;
    int settled = -1;
    for (int i = 0; i < 600 && settled < 0; ++i) {
        if (!host->StepFrame())
            break;
        if (i == 2)
            Tern::Localization::LocalizationManager::GetInstance().Load([&loaded] { loaded = true; });
        if (loaded && !opened && UIManager::instance && display) {
            // A question on its way: the clip panel and the last round's result.
            opened = true;
            // Built once the language table is in, as the level scene is after the boot.
            Content::BuildGameDisplay();
            if (auto group = DataManager::Find("Default"))
                group->SetInt("Round", 1);
            auto* hud = GameObject::Find("UI_GamePlay")->GetComponent<UI_GamePlay>();
            GameObject::Find("UI_GameStartInfo")->SetActive(false);
            hud->uI_VideoPlayer->SetData(nullptr, "Who takes care of your teeth?");
            hud->ShowVideoPlayer();
            auto* tips = GameObject::Find("RoundTips")->GetComponent<UI_RoundTips>();
            tips->SetRoundData(1, 0.75f);
            tips->Show(0.5f, false);
        } else if (loaded && !opened && UIManager::instance) {
            opened = true;
            if (screen == "UIGamePropGetInfo")
                UIManager::instance->OpenUI(screen, std::string("Coin"), true, [](UIRoot* root) {
                    if (auto* notice = dynamic_cast<UIGamePropGetInfo*>(root))
                        notice->SetNumber(300);
                });
            else
                UIManager::instance->OpenUI(screen);
        }
        UIRoot* openRoot = GameScreens::Get<UIRoot>(screen);
        GameObject* open = openRoot ? openRoot->gameObject() : nullptr;
        if (display)
            open = opened ? GameObject::Find("VideoPlayer") : nullptr;
        auto* group = open ? open->GetComponent<CanvasGroup>() : nullptr;
        if (open && (!group || group->alpha >= 0.999f))
            settled = i;
    }
    EXPECT_GE(settled, 0) << screen << " never settled";
    // The win screen's entrance takes a few seconds before its buttons come.
    for (int i = 0; i < (screen == "UIGameWin" ? 240 : 20); ++i)
        host->StepFrame();
    UIRoot* openRoot = GameScreens::Get<UIRoot>(screen);
    GameObject* open = display ? GameObject::Find("UI_GamePlay") : (openRoot ? openRoot->gameObject() : nullptr);
    if (!open)
        return true;
    std::vector<Label*> labels;
    open->GetComponentsInChildren(labels);
    const Rect screenRect { 0, 0, static_cast<float>(width), static_cast<float>(height) };
    for (Label* label : labels) {
        const Transform* parent = label->transform()->parent();
        if (label->text.empty() && parent && parent->gameObject()->GetComponent<Button>())
            found.keys.push_back(parent->gameObject()->name() + " with a blank text");
        if (label->text.empty() || label->color.a <= 0.01f)
            continue;
        const Rect r = As<RectTransform>(label->transform())->WorldRect();
        if (r.x < screenRect.x - 1 || r.y < -1 || r.x + r.width > screenRect.width + 1
            || r.y + r.height > screenRect.height + 1)
            found.outside.push_back(label->gameObject()->name() + " \"" + label->text + "\"");
        if (label->text.find('_') != std::string::npos)
            found.keys.push_back(label->gameObject()->name() + " \"" + label->text + "\"");
        if (label->gameObject()->name() == Content::ScreenParts::Title) {
            found.title = label->text;
            found.titleRect = r;
        }
    }
    if (!host->renderDevice()->ReadPixels(frame.rgba, frame.width, frame.height))
        return true;
    std::vector<uint8_t> copy = frame.rgba;
    const std::string png = std::string(QB_TEST_BINARY_DIR) + "/screen_" + screen + "_" + language + "_"
        + std::to_string(width) + "x" + std::to_string(height) + ".png";
    EXPECT_TRUE(WritePng(png, copy, frame.width, frame.height));
    NativeBridge::SetOverride("", "");
    return true;
}

struct ScreenCase {
    const char* screen;
    const char* language;
    const char* country;
    const char* title; // the title key's text in that language; empty for a product-name title
    int width = 540;
    int height = 960;
};

class ScreenShot : public ::testing::TestWithParam<ScreenCase> { };

TEST_P(ScreenShot, TitleInTheLanguageDrawnAndEveryTextOnScreen)
{
    const ScreenCase& c = GetParam();
    Frame frame;
    Found found;
    if (!Render(c.screen, c.language, c.country, c.width, c.height, frame, found))
        GTEST_SKIP() << "no GL window in this environment";
    if (*c.title)
        EXPECT_EQ(found.title, c.title);
    else
        EXPECT_EQ(found.title, "Quiz Bridge");
    EXPECT_TRUE(found.outside.empty()) << ::testing::PrintToString(found.outside);
    EXPECT_TRUE(found.keys.empty()) << ::testing::PrintToString(found.keys);
    ASSERT_EQ(frame.width, c.width);
    ASSERT_GT(found.titleRect.width, 50.0f);
    // The title's letters are drawn: light and dark pixels (fill and outline or ink) both there.
    const int light
        = frame.Count(found.titleRect, [](const Color& p) { return p.r > 0.85f && p.g > 0.6f; }); // white or gold
    const int dark = frame.Count(found.titleRect, [](const Color& p) { return p.r + p.g + p.b < 1.0f; });
    EXPECT_GT(light, 40) << c.screen;
    EXPECT_GT(dark, 40) << c.screen;
}

struct Titles {
    const char* language;
    const char* country;
    const char* win; // result_win_title
    const char* fail; // result_fail_title
    const char* setting; // setting_title
    const char* lottery; // lottery_title
    const char* prize; // lottery_you_won
    const char* round; // game_round for round 1
};

std::vector<ScreenCase> Cases()
{
    const Titles languages[] = {
        { "en", "", "Level complete!", "Wrong answer!", "Settings", "Lucky wheel", "You won!", "Question 1" },
        { "ar", "", "أكملت المستوى!", "إجابة خاطئة!", "الإعدادات", "عجلة الحظ", "لقد فزت!", "السؤال 1" },
        { "zh", "CN", "过关啦！", "回答错误！", "设置", "幸运转盘", "恭喜获得！", "第1题" },
    };
    std::vector<ScreenCase> out;
    for (const Titles& t : languages) {
        out.push_back({ "UIGameWin", t.language, t.country, t.win });
        out.push_back({ "UIGameFail", t.language, t.country, t.fail });
        out.push_back({ "UISetting", t.language, t.country, t.setting });
        out.push_back({ "UIGameLottery", t.language, t.country, t.lottery });
        out.push_back({ "UIGamePropGetInfo", t.language, t.country, t.prize });
        out.push_back({ "UILoading", t.language, t.country, "" });
        out.push_back({ "UIGameEnter", t.language, t.country, "" });
        out.push_back({ "GamePlay", t.language, t.country, t.round });
    }
    // The tall phone and the tablet, at half size.
    for (const char* screen : { "UIGameWin", "UIGameLottery" }) {
        out.push_back({ screen, "en", "", std::string_view(screen) == "UIGameWin" ? "Level complete!" : "Lucky wheel",
            540, 1200 });
        out.push_back({ screen, "en", "", std::string_view(screen) == "UIGameWin" ? "Level complete!" : "Lucky wheel",
            768, 1024 });
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShot, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<ScreenCase>& info) {
        return std::string(info.param.screen) + "_" + info.param.language + "_" + std::to_string(info.param.width) + "x"
            + std::to_string(info.param.height);
    });

} // namespace
