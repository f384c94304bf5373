// Rows of the screens read from the start of the language's writing: left to right in
// English, right to left in Arabic (icon and text of a button, the coin and its number, the
// level track, the tips panel, the settings rows, the skin cards, the top row's corners,
// and the consent panel's rows, which it builds before the language table is in).
#include "tests/game/screens/ScreensFixture.h"

#include "content/services/ServiceContent.h"

#include "framework/audio/LocalizationManager.h"
#include "framework/ui/UIRoot.h"
#include "game/screens/Screens.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace {

// The parts of one row, in reading order, as paths below the screen's root; "Step#1" is
// the second child named Step, "#0" the first child.
struct Row {
    const char* screen; // a screen template, or "Display" for the level scene's display
    // The test compares neighbours, so a row needs at least two parts to check something.
    std::vector<const char*> parts;
};

const Row kRows[] = {
    { "UIGameFail", { "Card/Btn_Replay/Mark", "Card/Btn_Replay/Label" } },
    { "UIGameWin", { "Banner/Tick", "Banner/Title" } },
    { "UIGameWin", { "Buttons/Btn_Reward/Mark", "Buttons/Btn_Reward/Label", "Buttons/Btn_Reward/Reward" } },
    { "UIGameWin",
        { "LevelGroup/LevelBar/Track/Step#0", "LevelGroup/LevelBar/Track/Step#1", "LevelGroup/LevelBar/Track/Step#2",
            "LevelGroup/LevelBar/Icon" } },
    { "UIGameLottery", { "MoneyBar/Coin", "MoneyBar/Money" } },
    { "UISetting", { "Card/Sound/Name", "Card/Sound/Switch" } },
    { "Display", { "RoundTips/Result", "RoundTips/Round" } },
    { "Display", { "VideoPlayer/QuestionTitle/Point", "VideoPlayer/QuestionTitle/Title" } },
    { "Display",
        { "VideoPlayer/Assists/Btn_Skip", "VideoPlayer/Assists/Btn_Remove", "VideoPlayer/Assists/Btn_Replay" } },
    { "Display", { "UI_SettingButton", "GameUIController/LevelBack", "GameUIController/MoneyBar" } },
    { "Display", { "UI_GameStartInfo/UIGameSkin/Content/#0", "UI_GameStartInfo/UIGameSkin/Content/#1" } },
    { "Consent", { "Panel/Page_0/Btn_Yes", "Panel/Page_0/Btn_No" } },
    { "Consent", { "Panel/Page_1/Btn_Yes", "Panel/Page_1/Btn_No" } },
    { "Consent", { "Panel/Page_2/Analytics", "Panel/Page_2/Switch" } },
    { "Consent", { "Panel/Page_2/Switch/On/State", "Panel/Page_2/Switch/On/Knob" } },
    { "Consent", { "Panel/Page_2/Btn_Yes", "Panel/Page_2/Btn_No" } },
    { "Consent", { "Panel/Page_3/Btn_Yes", "Panel/Page_3/Btn_No" } },
    { "Consent", { "Panel/Page_4/Text", "Panel/Page_4/Btn_Settings" } },
};

// Walks down one step of the path per pass and gives null as soon as a step has no match.
// "Track/Step#2" goes to the first child named Track, then to its third child named Step;
// "Content/#1" takes the second child of Content whatever its name.
Engine::Transform* Part(Engine::Transform* root, const std::string& path)
{
    Engine::Transform* at = root;
    size_t from = 0;
    // On the last step slash equals path.size(), so from ends one past it and stops the loop.
    while (at && from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        const std::string step = path.substr(from, slash - from);
        const size_t hash = step.find('#');
        const std::string name = step.substr(0, hash);
        int skip = hash == std::string::npos ? 0 : std::stoi(step.substr(hash + 1));
        Engine::Transform* next = nullptr;
        for (size_t i = 0; i < at->childCount() && !next; ++i) {
            Engine::Transform* child = at->GetChild(i);
            // The && keeps skip from falling on a child with another name: for Step#2 it reads 2,
            // 1, 0 over the Step children, and the third one is taken.
            if ((name.empty() || child->gameObject()->name() == name) && skip-- == 0)
                next = child;
        }
        at = next;
        from = slash + 1;
    }
    return at;
}

