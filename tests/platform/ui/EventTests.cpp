// Pointer events: ray casts top-most first, what blocks them, the order of press,
// release and click, drags, and the widgets driven by them.
#include "UITestFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <string>
#include <vector>

namespace Engine::UITest {
namespace {

// Records every pointer event it gets, tagged with its object's name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned, and must be set before the first event arrives, because Add writes through it.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }

private:
    // Entries read like "A:down"; with one log shared by several objects, the order of events
    // between them shows too.
    void Add(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
};

// Leaves out the drag interfaces on purpose of routing: an object carrying it does not take drags
// itself, so they can go to a ScrollRect above it.
class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject()->name() + ":click"); }
};

// Handles clicks but no presses, so a press on its object passes to a handler further up while the
// click handler stays here.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject()->name() + ":click"); }
};

// Sets up a 1080 x 1920 screen with one canvas for each test, and gives helpers for images and
// recorders. Test positions are in screen pixels with y upwards, and one canvas unit is one pixel
// at this size.
class UIEventTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        SetScreen(1080, 1920);
        canvas = MakeCanvas();
    }

    // The position is the offset from the parent's centre: -200 on the canvas puts the image's
    // centre at x = 540 - 200 = 340.
    Image* MakeImage(const char* name, Transform* parent, Vector2 size, Vector2 position = { 0, 0 })
    {
        return MakeRect(name, parent, size, position)->gameObject()->AddComponent<Image>();
    }
    // Joins the object to the fixture's common log, so recorders on different objects write into
    // one sequence.
    Recorder* Record(GameObject* o)
    {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    RectTransform* canvas = nullptr;
    // GoogleTest builds a new fixture for each test, so the log starts empty; within a test it is
    // cleared between scenarios.
    std::vector<std::string> log;
    const Vector2 centre { 540, 960 };
};

using Log = std::vector<std::string>;

TEST_F(UIEventTest, RaycastsListTopMostFirstAndSkipWhatCannotBeHit)
{
    Image* back = MakeImage("Back", canvas, { 400, 400 });
    Image* front = MakeImage("Front", canvas, { 100, 100 });
    RectTransform* overlay = MakeCanvas(0.0f, 10, "Overlay");
    Image* top = MakeImage("Top", overlay, { 50, 50 });
    std::vector<RaycastResult> hits;
    // All three images lie under the centre, so only their order is in question: the canvas's
    // sorting order decides first, then the place among siblings.
    EventSystem::current()->RaycastAll(centre, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.Get(), top->gameObject()) << "higher sorting order first";
    EXPECT_EQ(hits[1].gameObject.Get(), front->gameObject()) << "later siblings over earlier ones";
    EXPECT_EQ(hits[2].gameObject.Get(), back->gameObject());

    // Three changes at once: the top image is taken out by its own flag and the back one by its
    // group, while the front one stays although it is fully transparent.
    top->raycastTarget = false;
    front->color = Color::clear; // invisible graphics still take hits (touch surfaces)
    auto* group = back->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // The same vector is passed again and must hold only the new hits, one instead of three.
    EventSystem::current()->RaycastAll(centre, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), front->gameObject());

    // 150 pixels right of the centre is inside the back image, which reaches 200, but outside the
    // front one, which reaches 50.
    EventSystem::current()->RaycastAll({ 540 + 150, 960 }, hits);
    EXPECT_TRUE(hits.empty()) << "the back no longer blocks";
    // This asks about the pointer's own position, not the point last passed to RaycastAll, so it
    // turns true only after the pointer moves to the centre.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverUI());
    MoveTo(centre);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverUI());
}

TEST_F(UIEventTest, ClippedPartsOfChildrenAreNotHit)
{
    RectTransform* view = MakeRect("View", canvas, { 200, 200 });
    view->gameObject()->AddComponent<RectMask2D>();
    Image* wide = MakeImage("Wide", view, { 800, 100 });
    std::vector<RaycastResult> hits;
    // The child reaches 400 pixels to each side and the mask 100. A point 50 to the right is
    // inside both; one 300 to the right is still on the child but clipped away. The view has no
    // graphic, so it adds no hit of its own.
    EventSystem::current()->RaycastAll({ 540 + 50, 960 }, hits);
    ASSERT_EQ(hits.size(), 1u);
    EventSystem::current()->RaycastAll({ 540 + 300, 960 }, hits);
    EXPECT_TRUE(hits.empty()) << "outside the mask";
    (void)wide;
}

