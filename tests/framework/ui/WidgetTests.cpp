// The widgets: number formats, progress bars, the switch, the slider and its knob, tabs,
// state images and the outline.
#include "UIFrameworkFixture.h"

#include "framework/audio/LocalizationItemTypes.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIProgressBar.h"
#include "framework/ui/UIUtilities.h"
#include "platform/engine/Log.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UIFrameworkTests {
namespace {

using Engine::GameObject;

// The scope closes on return, so fields a caller sets afterwards are set outside it. Tests that
// need fields or children in place while the object is still being built open their own BuildScope
// instead.
template <class T> T* Make(const char* name = "Widget", Engine::Transform* parent = nullptr)
{
    Engine::BuildScope scope;
    return Engine::CreateUIObject(name, parent)->gameObject()->AddComponent<T>();
}

class WidgetTest : public UIFrameworkTest { };

TEST_F(WidgetTest, NumberTextFormats)
{
    struct Case {
        int floatlen;
        const char* format;
        float value;
        const char* shown;
    };
    // With no decimals the value is cut towards zero, not rounded: 2.9 shows 2 and -2.9 shows -2.
    // A result of zero carries no minus sign, so -0.5 shows 0.
    const std::vector<Case> cases {
        { 0, "{0}", 2.9f, "2" },
        { 0, "{0}", -2.9f, "-2" },
        { 0, "{0}", -0.5f, "0" },
        { 0, "{0}", 0.0f, "0" },
        { 2, "{0}", 3.14159f, "3.14" },
        { 1, "x{0}!", -0.25f, "x-0.2!" },
        { 0, "Level {0}", 12.0f, "Level 12" },
    };
    auto* label = Make<NumberText>();
    for (const Case& c : cases) {
        label->floatlen = c.floatlen;
        label->numberFormat = c.format;
        label->SetNumber(c.value);
        EXPECT_EQ(label->text, c.shown) << c.value << " with " << c.floatlen;
        // The label keeps the full value; cutting digits affects the text alone.
        EXPECT_FLOAT_EQ(label->GetNumber(), c.value);
    }
    auto* two = Make<NumberText_Two>();
    two->numberFormat = "{0}/{1}";
    two->SetNumber(5);
    EXPECT_EQ(two->text, "") << "the two-number label shows text only through FormatTwoNumber";
    two->FormatTwoNumber(3, 10);
    EXPECT_EQ(two->text, "3/10");
}

TEST_F(WidgetTest, ShortFormatsWithBothSuffixTables)
{
    struct Case {
        double value;
        const char* en;
    };
    // The value is divided by 1000 until it fits a suffix, then shown with up to two decimals and
    // no trailing zeros: 1234 gives 1.23K and 1500 gives 1.5K. The suffix is chosen before
    // rounding, so 999999 becomes 999.999 and shows as 1000K, not 1M. Past the last suffix the
    // number itself grows, as 1e24 shows. A negative value is scaled by its size and keeps its
    // sign.
    const std::vector<Case> cases {
        { 0, "0" },
        { 999, "999" },
        { 999.999, "1000" },
        { 1000, "1K" },
        { 1234, "1.23K" },
        { 1500, "1.5K" },
        { 999999, "1000K" },
        { 1e6, "1M" },
        { 2e9, "2B" },
        { 3.5e12, "3.5T" },
        { 1e21, "1Sx" },
        { 1e24, "1000Sx" },
        { -1500, "-1.5K" },
        { -12, "-12" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberTextWithConvert::ShortFormat(c.value, NumberTextWithConvert::NumberConvert_EN, 1000), c.en)
            << c.value;
    // The same routine with steps of 10000: 12345 is 1.2345 of the first unit, 2e8 is 2 of the
    // second, and 9999 stays below the first step. The suffixes are read from the table so the
    // test doesn't repeat them.
    const std::string wan = NumberTextWithConvert::NumberConvert_CN[1];
    const std::string yi = NumberTextWithConvert::NumberConvert_CN[2];
    EXPECT_EQ(NumberTextWithConvert::ShortFormat(12345, NumberTextWithConvert::NumberConvert_CN, 10000), "1.23" + wan);
    EXPECT_EQ(NumberTextWithConvert::ShortFormat(2e8, NumberTextWithConvert::NumberConvert_CN, 10000), "2" + yi);
    EXPECT_EQ(NumberTextWithConvert::ShortFormat(9999, NumberTextWithConvert::NumberConvert_CN, 10000), "9999");

    auto* label = Make<NumberTextWithConvert>();
    // The shortened text, suffix included, is what replaces {0}.
    label->numberFormat = "{0} coins";
    label->SetNumber(1234);
    EXPECT_EQ(label->text, "1.23K coins");
}

TEST_F(WidgetTest, ABrokenFormatShowsTheNumberAndIsLoggedOnce)
{
    // Must exist before the first SetNumber, or the message would be missed.
    Engine::LogCapture log;
    auto* label = Make<TernTextNumber>("Price");
    // Broken twice over: it asks for a second argument that a single number can't supply, and its
    // last brace is never closed.
    label->format = "{1} and {";
    label->SetNumber(7);
    label->SetNumber(8);
    EXPECT_EQ(label->text, "8");
    // Two failing calls leave one entry. The object's name is the search key, so the message has
    // to say which label is at fault.
    EXPECT_EQ(log.Count("Price"), 1u);
}

TEST_F(WidgetTest, NumberKindsTakeTheirFormatFromLocalization)
{
    RegisterNumberTextKinds();
    auto* label = Make<TernTextNumber>();
    // Setters are looked up by a type name string, so renaming a kind breaks the lookup without a
    // compile error.
    const auto* setter = Tern::Localization::LocalizationItemTypes::Find("TernTextNumber");
    ASSERT_NE(setter, nullptr);
    (*setter)(*label, "Round {0}");
    // The setter stores a format; the text is checked after the next number is set.
    label->SetNumber(3);
    EXPECT_EQ(label->text, "Round 3");
    EXPECT_NE(Tern::Localization::LocalizationItemTypes::Find("TernTextNumber_GameDataPkg"), nullptr);
    EXPECT_NE(Tern::Localization::LocalizationItemTypes::Find("TernTextNumberSpace"), nullptr);
}

TEST_F(WidgetTest, NumberAnimationCompletesThePreviousOneAndIgnoresTimeScale)
{
    auto* label = Make<NumberText>();
    label->AnimationTo(100, 1.0f);
    StepSeconds(0.5);
    label->AnimationTo(0, 1.0f); // the first jumps to 100, the second runs from there
    Step();
    // Had the second animation started from the half-way value, one frame later the number would
    // be far below 90.
    EXPECT_GT(label->GetNumber(), 90.0f);
    // With scaled time stopped, the animation can finish only if it runs on unscaled time.
    runtime->time().timeScale = 0.0f;
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(label->GetNumber(), 0.0f);
    EXPECT_EQ(label->text, "0");
}

TEST_F(WidgetTest, ProgressBarNumberFullIconAndAnimation)
{
    Engine::Image* fill = Make<Engine::Image>("Fill");
    auto* bar = Make<UIProgressBar_Fill>("Bar");
    bar->fill = fill;
    bar->maxIcon = Make<Engine::Image>("Max");
    bar->number = Make<TernTextNumber>("Number");
    Step();
    // The icon starts hidden, because the bar isn't full yet.
    EXPECT_EQ(bar->maxIcon->color.a, 0.0f);

    struct Case {
        float percent;
        const char* shown;
    };
    // Half percents round to the even neighbour: 12.5 shows 12, 13.5 shows 14 and 50.5 shows 50.
    // The fill takes the unrounded value.
    for (const Case& c : { Case { 0.125f, "12" }, Case { 0.135f, "14" }, Case { 0.0f, "0" }, Case { 0.505f, "50" } }) {
        bar->SetPercent(c.percent);
        EXPECT_EQ(bar->number->text, c.shown) << c.percent;
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.percent);
    }
    bar->SetPercent(3, 4);
    EXPECT_FLOAT_EQ(bar->percent, 0.75f);
    // A total of zero gives an empty bar instead of a division by zero.
    bar->SetPercent(3, 0);
    EXPECT_FLOAT_EQ(bar->percent, 0.0f);

    ASSERT_TRUE(bar->AnimationTo(1.0f, 0.5f));
    // Well past the 0.5 s of the animation, which leaves the icon time to become fully visible as
    // well.
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(bar->percent, 1.0f);
    EXPECT_FLOAT_EQ(bar->maxIcon->color.a, 1.0f) << "a full bar shows its icon";
    EXPECT_FALSE(bar->AnimationTo(0.2f, 0.5f)) << "a full bar ignores AnimationTo";
    EXPECT_FLOAT_EQ(bar->percent, 1.0f);
}

// A data source that announces itself on the bar's tag.
class Source : public Engine::Behaviour, public IUIProgressObserve {
public:
    float value = 0.4f;
    float GetPercent() override { return value; }
};

TEST_F(WidgetTest, ProgressBarFollowsAnAnnouncedSourceUntilItGoes)
{
    CreateRoot(); // the bus
    Engine::Image* fill = Make<Engine::Image>("Fill");
    UIProgressBar_Fill* bar = nullptr;
    {
        Engine::BuildScope scope;
        auto* object = Engine::CreateUIObject("Bar", nullptr)->gameObject();
        bar = object->AddComponent<UIProgressBar_Fill>();
        bar->pTag = "round";
        bar->fill = fill;
        // The tag is set before registering, and the bar registers before the source is posted, so
        // it is already listening when the message comes.
        bar->RegisterObserver();
    }
    Source* source = Make<Source>("Source");
    // The tag doesn't match, so the bar must not adopt this source and its percent stays 0.
    NotifacitionManager::Post(NotifyType::Msg_ProgressObserve, source, "other");
    bar->Logic();
    EXPECT_FLOAT_EQ(bar->percent, 0.0f);
    NotifacitionManager::Post(NotifyType::Msg_ProgressObserve, source, "round");
    bar->Logic();
    EXPECT_FLOAT_EQ(bar->percent, 0.4f);
    Engine::Destroy(source->gameObject());
    // Lets the destruction take effect before the bar is asked to update again.
    Step();
    // If the bar still read the old source, Logic would put 0.4 back over this value.
    bar->SetPercent(0.1f);
    bar->Logic(); // the source has gone: nothing is asked of it
    EXPECT_FLOAT_EQ(bar->percent, 0.1f);
    EXPECT_EQ(bar->progressObserve(), nullptr);
}

// Top lights tiles from the first one up, and index is the next tile to light: 0.4 of 5 lights 0
// and 1 and leaves 2. Bottom runs from the last one down: 0.4 lights 4 and 3, also leaving 2, and
// a full bar ends at -1. Falling from 0.6 to 0.2 moves index back to 1 but leaves three tiles lit.
// Left isn't handled by the tiles, so none light.
TEST_F(WidgetTest, TilesLightInTheirDirectionAndStayLit)
{
    struct Case {
        UIDirPos dir;
        std::vector<float> percents;
        std::vector<int> lit; // after the last percent
        int index;
    };
    const std::vector<Case> cases {
        { UIDirPos::Top, { 0.4f }, { 0, 1 }, 2 },
        { UIDirPos::Top, { 0.6f, 0.2f }, { 0, 1, 2 }, 1 },
        { UIDirPos::Top, { 1.0f }, { 0, 1, 2, 3, 4 }, 5 },
        { UIDirPos::Top, { 1.5f }, { 0, 1, 2, 3, 4 }, 5 },
        { UIDirPos::Bottom, { 0.4f }, { 3, 4 }, 2 },
        { UIDirPos::Bottom, { 1.0f }, { 0, 1, 2, 3, 4 }, -1 },
        { UIDirPos::Left, { 1.0f }, {}, 0 },
    };
    for (const Case& c : cases) {
        UIProgressBar_Tile* bar = nullptr;
        std::vector<Engine::Image*> tiles;
        {
            Engine::BuildScope scope;
            auto* rt = Engine::CreateUIObject("Tiles", nullptr);
            for (int i = 0; i < 5; ++i)
                tiles.push_back(Engine::CreateUIObject("Tile", rt)->gameObject()->AddComponent<Engine::Image>());
            // Added after its five tiles, so they are all in place as children when the bar is set
            // up.
            bar = rt->gameObject()->AddComponent<UIProgressBar_Tile>();
            bar->dirStartPos = c.dir;
        }
        for (float p : c.percents)
            bar->SetPercent(p);
        // Tiles reach full alpha over time, so they are read only after a wait.
        StepSeconds(0.6);
        std::vector<int> lit;
        for (int i = 0; i < 5; ++i)
            if (tiles[static_cast<size_t>(i)]->color.a > 0.99f)
                lit.push_back(i);
        EXPECT_EQ(lit, c.lit) << static_cast<int>(c.dir) << " " << c.percents.back();
        EXPECT_EQ(bar->index, c.index);
        // Clear acts at once: the alpha is checked without another step.
        bar->Clear();
        EXPECT_EQ(tiles[4]->color.a, 0.0f);
        Engine::Destroy(bar->gameObject());
    }
}

TEST_F(WidgetTest, SwitchFromCodeIsSilentAndAClickCallsBackOnce)
{
    CreateRoot();
    TernSwitchButton* sw = nullptr;
    {
        Engine::BuildScope scope;
        auto* rt = Engine::CreateUIObject("Switch", nullptr);
        sw = rt->gameObject()->AddComponent<TernSwitchButton>();
        sw->buttonOn = Engine::CreateUIObject("On", rt)->gameObject()->AddComponent<Engine::Button>();
        sw->buttonOff = Engine::CreateUIObject("Off", rt)->gameObject()->AddComponent<Engine::Button>();
    }
    std::vector<bool> calls;
    sw->callback = [&](bool on) { calls.push_back(on); };
    // Setting the state from code swaps the buttons without calling back, so a screen can show a
    // stored setting without triggering its own handler.
    sw->SetIsOn(true);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(sw->buttonOn->gameObject()->activeSelf());
    EXPECT_FALSE(sw->buttonOff->gameObject()->activeSelf());
    // The visible button shows the current state, so pressing On turns the switch off and reports
    // false.
    sw->buttonOn->Press();
    EXPECT_EQ(calls, std::vector<bool> { false });
    EXPECT_FALSE(sw->isOn());
    EXPECT_TRUE(sw->buttonOff->gameObject()->activeSelf());
    sw->buttonOff->Press();
    EXPECT_EQ(calls, (std::vector<bool> { false, true }));
}

// Wires a slider, its knob and a track by hand. Values 10 to 20 map to knob x from -400 to 400, so
// one unit of value is 80 units of travel.
class SliderTest : public UIFrameworkTest {
protected:
    void SetUp() override
    {
        UIFrameworkTest::SetUp();
        Engine::BuildScope scope;
        auto* canvas = Engine::CreateUIObject("Canvas", nullptr);
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        auto* sliderRt = Engine::CreateUIObject("Slider", canvas);
        slider = sliderRt->gameObject()->AddComponent<TernUISlider>();
        auto* knobRt = Engine::CreateUIObject("Knob", sliderRt);
        // Gives the knob a graphic for the pointer to hit; the drag test presses on it.
        knobRt->gameObject()->AddComponent<Engine::Image>();
        knob = knobRt->gameObject()->AddComponent<TernUISliderDragger>();
        track = knobRt->gameObject()->AddComponent<Tern::Lerp::TernLerpRectTransform>();
        track->moveData = { Engine::Vector2 { -400, 0 }, Engine::Vector2 { 400, 0 } };
        knob->mover = track;
        // The link is needed both ways: the slider places the knob, and a dragged knob reports its
        // new position to the slider.
        knob->slider = slider;
        slider->dragger = knob;
        slider->minValue = 10;
        slider->maxValue = 20;
    }
    [[nodiscard]] float KnobX() const
    {
        return Engine::As<Engine::RectTransform>(knob->transform())->anchoredPosition().x;
    }
    TernUISlider* slider = nullptr;
    TernUISliderDragger* knob = nullptr;
    Tern::Lerp::TernLerpRectTransform* track = nullptr;
};

// Back mirrors the fraction: 12.5 is 0.25 of the range, so the knob sits at 0.75 of the track,
// -400 + 0.75 * 800 = 200. Values outside the bounds stop at the nearest end, so 99 goes to 400.
TEST_F(SliderTest, ValuePlacesTheKnobInBothDirections)
{
    struct Case {
        TernUISlider::Direction dir;
        float value;
        float knobX;
    };
    const std::vector<Case> cases {
        { TernUISlider::Direction::Forward, 10, -400 },
        { TernUISlider::Direction::Forward, 15, 0 },
        { TernUISlider::Direction::Forward, 20, 400 },
        { TernUISlider::Direction::Forward, 99, 400 },
        { TernUISlider::Direction::Back, 20, -400 },
        { TernUISlider::Direction::Back, 12.5f, 200 },
        { TernUISlider::Direction::Back, 0, 400 },
    };
    int changes = 0;
    slider->Callback.AddListener([&](TernUISlider* s) {
        EXPECT_EQ(s, slider);
        ++changes;
    });
    for (const Case& c : cases) {
        slider->direction = c.dir;
        slider->SetValue(c.value);
        EXPECT_NEAR(KnobX(), c.knobX, 1e-3f) << c.value;
    }
    // One call per SetValue, including 99 straight after 20, which leaves the knob where it was.
    // Checked here because later calls would add to the count.
    EXPECT_EQ(changes, static_cast<int>(cases.size()));
    slider->direction = TernUISlider::Direction::Back;
    // Goes the other way, from track fraction to value: in Back, 20 - 0.25 * 10 = 17.5.
    slider->UpdateValue(0.25f);
    EXPECT_FLOAT_EQ(slider->Value(), 17.5f);
    slider->minValue = slider->maxValue = 5;
    slider->direction = TernUISlider::Direction::Forward;
    slider->SetValue(5);
    EXPECT_NEAR(KnobX(), -400, 1e-3f) << "equal bounds put the knob at the start";
}

TEST_F(SliderTest, DraggingFollowsThePointerAndClampsToTheTrack)
{
    Step();
    slider->SetValue(15); // knob in the middle: screen (540, 960) at scale 1
    PointerDown({ 540, 960 });
    ASSERT_EQ(knob->status, 1);
    struct Case {
        float pointerX;
        float value;
        float knobX;
    };
    // At scale 1 the pointer's distance from 540 is the knob's x: 740 gives 200, a fraction of
    // 0.75, and so 17.5. After overshooting both ends, 340 still gives exactly -200, so the
    // clamped distance doesn't build up. The pointer's y of 990 has no effect.
    for (const Case& c :
        { Case { 740, 17.5f, 200 }, Case { 2000, 20, 400 }, Case { -900, 10, -400 }, Case { 340, 12.5f, -200 } }) {
        // Order matters: open the input frame, move the pointer, step the runtime, then let the
        // knob read the result.
        runtime->input().BeginFrame();
        runtime->input().PointerMove(0, { c.pointerX, 990 });
        Step();
        knob->OnLogic();
        EXPECT_NEAR(slider->Value(), c.value, 1e-3f) << c.pointerX;
        EXPECT_NEAR(KnobX(), c.knobX, 1e-3f) << "the knob stays on its track";
    }
    PointerUp({ 340, 990 });
    EXPECT_EQ(knob->status, 0);
    runtime->input().BeginFrame();
    // A knob that still followed would clamp to 400 here and set the value to 20.
    runtime->input().PointerMove(0, { 1000, 990 });
    Step();
    knob->OnLogic();
    EXPECT_NEAR(slider->Value(), 12.5f, 1e-3f) << "released: the knob no longer follows";
}

TEST_F(WidgetTest, TabsActivateOneChildAtATime)
{
    UITabView* view = nullptr;
    std::vector<UITabChild*> tabs;
    {
        Engine::BuildScope scope;
        auto* rt = Engine::CreateUIObject("Tabs", nullptr);
        for (int i = 0; i < 3; ++i) {
            auto* tab = Engine::CreateUIObject(("Tab" + std::to_string(i)).c_str(), rt);
            // The button is made before its UITabChild, which is given no reference and has to
            // find it among its children.
            Engine::CreateUIObject("Btn", tab)->gameObject()->AddComponent<Engine::Button>();
            tabs.push_back(tab->gameObject()->AddComponent<UITabChild>());
        }
        // Added last, so it collects three finished tabs; the list is never filled by hand.
        view = rt->gameObject()->AddComponent<UITabView>();
    }
    // Uses creation order, which stays valid when the view reorders the children.
    auto button = [&](int i) { return tabs[static_cast<size_t>(i)]->button.Get(); };
    ASSERT_EQ(view->uITabs.size(), 3u);
    EXPECT_EQ(view->index, 0);
    // The active tab's button is disabled, so it can't be pressed again.
    EXPECT_FALSE(button(0)->interactable());
    EXPECT_TRUE(button(1)->interactable());
    EXPECT_EQ(view->transform()->GetChild(2), tabs[0]->transform()) << "the active tab draws on top";
    button(2)->Press();
    EXPECT_EQ(view->index, 2);
    EXPECT_TRUE(button(0)->interactable());
    EXPECT_FALSE(button(2)->interactable());
    EXPECT_EQ(tabs[2]->id, 2) << "ids stay the list positions after the reorder";
}

TEST_F(WidgetTest, StatusImageAndSpriteSizing)
{
    auto texture = std::make_shared<Engine::Texture2D>(64, 32);
    auto a = Engine::Sprite::Create(texture);
    auto b = Engine::Sprite::Create(texture, Engine::Rect { 0, 0, 16, 8 });
    auto* image = Make<UIStatusImage>();
    // The empty middle entry checks a state that has no sprite of its own.
    image->status = { a, nullptr, b };
    image->isAjustSprite = true;
    struct Case {
        int state;
        const Engine::Sprite* shown;
        float alpha;
        Engine::Vector2 size;
    };
    for (const Case& c :
        { Case { 0, a.get(), 1, { 64, 32 } }, Case { 1, a.get(), 0, { 64, 32 } }, Case { 2, b.get(), 1, { 16, 8 } },
            Case { 7, b.get(), 0, { 16, 8 } }, Case { -1, b.get(), 0, { 16, 8 } } }) {
        image->SetStatus(c.state);
        EXPECT_EQ(image->sprite.get(), c.shown) << c.state;
        EXPECT_EQ(image->color.a, c.alpha) << c.state;
        EXPECT_EQ(image->rectTransform()->sizeDelta(), c.size) << c.state;
    }
    // With this flag on, a new sprite no longer resizes the rect: a is 64 by 32, but the 16 by 8
    // left by b remains.
    image->useConentSize = true;
    image->SetSprite(a);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Engine::Vector2 { 16, 8 }));
}

TEST_F(WidgetTest, OutlineRoundsAndClampsTheColour)
{
    auto* label = Make<Engine::Label>();
    // Each channel is clamped to 0..1 before it is scaled to a byte; otherwise 1.2 and -1.0 would
    // fall outside the byte's range.
    LabelExtends::Outline(label, 0.2f, Engine::Color { 0.5f, 1.2f, -1.0f, 0.002f }, 0.3f);
    EXPECT_FLOAT_EQ(label->outlineWidth, 0.2f);
    EXPECT_EQ(label->outlineColor.r, 128); // 127.5 rounds to even
    EXPECT_EQ(label->outlineColor.g, 255);
    EXPECT_EQ(label->outlineColor.b, 0);
    EXPECT_EQ(label->outlineColor.a, 1); // 0.51
    // Softness is kept in the label's font material, while width and colour are fields of the
    // label itself.
    EXPECT_FLOAT_EQ(label->fontMaterial()->GetFloat("_OutlineSoftness"), 0.3f);
}

} // namespace
} // namespace UIFrameworkTests
