// Sections: [parts] small builders, [screen] the screen class and its template, [scene]
// the stage, the world and the start-up.
#include "content/ui/UISandbox.h"

#include "content/roles/HumanoidClips.h"
#include "content/roles/RoleModels.h"
#include "content/ui/ModelStage.h"
#include "content/ui/ToastTemplate.h"
#include "content/ui/UIArt.h"
#include "content/ui/UIKit.h"
#include "content/ui/UIStyle.h"
#include "framework/audio/LocalizationItem.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/lerp/TernLerpUITargets.h"
#include "framework/resources/PoolNode.h"
#include "framework/ui/HandTips.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIAnimationRes.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPlacement.h"
#include "framework/ui/UIProgressBar.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UITostaManager.h"
#include "framework/ui/UIUtilities.h"
#include "game/roles/AnimacerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <array>

using namespace Engine;
using namespace TernFramework::Core;

namespace Content {
// Every part comes from the content's UI toolkit, in the game's palette.
using namespace UIKit;

// ---------------------------------------------------------------------------------------
// [screen]

// The screen of the sandbox. Everything it shows is built by its template; opening fills
// the numbers, starts the bars and the coin flight and shows a toast.
class UISandboxScreen : public UIAnimationRoot {
public:
    // BuildScreen fills these references while it makes the nodes, and the open handlers below
    // only read them.
    Ref<MoneyBar> moneyBar;
    Ref<MoneyFly> moneyFly;
    // Has no texture until OnOpen gives it the one the model stage renders into.
    Ref<RawImage> stage;
    Ref<NumberTextWithConvert> shortNumber;
    Ref<TernTextNumber> roundNumber;
    Ref<NumberText_Two> twoNumbers;
    Ref<UIProgressBar_Fill> fillBar;
    Ref<UIProgressBar_Tile> tileBar;
    Ref<UIProgressBar_Lerp> lerpBar;
    Ref<UIProgressBar_Fill_TextFlag> flagBar;
    Ref<TernSwitchButton> soundSwitch;
    Ref<TernUISlider> slider;
    // Written only by the slider's listener, which OnOpen adds.
    Ref<Label> sliderValue;
    Ref<UIStatusImage> status;
    Ref<UIProgress_NumberNode> strip;
    Ref<Label> title;
    // Shows the Numbers card alone; the fade of the whole screen belongs to uIAnimationRes.
    Ref<UI_LerpAnimation> panel;

    // Runs the base class first, then pushes sample values into the parts. Each reference is
    // tested before use, so a template that leaves a part out still opens.
    void OnOpen(const std::any& data) override
    {
        UIAnimationRoot::OnOpen(data);
        if (UIObjectRender* render = UIObjectRender::I.Get(); render && stage)
            stage->texture = render->StageTexture();
        if (title)
            LabelExtends::Outline(title.Get(), 0.25f, kInk, 0.2f);
        if (moneyBar)
            moneyBar->SetNumber(1250);
        if (shortNumber)
            shortNumber->SetNumber(1234567);
        if (roundNumber)
            roundNumber->SetNumber(3);
        if (twoNumbers)
            twoNumbers->FormatTwoNumber(3, 10);
        if (fillBar)
            fillBar->AnimationTo(0.72f, 0.6f);
        // 0.625 is five eighths, so with the eight tiles of the template the value falls exactly
        // on a tile's edge.
        if (tileBar)
            tileBar->SetPercent(0.625f);
        if (lerpBar)
            lerpBar->SetPercent(0.8f);
        if (flagBar) {
            flagBar->SetPercent(0.5f);
            flagBar->ChangeContent(2);
        }
        if (soundSwitch)
            soundSwitch->SetIsOn(true);
        if (slider) {
            // The listener keeps its own copy of the reference and tests it on each call, so it
            // needs neither the screen nor a raw label pointer.
            Ref<Label> value = sliderValue;
            // Added before SetValue below, so that a change raised by that call already reaches
            // the label.
            slider->Callback.AddListener(this, [value](TernUISlider* s) {
                // The cast cuts the fraction off instead of rounding: 65.9 is shown as 65.
                if (Label* l = value.Get())
                    l->text = std::to_string(static_cast<int>(s->Value()));
            });
            slider->SetValue(65);
        }
        if (status)
            status->SetStatus(0);
        if (strip)
            strip->SetNumber(5);
        // The card's tween has autoPlay off, so its fade has to be asked for here.
        if (panel)
            panel->Show();
        // The toast's words are looked up at this moment, which needs the language table.
        // UISandboxDirector opens the screen from the table's load callback for that reason.
        if (UITostaManager* toasts = UITostaManager::instance.Get()) {
            const auto& localization = Tern::Localization::LocalizationManager::GetInstance();
            toasts->ShowToast(localization.GetText("toast_not_enough_coins"));
        }
    }