TEST_F(UIEventTest, ClickIsDownAndUpOnTheSameTarget)
{
    Image* a = MakeImage("A", canvas, { 100, 100 }, { -200, 0 });
    Image* b = MakeImage("B", canvas, { 100, 100 }, { 200, 0 });
    Record(a->gameObject());
    Record(b->gameObject());
    const Vector2 pa { 340, 960 }, pb { 740, 960 };

    Tap(pa);
    EXPECT_EQ(log, (Log { "A:down", "A:up", "A:click" }));

    log.clear();
    Press(pa);
    // This one 400-pixel move passes the drag threshold, so begin and drag are both reported in
    // the same step, and to the pressed object although the pointer is now over B.
    MoveTo(pb);
    Release(pb);
    EXPECT_EQ(log, (Log { "A:down", "A:begin", "A:drag", "A:up", "A:end" }))
        << "the release goes to the pressed object; no click on another";

    log.clear();
    // Both changes are queued before a single step. Looking only at the button's state at the end
    // of the frame would lose the tap.
    runtime->input().BeginFrame();
    runtime->input().PointerDown(0, pb);
    runtime->input().PointerUp(0, pb);
    Step();
    EXPECT_EQ(log, (Log { "B:down", "B:up", "B:click" })) << "down and up within one frame";

    log.clear();
    // Far from both images, which span y 910 to 1010, so no handler may be called.
    Tap({ 100, 100 });
    EXPECT_TRUE(log.empty()) << "nothing under the pointer";
}

TEST_F(UIEventTest, EventsBubbleToTheFirstHandlerAboveAndDragsCancelForeignClicks)
{
    Image* row = MakeImage("Row", canvas, { 600, 200 });
    Image* icon = MakeImage("Icon", row->transform(), { 100, 100 });
    auto* clicker = icon->gameObject()->AddComponent<ClickOnly>();
    clicker->log = &log;
    Record(row->gameObject());

    Tap(centre);
    // The icon handles no press: the row takes down and up, and the click needs the
    // pressed object to be the click handler under the pointer, which it is not.
    EXPECT_EQ(log, (Log { "Row:down", "Row:up" }));

    log.clear();
    // x = 740 is on the row (240 to 840) but off the icon (490 to 590), so the row is both the
    // pressed object and the click handler.
    Tap({ 540 + 200, 960 });
    EXPECT_EQ(log, (Log { "Row:down", "Row:up", "Row:click" }));

    // A drag picked up by a scroll view above a button: the button is released at once and
    // never clicked.
    log.clear();
    // Centred 500 below the canvas centre, which puts the item at y = 960 - 500 = 460.
    RectTransform* list = MakeRect("List", canvas, { 600, 600 }, { 0, -500 });
    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    (void)scroll;
    Image* itemImage = MakeImage("Item", list, { 200, 100 });
    auto* button = itemImage->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A Recorder here would take the drag itself, and the scroll view would never get it.
    itemImage->gameObject()->AddComponent<PressRecorder>()->log = &log;
    const Vector2 item { 540, 460 };
    Press(item);
    // Five pixels are too few to start a drag, so the button remains pressed.
    MoveTo(item + Vector2(0, 5));
    EXPECT_EQ(log, (Log { "Item:down" })) << "below the drag threshold";
    // Past the threshold the scroll view takes over the drag, and the item gets its up at once,
    // before the pointer is released.
    MoveTo(item + Vector2(0, 40));
    EXPECT_EQ(log, (Log { "Item:down", "Item:up" }));
    Release(item + Vector2(0, 40));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIEventTest, ButtonsClickOnlyWhenUsableAndSkipDestroyedListeners)
{
    Image* image = MakeImage("Button", canvas, { 300, 120 });
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* owner = GameObject::Create("Owner");
    int ownerClicks = 0;
    // This listener is tied to an owner object, so it stops being called once that object is
    // destroyed; the one above has no owner.
    button->onClick.AddListener(owner, [&] { ++ownerClicks; });

    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ownerClicks, 1);

    button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag is on again here, so the group alone is what blocks the click.
    group->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "a non-interactable group disables the button";
    group->interactable = true;

    Destroy(owner);
    // Lets a frame pass between the destruction and the next tap.
    Idle();
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ownerClicks, 1) << "a listener whose owner is gone is skipped";
    // The listener of the destroyed owner is also gone from the count, not merely skipped.
    EXPECT_EQ(button->onClick.GetListenerCount(), 1u);
}