class RightToLeft : public ScreensFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        Engine::NativeBridge::SetOverride(GetParam(), "");
        // The consent panel is made at boot, before the table is in, and hidden.
        Content::RegisterServiceTemplates();
        consent = Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Sdk/PrivacyPanel"));
        bool loaded = false;
        Tern::Localization::LocalizationManager::GetInstance().Load([&loaded] { loaded = true; });
        for (int i = 0; i < 30 && !loaded; ++i)
            Step();
        ASSERT_TRUE(loaded);
    }

    Engine::Transform* Root(const std::string& screen)
    {
        if (screen == "Consent") {
            if (!consent || consent->activeSelf())
                return consent ? consent->transform() : nullptr;
            consent->SetActive(true); // shown, with every page at once
            for (const char* page : { "Page_0", "Page_1", "Page_2", "Page_3", "Page_4" })
                consent->transform()->Find(std::string("Panel/") + page)->gameObject()->SetActive(true);
            Step();
            return consent->transform();
        }
        if (screen != "Display") {
            auto* open = GameScreens::Get<TernFramework::Core::UIRoot>(screen);
            if (!open)
                open = Open<TernFramework::Core::UIRoot>(screen.c_str());
            return open ? open->transform() : nullptr;
        }
        if (!display.gamePlay) {
            display = Content::BuildGameDisplay();
            auto card = Engine::Resources::Load<Engine::Prefab>("UI/UIGameSkin/SkinItem");
            for (int i = 0; i < 3; ++i)
                Engine::Instantiate(card, display.skin->content.Get());
            display.skin->Init(nullptr);
            Step();
        }
        return display.gamePlay->transform();
    }

    Content::GameDisplay display;
    Engine::GameObject* consent = nullptr;
};

} // namespace

TEST_P(RightToLeft, RowsRunFromTheStartOfTheLanguage)
{
    const bool fromRight = std::string(GetParam()) == "ar";
    for (const Row& row : kRows) {
        Engine::Transform* root = Root(row.screen);
        ASSERT_TRUE(root) << row.screen;
        std::vector<float> xs;
        for (const char* path : row.parts) {
            // A missing part and a part without a RectTransform both become null here and fail
            // alike.
            auto* part = dynamic_cast<Engine::RectTransform*>(Part(root, path));
            ASSERT_TRUE(part) << row.screen << " has no " << path;
            const Engine::Rect r = part->WorldRect();
            // Centres give parts of different widths one comparable number: x 100 and width 40
            // give 120.
            xs.push_back(r.x + r.width * 0.5f);
        }
        // Ordered neighbours prove the order of the whole row. With the margin of 1, parts on
        // nearly the same spot fail in both languages: centres 120 and 120.5 pass neither way.
        for (size_t i = 1; i < xs.size(); ++i) {
            if (fromRight)
                EXPECT_GT(xs[i - 1], xs[i] + 1)
                    << row.screen << ": " << row.parts[i - 1] << " right of " << row.parts[i];
            else
                EXPECT_LT(xs[i - 1] + 1, xs[i])
                    << row.screen << ": " << row.parts[i - 1] << " left of " << row.parts[i];
        }
    }
    // The bars fill from the start of the row, too.
    Engine::Transform* tips = Part(Root("Display"), "RoundTips/Track/Fill");
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->gameObject()->GetComponent<Engine::Image>()->fillOrigin,
        static_cast<int>(fromRight ? Engine::Image::OriginHorizontal::Right : Engine::Image::OriginHorizontal::Left));
}

// The language code becomes the suffix of the test's name. googletest accepts just letters, digits
// and underscores there, so a code with a hyphen would have to be changed first.
INSTANTIATE_TEST_SUITE_P(Languages, RightToLeft, ::testing::Values("en", "ar"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