    // The coins wait for this call instead of starting in OnOpen, so they do not fly while the
    // screen is still fading in. The callback captures nothing, so it stays valid even if the
    // screen is gone when the flight ends.
    void OnOpenAnimationEnd() override
    {
        if (MoneyFly* fly = moneyFly.Get())
            fly->Play(150, [] { TernDebug::Info("UISandbox: the coins have landed"); });
    }
};

namespace {

// Builds the screen's node tree under `root` and links the parts to the screen component; the
// sample values come later, in OnOpen. Positions are given without Along, so the layout does not
// mirror in a language read from the right. Within a parent, later children are drawn over earlier
// ones, so the order of the calls matters where parts overlap.
void BuildScreen(GameObject& root)
{
    // Has to come first: every part below is parented to this transform.
    auto* rt = root.ReplaceTransform<RectTransform>();
    rt->SetAnchors({ 0, 0 }, { 1, 1 });
    rt->SetSizeDelta({ 0, 0 });
    auto* screen = root.AddComponent<UISandboxScreen>();
    root.AddComponent<CanvasGroup>();
    Texts texts = TextsOf(root);

    // Open: the whole screen fades in; close: out again.
    auto* fade = root.AddComponent<Tern::Lerp::TernLerpCanvasGroup>();
    // The two tweens sit on child nodes of their own but drive the same fade component on the
    // root, so they must not run at the same time.
    auto* open = GameObject::Create("OpenTween", rt)->AddComponent<Tern::Lerp::TernLerpAnimation>();
    open->autoPlay = false;
    open->time = 0.35f;
    open->AddNode(fade);
    auto* close = GameObject::Create("CloseTween", rt)->AddComponent<Tern::Lerp::TernLerpAnimation>();
    close->autoPlay = false;
    close->time = 0.25f;
    close->AddNode(fade);
    // Turns the shared fade round for closing: the curve goes from 1 at the start to 0 at the end.
    // It edits the last node of the group, so it must follow AddNode.
    close->groupNode.back().curve = AnimationCurve::Linear(0, 1, 1, 0);
    auto* res = root.AddComponent<UITween_Lerp>();
    res->tweenOpen = open;
    res->tweenClose = close;
    screen->uIAnimationRes = res;

    // Title and coins.
    Label* title = Text(UISandboxNames::Title, rt, { 640, 120 }, { -160, 850 }, 84, Color::white);
    texts.Key(title, "skin_title", "Label");
    screen->title = title;
    Image* barBack = Picture("MoneyBar", rt, { 330, 96 }, { 340, 850 }, UIArt::Panel(), Color { 0, 0, 0, 0.35f }, true);
    barBack->raycastTarget = false;
    auto* bar = barBack->gameObject()->AddComponent<MoneyBar>();
    // In the bar's own coordinates, which run from -165 to 165, the coin covers -157 to -73 and
    // the number -65 to 155, so they stay 8 apart.
    bar->moneyIco = Picture("Coin", barBack->transform(), { 84, 84 }, { -115, 0 }, UIArt::Coin(), Color::white);
    bar->money = Text("Money", barBack->transform(), { 220, 90 }, { 45, 0 }, 56, Color::white, "0");
    screen->moneyBar = bar;

    // The model stage.
    Panel("StageFrame", rt, { 700, 700 }, { 0, 400 }, kCard);
    // Shares the centre of the 700 frame, which leaves 20 of the card visible on each side. The
    // frame is built first so that it lies behind.
    auto* stage = Rect(UISandboxNames::Stage, rt, { 660, 660 }, { 0, 400 })->gameObject()->AddComponent<RawImage>();
    stage->raycastTarget = false;
    screen->stage = stage;
    // The point the coins are built at. All seven are stacked on it and exist before MoneyFly is
    // added, so the component meets a complete set of children.
    auto* flyRt = Rect("MoneyFly", rt, { 10, 10 }, { 0, 300 });
    for (int i = 0; i < 7; ++i)
        Picture("FlyCoin", flyRt, { 70, 70 }, { 0, 0 }, UIArt::Coin(), Color::white)->raycastTarget = false;
    auto* fly = flyRt->gameObject()->AddComponent<MoneyFly>();
    // The flight is tied to the same bar whose number OnOpen sets.
    fly->moneyBar = bar;
    screen->moneyFly = fly;

    // Number labels.
    Image* numbers = Panel("Numbers", rt, { 1000, 140 }, { 0, -30 }, kCard);
    // A group of its own lets this card fade apart from the root's group. The fade goes on after
    // the group, and UI_LerpAnimation after the tween; no pointer to the tween is handed to it, so
    // keep them together on this node.
    numbers->gameObject()->AddComponent<CanvasGroup>();
    auto* numbersFade = numbers->gameObject()->AddComponent<Tern::Lerp::TernLerpCanvasGroup>();
    auto* numbersTween = numbers->gameObject()->AddComponent<Tern::Lerp::TernLerpAnimation>();
    numbersTween->autoPlay = false;
    numbersTween->time = 0.6f;
    numbersTween->AddNode(numbersFade);
    screen->panel = numbers->gameObject()->AddComponent<UI_LerpAnimation>();
    auto* shortLabel
        = Text<NumberTextWithConvert>("Short", numbers->transform(), { 300, 120 }, { -330, 0 }, 60, kAccent);
    screen->shortNumber = shortLabel;
    auto* round = Text<TernTextNumber>("Round", numbers->transform(), { 360, 120 }, { 0, 0 }, 56, kInk);
    // Registered with the type of the number label instead of the default "Label", because the
    // text belongs to a number that OnOpen sets separately.
    texts.Key(round, "game_round", "TernTextNumber");
    screen->roundNumber = round;
    auto* two = Text<NumberText_Two>("Two", numbers->transform(), { 300, 120 }, { 330, 0 }, 60, kGreen);
    // OnOpen passes 3 and 10, which this turns into "3/10".
    two->numberFormat = "{0}/{1}";
    screen->twoNumbers = two;

    // Bars: a fill with its percent and full icon, tiles, a radial lerp, a text flag.
    Image* bars = Panel("Bars", rt, { 1000, 250 }, { 0, -240 }, kCard);
    // The back and the fill have the same place and size, so the track shows wherever the fill
    // does not reach. Neither has a sprite, so both are plain bands. Keep the two rectangles equal
    // when moving the bar.
    Picture("FillBack", bars->transform(), { 700, 56 }, { -80, 60 }, nullptr, kTrack);
    Image* fill = Picture("Fill", bars->transform(), { 700, 56 }, { -80, 60 }, nullptr, kAccent);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* fillBar = fill->gameObject()->AddComponent<UIProgressBar_Fill>();
    fillBar->fill = fill;
    fillBar->number = Text<TernTextNumber>("Percent", bars->transform(), { 180, 70 }, { 380, 60 }, 48, kInk);
    fillBar->number->format = "{0}%";
    fillBar->maxIcon = Picture("Full", bars->transform(), { 60, 60 }, { 450, 60 }, UIArt::Star(), kGold);
    screen->fillBar = fillBar;
    // The backs have a parent of their own so that "Tiles" holds nothing but the coloured tiles,
    // and the backs stay whole whatever the bar does to its tiles.
    auto* tileBacks = Rect("TileBacks", bars->transform(), { 700, 60 }, { -80, -50 });
    auto* tilesRt = Rect("Tiles", bars->transform(), { 700, 60 }, { -80, -50 });
    for (int i = 0; i < 8; ++i) {
        // The centres run from -300 to 302 in steps of 86; tiles 70 wide leave gaps of 16, and the
        // last one ends at 337, inside the 700 wide row.
        const Vector2 at { -300.0f + static_cast<float>(i) * 86.0f, 0 };
        Picture("TileBack", tileBacks, { 70, 56 }, at, UIArt::Panel(), kTrack, true);
        Picture("Tile", tilesRt, { 70, 56 }, at, UIArt::Panel(), kGreen, true);
    }
    auto* tiles = tilesRt->gameObject()->AddComponent<UIProgressBar_Tile>();
    tiles->dirStartPos = UIDirPos::Top;
    screen->tileBar = tiles;
    Image* ring = Picture("Radial", bars->transform(), { 110, 110 }, { 410, -50 }, UIArt::Disc(), kGold);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    // The bar is linked to this lerp and the lerp to the picture, so a percent reaches the ring
    // through two links. Both must be set.
    auto* ringLerp = ring->gameObject()->AddComponent<Tern::Lerp::TernLerpImageFill>();
    ringLerp->img = ring;
    auto* lerpBar = ring->gameObject()->AddComponent<UIProgressBar_Lerp>();
    lerpBar->ternLerpBase = ringLerp;
    screen->lerpBar = lerpBar;

    // Controls: a switch, a slider with its knob, a state image.
    Image* controls = Panel("Controls", rt, { 1000, 300 }, { 0, -530 }, kCard);
    Label* soundLabel = Text("SoundLabel", controls->transform(), { 260, 90 }, { -340, 80 }, 50, kInk);
    texts.Key(soundLabel, "setting_sound", "Label");
    auto* switchRt = Rect("Switch", controls->transform(), { 220, 90 }, { -60, 80 });
    auto* sw = switchRt->gameObject()->AddComponent<TernSwitchButton>();
    Label* onLabel = nullptr;
    Label* offLabel = nullptr;
    // The two buttons cover exactly the same rectangle. The switch holds both and decides which of
    // them is in use.
    sw->buttonOn = MakeButton("On", switchRt, { 220, 90 }, { 0, 0 }, kGreen, &onLabel);
    sw->buttonOff = MakeButton("Off", switchRt, { 220, 90 }, { 0, 0 }, Color { 0.6f, 0.6f, 0.68f, 1 }, &offLabel);
    texts.Key(onLabel, "setting_on", "Label");
    texts.Key(offLabel, "setting_off", "Label");
    screen->soundSwitch = sw;
    auto* statusImage
        = Picture<UIStatusImage>("Status", controls->transform(), { 90, 90 }, { 160, 80 }, nullptr, kGold);
    // Picture was given no sprite because the pictures come from this list. OnOpen asks for status
    // 0, so the order of the entries matters.
    statusImage->status = { UIArt::Star(), UIArt::Coin() };
    statusImage->useConentSize = true;
    screen->status = statusImage;
    auto* flag = Text("Flag", controls->transform(), { 200, 90 }, { 370, 80 }, 50, kAccent);
    // Sits on the label it writes to. Its texts go from the lowest grade to the highest.
    auto* flagBar = flag->gameObject()->AddComponent<UIProgressBar_Fill_TextFlag>();
    flagBar->text = flag;
    flagBar->conent = { "C", "B", "A", "S" };
    screen->flagBar = flagBar;

    auto* sliderRt = Rect("Slider", controls->transform(), { 700, 40 }, { -80, -60 });
    Picture("Track", sliderRt, { 700, 24 }, { 0, 0 }, UIArt::Panel(), kTrack, true)->raycastTarget = false;
    auto* slider = sliderRt->gameObject()->AddComponent<TernUISlider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    Image* knobImage = Picture("Knob", sliderRt, { 80, 80 }, { 0, 0 }, UIArt::Disc(), kAccent);
    knobImage->raycastTarget = true; // the knob is dragged
    auto* knob = knobImage->gameObject()->AddComponent<TernUISliderDragger>();
    // Despite its name this is the knob's path, not the track picture. Its ends are half the 700
    // wide track to either side, so on an even scale the value 65 puts the knob at -350 + 0.65 *
    // 700 = 105. Change them together with the track's width.
    auto* track = knobImage->gameObject()->AddComponent<Tern::Lerp::TernLerpRectTransform>();
    track->moveData = { Vector2 { -350, 0 }, Vector2 { 350, 0 } };
    // The links go both ways: the dragger knows its slider and the mover that places the knob, and
    // the slider knows its dragger. All three are needed for a drag to change the value and for a
    // set value to move the knob.
    knob->mover = track;
    knob->slider = slider;
    slider->dragger = knob;
    screen->slider = slider;
    screen->sliderValue = Text("SliderValue", controls->transform(), { 160, 80 }, { 380, -60 }, 50, kInk);
    auto* hand = Picture("Hand", sliderRt, { 110, 110 }, { 0, -10 }, UIArt::Hand(), Color::white);
    // The hand is larger than the knob and is built over it, so it must let drags through.
    hand->raycastTarget = false;
    auto* tips = sliderRt->gameObject()->AddComponent<HandTips_AnimationCurve>();
    tips->hand = hand->transform();
    tips->x = AnimationCurve::Linear(0, 0.1f, 1, 0.3f);
    tips->y = AnimationCurve::Linear(0, 0, 1, 0.4f);
    tips->moveLen = { 300, 60 };
    tips->isPost = false;

    // Tabs.
    auto* tabsRt = Rect("Tabs", rt, { 1000, 110 }, { 0, -745 });
    const std::array<const char*, 3> tabKeys { "skin_shop", "lottery_title", "result_reward" };
    for (size_t i = 0; i < tabKeys.size(); ++i) {
        // Centres at -335, 0 and 335 with tabs 320 wide leave gaps of 15 and fill -495 to 495 of
        // the 1000 wide row. A fourth tab would need a new start and step.
        auto* tab = Rect("Tab", tabsRt, { 320, 110 }, { -335.0f + static_cast<float>(i) * 335.0f, 0 });
        Label* label = nullptr;
        MakeButton("Btn", tab, { 320, 110 }, { 0, 0 }, kAccent, &label);
        label->fontSize = 46;
        texts.Key(label, tabKeys[i], "Label");
        tab->gameObject()->AddComponent<UITabChild>();
    }
    // Added last, when every tab already carries its UITabChild.
    tabsRt->gameObject()->AddComponent<UITabView>();

    // The level number strip, on a card stretched down to its padding.
    auto* stripCard = Panel("StripCard", rt, { 1000, 60 }, { 0, -870 }, kCard);
    // Draws nothing; it only marks where the card should end. Its centre is 45 below the strip's
    // lower edge, which lies at -915.
    auto* pad = Rect("StripPad", rt, { 1000, 10 }, { 0, -960 });
    stripCard->gameObject()->AddComponent<UIHeightFix>()->bottomPadding = pad;
    auto* stripRt = Rect("Strip", rt, { 900, 90 }, { 0, -870 });
    auto* textArr = Rect("TextArr", stripRt, { 900, 90 }, { 0, 0 });
    auto* imageArr = Rect("ImageArr", stripRt, { 900, 90 }, { 0, 0 });
    for (int i = 0; i < UIProgress_NumberNode::Steps; ++i) {
        // The row is centred only for four steps, at -300, -100, 100 and 300. If Steps changes,
        // the start has to change with it.
        const Vector2 at { -300.0f + static_cast<float>(i) * 200.0f, 0 };
        // Each dot goes to the front of the child list, behind "TextArr" and "ImageArr", which
        // were made before it. The dots end up in reverse order, which does not show because they
        // look alike.
        Picture("Dot", stripRt, { 80, 80 }, at, UIArt::Disc(), kTrack)->transform()->SetAsFirstSibling();
        Picture("Lit", imageArr, { 80, 80 }, at, UIArt::Disc(), kGold);
        Text("Number", textArr, { 80, 80 }, at, 44, kInk);
    }
    // "TextArr" was made before "ImageArr", so without this the lit discs would cover the numbers.
    textArr->SetAsLastSibling();
    screen->strip = stripRt->gameObject()->AddComponent<UIProgress_NumberNode>();
}

// ---------------------------------------------------------------------------------------
// [scene]

// Keeps the stage character dancing.
class StageDance : public Behaviour {
public:
    // Asks for the dance once, when the model starts. A model without an AnimacerController is
    // left as it is.
    void Start() override
    {
        if (auto* animation = GetComponent<AnimacerController>())
            animation->Play(PlayerAniType::Dance, nullptr, 0.1f);
    }
};

// Loads the language table, then opens the screen.
class UISandboxDirector : public Behaviour {
public:
    // Without both the framework root and the UI manager it logs an error and opens nothing.
    // Otherwise all further work waits for the language table, since the level label and the
    // screen's toast take their words from it.
    void Start() override
    {
        if (!FrameworkMain::instance || !UIManager::instance) {
            Log::Error("UISandbox: no framework root; open the scene through the launcher (--scene UISandbox)");
            return;
        }
        auto& localization = Tern::Localization::LocalizationManager::GetInstance();
        // Held as a Ref because the load may finish after the label is gone. The callback tests
        // it, and looks the manager up afresh for the same reason.
        Ref<TernTextNumberSpace> level;
        if (GameObject* o = GameObject::Find("LevelLabel"))
            level = o->GetComponent<TernTextNumberSpace>();
        localization.Load([level] {
            if (TernTextNumberSpace* label = level.Get()) {
                // The translated text is itself the number's format, so it is set before the
                // number 12 is put into it.
                label->format = Tern::Localization::LocalizationManager::GetInstance().GetText("home_level");
                label->SetNumber(12);
            }
            if (UIManager* manager = UIManager::instance.Get())
                manager->OpenUI<UISandboxScreen>();
        });
    }
};

void BuildStage()
{
    // A stage left from an earlier visit is reused. The character is shown at its
    // authored size, about 1.8 units tall.
    UIObjectRender* render = BuildModelStage(1.8f, Color { 0.78f, 0.72f, 1.0f, 1 });
    // Tells the stage that a node with an AnimacerController is a character. It is set before
    // RenderTarget below, so the rule is in place when the model is handed over.
    UIObjectRender::IsCharacterNode = [](PoolNode& node) { return node.GetComponent<AnimacerController>() != nullptr; };
    const auto roles = ReadRoleTable();
    // The choice below falls back to entry 0, which an empty table does not have.
    if (roles.empty())
        return;
    // Takes the fourth role when there are at least four, otherwise the first: four roles give
    // index 3, three give index 0.
    auto prefab = Resources::Load<Prefab>(roles[roles.size() > 3 ? 3 : 0].model);
    if (!prefab) {
        Log::Warning("UISandbox: no role model for the stage");
        return;
    }
    GameObject* model = Instantiate(prefab);
    model->SetName(UISandboxNames::Character);
    // In the game the level enlarges the body under the root ("Body") and shrinks the root;
    // the stage shows the character at its authored size.
    if (Transform* body = model->transform()->Find("Body"); body && body->localScale().x > 0.0f)
        model->transform()->SetLocalScale(Vector3(1.0f / body->localScale().x));
    // RenderTarget takes a PoolNode, so the model gets one here although it was instantiated
    // directly.
    auto* node = model->AddComponent<PoolNode>();
    model->AddComponent<StageDance>();
    render->RenderTarget(node);
}

// Sets the light, the camera and the world objects, then the stage, and the director last. The
// screen is not built here: the director opens it once the language table has loaded.
void BuildUISandbox(Scene&)
{
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color { 0.55f, 0.55f, 0.62f, 1 };
    settings.fog = false;
    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<Light>()->intensity = 0.8f;
    light->transform()->SetEulerAngles({ 40, 20, 0 });

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color { 0.42f, 0.36f, 0.85f, 1 };
    // Every layer but the stage's: if that were layer 5, bit 32 would be cleared. The character is
    // thus left out of this camera's view and is seen through the screen's stage picture.
    camera->cullingMask = ~(1u << UIObjectRender::StageLayer);
    cameraObject->transform()->SetPosition({ 0, 0, -10 });

    // A world object with a label that follows it on a scene canvas of its own.
    GameObject* marker = GameObject::Create("Marker");
    auto* markerRenderer = marker->AddComponent<MeshRenderer>();
    markerRenderer->primitive = PrimitiveType::Sphere;
    auto material = std::make_shared<Material>(kGold);
    markerRenderer->SetSharedMaterial(material);
    marker->transform()->SetPosition({ -2.45f, 3.3f, 0 });
    marker->transform()->SetLocalScale({ 0.5f, 0.5f, 0.5f });
    GameObject* sceneCanvasRoot = GameObject::Create("SceneCanvas");
    sceneCanvasRoot->AddComponent<CanvasAdapter>();
    auto* canvasRt = CreateUIObject("Canvas", sceneCanvasRoot->transform());
    canvasRt->gameObject()->AddComponent<Canvas>()->sortingOrder = 5;
    canvasRt->gameObject()->AddComponent<CanvasScaler>();
    // Type 30 can shrink only to 28 here, because kSmallestText holds the lower limit up.
    Label* tag = Text("MarkerLabel", canvasRt, { 180, 60 }, { 0, 0 }, 30, Color::white, "3D");
    // UISandboxDirector finds this object by its name, so the two strings must stay the same.
    GameObject* levelObject = GameObject::Create("LevelLabel");
    // Under the marker, clear of the stage panel in the longest language.
    levelObject->transform()->SetPosition({ -2.6f, 2.75f, 0 });
    auto* level = levelObject->AddComponent<TernTextNumberSpace>();
    level->fontSize = 1.8f; // points at 10 a world unit
    // At 10 points a unit, 1.8 points make type 0.18 units high, which is 36 pixels at this
    // density.
    level->pixelsPerUnit = 200;
    level->color = Color::white;
    levelObject->AddComponent<FaceToUI>()->targets.emplace_back(levelObject->transform());
    auto* sync = marker->AddComponent<PositionSyncUI>();
    sync->uiNode = tag->rectTransform();
    sync->offset = { 0, 75, 0 };

    // The stage has to exist before the screen opens, because OnOpen takes the stage texture only
    // once and leaves the picture empty if there is no stage.
    BuildStage();
    GameObject::Create("UISandbox")->AddComponent<UISandboxDirector>();
}

} // namespace

// Registers what the sandbox needs under the names it is later asked for by. It uses the current
// Runtime without a test, so call it only once one exists.
void RegisterUISandboxScene()
{
    Runtime* runtime = Runtime::Current();
    // The Stand clip speaks for the whole set: if it is already registered, the role models are
    // not registered again.
    if (!runtime->resources().Exists(ClipPath(PlayerAniType::Stand)))
        RegisterRoleModels();
    RegisterToastTemplate();
    // The key is made from the class name, so it follows when the class is renamed. BuildScreen is
    // only handed over here and runs when the prefab is needed.
    runtime->resources().RegisterPrefab("UI/" + SimpleTypeName<UISandboxScreen>(), BuildScreen);
    runtime->scenes().Register("UISandbox", BuildUISandbox);
}

} // namespace Content