TEST_F(UIEventTest, ButtonTintsItsGraphicWhilePressed)
{
    Image* image = MakeImage("Button", canvas, { 300, 120 });
    auto* button = image->gameObject()->AddComponent<Button>();
    // Without a fade the tint can be checked straight after the press, with no time to step
    // through.
    button->colors.fadeDuration = 0.0f;
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    Press(centre);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_NEAR(image->DrawColor().r, 0.5f, 1e-5f);
    Release(centre);
    // Only "not pressed" is required, because the pointer still rests on the button after the
    // release.
    EXPECT_NE(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_GT(image->DrawColor().r, 0.9f);
    button->SetInteractable(false);
    EXPECT_NEAR(image->DrawColor().a, button->colors.disabledColor.a, 1e-5f);

    button->SetInteractable(true);
    // Switches feedback from colour to size; a press then shrinks the object to 0.9 and the
    // release restores it.
    button->transition = Selectable::Transition::Scale;
    Press(centre);
    EXPECT_NEAR(image->transform()->localScale().x, 0.9f, 1e-5f);
    Release(centre);
    EXPECT_NEAR(image->transform()->localScale().x, 1.0f, 1e-5f);
}

TEST_F(UIEventTest, TogglesFlipOnClick)
{
    Image* box = MakeImage("Toggle", canvas, { 100, 100 });
    Image* check = MakeImage("Check", box->transform(), { 80, 80 });
    // The check mark covers most of the box, so it is taken out of ray casts and the box receives
    // the tap itself.
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    // Sets the state without an event, so the list at the end holds just the two taps: off, then
    // on.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_NEAR(check->DrawColor().a, 1.0f, 1e-5f);
    Tap(centre);
    EXPECT_FALSE(toggle->isOn());
    // The check mark fades out over time instead of vanishing, so its alpha is read after 0.2 s.
    StepSeconds(0.2);
    EXPECT_NEAR(check->DrawColor().a, 0.0f, 1e-5f);
    Tap(centre);
    EXPECT_EQ(values, (std::vector<bool> { false, true }));
}

TEST_F(UIEventTest, SlidersFollowThePointerAlongTheirTrack)
{
    RectTransform* track = MakeRect("Slider", canvas, { 400, 40 });
    track->gameObject()->AddComponent<Image>();
    RectTransform* fillArea = MakeRect("Fill Area", track, { 0, 0 });
    // Stretched anchors with zero size make the area match the 400-pixel track, so fill and handle
    // can be placed as fractions of it.
    fillArea->SetAnchors({ 0, 0 }, { 1, 1 });
    RectTransform* fill = MakeRect("Fill", fillArea, { 0, 0 });
    fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
    RectTransform* handleArea = MakeRect("Handle Area", track, { 0, 0 });
    handleArea->SetAnchors({ 0, 0 }, { 1, 1 });
    RectTransform* handle = MakeRect("Handle", handleArea, { 20, 0 });
    handle->gameObject()->AddComponent<Image>()->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetMaxValue(10.0f);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // A quarter of the range: the fill is 0.25 x 400 = 100 wide, and the handle sits 100 right of
    // the track's left edge at 540 - 200 = 340.
    slider->SetValue(2.5f);
    EXPECT_NEAR(fill->WorldRect().width, 100.0f, 1e-3f);
    EXPECT_NEAR(handle->position().x, 340.0f + 100.0f, 1e-3f);
    // The press itself sets the value: the middle of the track is 5.
    Press({ 540, 960 });
    EXPECT_NEAR(slider->value(), 5.0f, 1e-4f);
    // 100 of 400 pixels are a quarter of the range, so 5 becomes 7.5.
    MoveTo({ 540 + 100, 960 });
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f) << "no drag threshold on a slider";
    // Far beyond the right end the value stops at the maximum.
    MoveTo({ 2000, 960 });
    EXPECT_NEAR(slider->value(), 10.0f, 1e-4f);
    Release({ 2000, 960 });
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);
    // One entry per change, whether set by code or by pointer; the release at the end adds none,
    // and 3.4 is reported as already rounded.
    EXPECT_EQ(values, (std::vector<float> { 2.5f, 5.0f, 7.5f, 10.0f, 3.0f }));

    // In this direction the full value belongs at the track's left edge, x = 340, where an empty
    // slider would be otherwise.
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(10.0f);
    EXPECT_NEAR(handle->position().x, 340.0f, 1e-3f) << "a reversed slider is full at its left end";
}

TEST_F(UIEventTest, InputFieldsTakeTypedTextWhileFocused)
{
    Image* box = MakeImage("Input", canvas, { 400, 80 });
    RectTransform* textRect = MakeRect("Text", box->transform(), { 380, 60 });
    auto* label = textRect->gameObject()->AddComponent<Label>();
    label->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    field->SetText("80");

    runtime->input().BeginFrame();
    // Typed text without focus must be dropped, not kept for the moment the field gains focus.
    runtime->input().TextInput("1");
    Step();
    EXPECT_EQ(field->text(), "80") << "not focused yet";
    Tap(centre);
    EXPECT_TRUE(field->isFocused());
    runtime->input().BeginFrame();
    // Traced from "80": 0 gives "800", the letter and the minus are refused, 9 gives "8009", and
    // the last 9 exceeds the limit of four.
    runtime->input().TextInput("0a-9x9");
    Step();
    EXPECT_EQ(field->text(), "8009") << "digits only, up to the limit";
    runtime->input().BeginFrame();
    runtime->input().KeyDown(KeyCode::Backspace);
    Step();
    runtime->input().KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "800");
    // Only the start is compared while the field has focus, so the label may show more than the
    // text; after the edit it must match exactly.
    EXPECT_EQ(label->text.substr(0, 3), "800");
    Tap({ 100, 100 });
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere ends the edit";
    // Ending the edit reports the final text once; single keystrokes do not appear here.
    EXPECT_EQ(ended, (std::vector<std::string> { "800" }));
    EXPECT_EQ(label->text, "800");
}

TEST_F(UIEventTest, DropdownsOpenAListAndTakeTheChosenOption)
{
    Image* box = MakeImage("Dropdown", canvas, { 400, 100 });
    RectTransform* captionRect = MakeRect("Label", box->transform(), { 380, 80 });
    auto* caption = captionRect->gameObject()->AddComponent<Label>();
    caption->raycastTarget = false;
    auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->ClearOptions();
    dropdown->AddOptions({ "Arabic", "Chinese", "English" });
    // With nothing chosen yet, the first option becomes the caption.
    EXPECT_EQ(caption->text, "Arabic");
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

    Tap(centre);
    ASSERT_TRUE(dropdown->IsExpanded());
    const auto items = dropdown->listItems();
    ASSERT_EQ(items.size(), 3u);
    // The list hangs below the dropdown, one dropdown height per item.
    Tap({ 540, 660 });
    EXPECT_FALSE(dropdown->IsExpanded());
    // The dropdown's lower edge is at 910 and each item is 100 high, so the third spans 710 to
    // 610. The tap at y = 660 hits its middle, which is index 2.
    EXPECT_EQ(chosen, (std::vector<int> { 2 }));
    EXPECT_EQ(caption->text, "English");
    Idle();

    Tap(centre);
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({ 100, 1800 });
    EXPECT_FALSE(dropdown->IsExpanded()) << "a press outside closes the list";
    // Closing from outside chooses nothing, so the earlier choice stays the only one.
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(UIEventTest, ScrollRectsDragTheirContentWithinBounds)
{
    RectTransform* view = MakeRect("View", canvas, { 400, 200 });
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view, { 1200, 200 });
    content->SetPivot({ 0, 0.5f });
    // With the pivot on the left edge, -200 aligns the content with the left edge of the 400-wide
    // view. 1200 - 400 = 800 units remain to scroll, from -200 down to -1000.
    content->SetAnchoredPosition({ -200, 0 });
    scroll->content = content;
    scroll->vertical = false;
    // Without inertia the content stays where the drag leaves it, so the positions can be checked
    // exactly.
    scroll->inertia = false;
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.0f, 1e-4f);

    Press({ 600, 960 });
    // This move starts the drag, and its own 100 pixels are not applied: only the next 100, from
    // 500 to 400, shift the content to -300.
    MoveTo({ 500, 960 });
    MoveTo({ 400, 960 });
    EXPECT_NEAR(content->anchoredPosition().x, -200.0f - 100.0f, 1e-3f)
        << "moves with the pointer from where the drag began";
    MoveTo({ -2000, 960 });
    EXPECT_NEAR(content->anchoredPosition().x, -200.0f - 800.0f, 1e-3f) << "stops at the content's right edge";
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-4f);
    Release({ -2000, 960 });
    // Half of the 800 units of travel: -200 - 400 = -600.
    scroll->SetNormalizedPosition({ 0.5f, 0 });
    EXPECT_NEAR(content->anchoredPosition().x, -600.0f, 1e-3f);
}

} // namespace
} // namespace Engine::UITest
