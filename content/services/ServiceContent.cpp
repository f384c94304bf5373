#include "content/services/ServiceContent.h"

#include "content/ui/UIArt.h"
#include "content/ui/UIKit.h"
#include "content/ui/UIStyle.h"
#include "framework/audio/LocalizationItem.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/ui/ButtonSounds.h"
#include "framework/ui/UIPlacement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "services/ads/HouseAdPanel.h"
#include "services/ads/SdkHelper.h"
#include "services/consent/PrivacyPanel.h"
#include "services/consent/SDKGlobalData.h"
#include "services/review/AppReview.h"

#include <algorithm>

namespace Content {
using namespace Engine;
using namespace UIKit;
using namespace Tern::Sdk::Helper;

namespace {

// The services' panels are built from the content's UI toolkit; these put its parts
// together the way the panels use them.

// A full-screen part of a template's root.
RectTransform* Stretch(GameObject* root)
{
    return UIKit::Stretch(root->ReplaceTransform<RectTransform>());
}

// A plain colour that takes taps (a button sits on it, or nothing behind it may have them).
Image* Plate(const char* name, Transform* parent, Vector2 size, Vector2 position, Color color)
{
    Image* plate = Picture(name, parent, size, position, nullptr, color);
    plate->raycastTarget = true;
    return plate;
}

// A rounded card that takes taps.
Image* Card(const char* name, Transform* parent, Vector2 size, Vector2 position, Color color)
{
    Image* card = Panel(name, parent, size, position, color);
    card->raycastTarget = true;
    return card;
}

// A text with its words first; `outline` sets it off a coloured ground.
Label* Say(const char* name, Transform* parent, const std::string& text, Vector2 size, Vector2 position, float fontSize,
    Color color = kInk, bool outline = false)
{
    Label* label = Text(name, parent, size, position, fontSize, color, text);
    label->outlineWidth = outline ? 0.2f : 0.0f;
    return label;
}

// Mirrors a part and everything under it for a right-to-left language: positions and
// anchors across the middle, texts aligned to the start of the line.
void Mirror(Transform* t)
{
    for (size_t i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (auto* rt = dynamic_cast<RectTransform*>(child)) {
            const Vector2 min = rt->anchorMin(), max = rt->anchorMax(), position = rt->anchoredPosition();
            rt->SetAnchors({ 1 - max.x, min.y }, { 1 - min.x, max.y });
            rt->SetPivot({ 1 - rt->pivot().x, rt->pivot().y });
            rt->SetAnchoredPosition({ -position.x, position.y });
        }
        if (auto* label = child->gameObject()->GetComponent<Label>()) {
            if (label->horizontalAlignment == HorizontalAlignment::Left)
                label->horizontalAlignment = HorizontalAlignment::Right;
            else if (label->horizontalAlignment == HorizontalAlignment::Right)
                label->horizontalAlignment = HorizontalAlignment::Left;
        }
        Mirror(child);
    }
}

// The consent panel is made at boot and may show before the language table is in: once
// the table is there, its texts are filled again in the player's language, and its rows
// (a switch's name and the switch, the Yes and No buttons, the banner's text and button)
// run from the right in a right-to-left language.
class LocalizeWhenReady : public Behaviour {
public:
    Ref<Tern::Localization::LocalizationItem> texts;
    Ref<PrivacyPanel> panel;
    Ref<Transform> rows;
    bool done = false;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply()
    {
        const auto* table = Tern::Localization::LocalizationManager::I.get();
        if (done || !table || table->KeyFind.empty() || table->textList.empty() || table->loadTime > 0)
            return;
        done = true;
        if (auto* item = texts.Get())
            item->Fill();
        if (auto* shown = panel.Get())
            shown->FillTexts();
        if (Transform* t = rows.Get(); t && RightToLeft())
            Mirror(t);
    }
};

Label* Caption(Button* button)
{
    return button->transform()->GetChild(0)->gameObject()->GetComponent<Label>();
}

// A button of the shared style with its caption at `fontSize`.
Button* TextButton(const char* name, Transform* parent, const std::string& text, Vector2 size, Vector2 position,
    Color color, float fontSize = 60)
{
    Label* label = nullptr;
    Button* button = MakeButton(name, parent, size, position, color, &label);
    label->text = text;
    label->fontSize = fontSize;
    label->fontSizeMax = fontSize;
    label->fontSizeMin = std::min(fontSize, kSmallestText);
    return button;
}

// A text that shrinks to fit its box, never below a readable size.
Label* Fitted(Label* label, float smallest = 28)
{
    label->enableAutoSizing = true;
    label->fontSizeMax = label->fontSize;
    label->fontSizeMin = std::min(label->fontSize, smallest);
    return label;
}

void BuildHouseAd(GameObject& root)
{
    RectTransform* canvas = Stretch(&root);
    auto* panel = root.AddComponent<HouseAdPanel>();
    Texts texts = TextsOf(root);
    Image* bg = Plate("Background", canvas, { 1080, 1920 }, { 0, 0 }, Color(0.78f, 0.3f, 0.05f, 1));
    UIKit::Stretch(bg->rectTransform()); // edge to edge on every screen shape
    panel->background = Ref<Image>(bg);
    // Tapping the advert itself counts as a click.
    bg->gameObject()->AddComponent<Button>()->onClick.AddListener(panel, [panel] { panel->OnClickAd(); });
    Plate("Art", canvas, { 760, 760 }, { 0, 220 }, Color(1, 1, 1, 0.25f));
    // The top row: the advert's badge at the start, the close control at the end; the
    // countdown under them.
    texts.Key(Fitted(Say("Badge", canvas, "", { 260, 70 }, { -380, 880 }, 44, Color::white, true)), "ad_badge");
    panel->title = Ref<Label>(Say("Title", canvas, "", { 1000, 160 }, { 0, -300 }, 100, Color::white, true));
    panel->body = Ref<Label>(Say("Body", canvas, "", { 960, 120 }, { 0, -440 }, 56, Color::white, true));
    panel->network = Ref<Label>(Say("Network", canvas, "", { 900, 70 }, { 0, -860 }, 36, Color::white));
    panel->countdown
        = Ref<Label>(Fitted(Say("Countdown", canvas, "", { 900, 90 }, { 0, 760 }, 52, Color::white, true)));
    Button* close = TextButton("Btn_Close", canvas, "X", { 320, 110 }, { 360, 870 }, Color(0, 0, 0, 0.55f), 48);
    close->onClick.AddListener(panel, [panel] { panel->OnClickClose(); });
    panel->closeButton = Ref<GameObject>(close->gameObject());
    panel->closeLabel = Ref<Label>(close->transform()->GetChild(0)->gameObject()->GetComponent<Label>());
    Button* install = TextButton("Btn_Install", canvas, "", { 640, 160 }, { 0, -640 }, kGreen, 64);
    texts.Key(Caption(install), "ad_play_now");
    install->onClick.AddListener(panel, [panel] { panel->OnClickAd(); });
    // A full-screen advert covers the whole app, the banner strip too. The canvas comes last:
    // while the template is built it has no parent, and a parentless canvas fits its rect
    // to the screen whenever the rect is read, which would undo the stretch above.
    auto* own = root.AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = HouseAdSortingOrder;
}

void BuildBanner(GameObject& root)
{
    root.ReplaceTransform<RectTransform>();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = BannerSortingOrder;
    root.AddComponent<CanvasScaler>();
    auto* banner = root.AddComponent<HouseBanner>();
    RectTransform* strip = CreateUIObject("Banner", root.transform());
    strip->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    strip->SetPivot({ 0.5f, 0 });
    strip->SetSizeDelta({ 1080, 150 });
    strip->SetAnchoredPosition({ 0, 0 });
    Image* back = strip->gameObject()->AddComponent<Image>();
    back->raycastTarget = false;
    banner->strip = Ref<Image>(back);
    Plate("Content", strip, { 900, 120 }, { 0, 0 }, Color(0.15f, 0.16f, 0.22f, 0.92f))->raycastTarget = false;
    Say("Text", strip,
        Tern::Localization::LocalizationManager::TextOr("ad_banner", "House advert - {0}", "Quiz Bridge Pro"),
        { 880, 110 }, { 0, 0 }, 44, Color::white);
}

void BuildRatingDialog(GameObject& root)
{
    RectTransform* canvas = Stretch(&root);
    auto* dialog = root.AddComponent<UIRateDialog>();
    Texts texts = TextsOf(root);
    Plate("Shade", canvas, { 1080, 1920 }, { 0, 0 }, Color(0, 0, 0, 0.55f))
        ->rectTransform()
        ->SetAnchors({ 0, 0 }, { 1, 1 });
    Image* card = Card("Card", canvas, { 900, 820 }, { 0, 0 }, kCard);
    Label* title = texts.Key(Say("Title", card->transform(), "", { 840, 130 }, { 0, 300 }, 72), "review_title");
    UIStyle::Display(title);
    title->enableAutoSizing = true;
    title->fontSizeMax = 72;
    title->fontSizeMin = 40;
    Label* body
        = texts.Key(Say("Body", card->transform(), "", { 820, 110 }, { 0, 185 }, 46, UIStyle::kSoftInk), "review_text");
    body->enableAutoSizing = true;
    body->fontSizeMax = 46;
    body->fontSizeMin = 30;
    // Five star shapes, grey until tapped; the dialog lights them up to the tapped one.
    for (int i = 0; i < 5; ++i) {
        Image* star = Plate(
            "Star", card->transform(), { 150, 150 }, { -320.0f + 160.0f * float(i), 30 }, Color(0.55f, 0.55f, 0.6f, 1));
        star->sprite = UIArt::Star();
        auto* button = star->gameObject()->AddComponent<Button>();
        button->targetGraphic = star;
        UIStyle::Squash(button);
        button->onClick.AddListener(dialog, [dialog, i] { dialog->OnClickStar(i + 1); });
        dialog->stars.emplace_back(star);
    }
    Button* later = TextButton("Btn_Later", card->transform(), "", { 380, 130 }, { -200, -250 }, kGreen);
    texts.Key(Caption(later), "review_later");
    later->onClick.AddListener(dialog, [dialog] { dialog->OnClickLater(); });
    Button* never = TextButton("Btn_Never", card->transform(), "", { 380, 130 }, { 200, -250 }, kMuted);
    texts.Key(Caption(never), "review_never");
    never->onClick.AddListener(dialog, [dialog] { dialog->OnClickNever(); });
}

void BuildLinkItem(GameObject& root)
{
    // A whole row is the touch target: 132 units is 44 points on a phone 1080 units across.
    RectTransform* rt = root.ReplaceTransform<RectTransform>();
    rt->SetSizeDelta({ 860, 132 });
    auto* item = root.AddComponent<LinkItem>();
    Image* hit = root.AddComponent<Image>();
    hit->color = Color(0, 0, 0, 0);
    // One line tall: a long address shrinks to fit rather than wrapping over its underline.
    auto* label = Say("Link", rt, "", { 840, 56 }, { 0, 4 }, 36, Color(0.1f, 0.3f, 0.8f, 1));
    label->enableAutoSizing = true;
    label->fontSizeMax = 36;
    label->fontSizeMin = 28;
    Plate("Underline", rt, { 700, 3 }, { 0, -30 }, Color(0.1f, 0.3f, 0.8f, 0.6f))->raycastTarget = false;
    item->text = Ref<Label>(label);
    root.AddComponent<Button>()->onClick.AddListener(item, [item] { item->OnClick(); });
}

GameObject* Page(PrivacyPanel* panel, RectTransform* parent, const char* name, Vector2 size)
{
    Image* page = Card(name, parent, size, { 0, 0 }, kCard);
    panel->allPanelTransList.emplace_back(page->gameObject());
    page->gameObject()->SetActive(false);
    return page->gameObject();
}

// One look of a switch: its face, the knob at its start or end and its state text beside it.
void SwitchFace(Transform* parent, Texts& texts, Vector2 size, bool on)
{
    const float knob = size.y - 16;
    const float side = on ? 1.0f : -1.0f;
    Image* dot = Plate("Knob", parent, { knob, knob }, { side * (size.x - knob) * 0.5f - side * 8, 0 }, Color::white);
    dot->sprite = UIArt::Disc();
    dot->raycastTarget = false;
    Label* state = texts.Key(Fitted(Say("State", parent, "", { size.x - knob - 40, size.y - 20 },
                                 { -side * (knob * 0.5f + 4), 2 }, 40, Color::white)),
        on ? "setting_on" : "setting_off");
    UIStyle::Display(state);
}

// A row of the settings page: the switch's name at the start, the switch at the end. The
// switch's own image is its "on" face; its first child is the "off" face shown instead,
// its second the knob and text of "on".
GameObject* Switch(
    PrivacyPanel* panel, Texts& texts, Transform* parent, const char* name, const char* key, float y, int button)
{
    const Vector2 size { 260, 100 };
    texts.Key(Fitted(Say(name, parent, "", { 520, 110 }, { -170, y }, 48)), key)->horizontalAlignment
        = HorizontalAlignment::Left;
    Image* on = Card("Switch", parent, size, { 290, y }, kGreen);
    Image* off = Card("Off", on->transform(), size, { 0, 0 }, kMuted);
    off->raycastTarget = false;
    SwitchFace(off->transform(), texts, size, false);
    off->gameObject()->SetActive(false);
    RectTransform* onLook = Rect("On", on->transform(), size);
    SwitchFace(onLook, texts, size, true);
    auto* control = on->gameObject()->AddComponent<Button>();
    control->targetGraphic = on;
    UIStyle::Squash(control);
    control->onClick.AddListener(panel, [panel, button] { panel->OnClickBtn(button); });
    return on->gameObject();
}

void YesNo(
    PrivacyPanel* panel, Texts& texts, Transform* page, int yes, int no, float y, const char* yesKey, const char* noKey)
{
    Button* accept = TextButton("Btn_Yes", page, "", { 380, 130 }, { -210, y }, kGreen);
    texts.Key(Caption(accept), yesKey);
    accept->onClick.AddListener(panel, [panel, yes] { panel->OnClickBtn(yes); });
    Button* decline = TextButton("Btn_No", page, "", { 380, 130 }, { 210, y }, kMuted);
    texts.Key(Caption(decline), noKey);
    decline->onClick.AddListener(panel, [panel, no] { panel->OnClickBtn(no); });
}

Label* Title(Transform* page, Vector2 size, float y, float fontSize)
{
    Label* title = Fitted(Say("Title", page, "", size, { 0, y }, fontSize), 36);
    UIStyle::Display(title);
    return title;
}

void BuildPrivacyPanel(GameObject& root)
{
    root.ReplaceTransform<RectTransform>();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 1000; // over the loading cover and every screen
    root.AddComponent<CanvasScaler>();
    root.AddComponent<TernFramework::Core::CanvasAdapter>(); // tablets: the pages keep their height
    Texts texts = TextsOf(root);
    RectTransform* rt = CreateUIObject("Panel", root.transform());
    rt->SetAnchors({ 0, 0 }, { 1, 1 });
    rt->SetSizeDelta({ 0, 0 });
    auto* panel = root.AddComponent<PrivacyPanel>();
    auto* refill = root.AddComponent<LocalizeWhenReady>();
    refill->texts = Ref<Tern::Localization::LocalizationItem>(texts.item);
    refill->panel = Ref<PrivacyPanel>(panel);
    refill->rows = Ref<Transform>(rt);
    // The dim covers the whole screen whatever its shape.
    Image* dim = Plate("Background", rt, { 0, 0 }, { 0, 0 }, Color(0, 0, 0, 0.6f));
    dim->rectTransform()->SetAnchors({ 0, 0 }, { 1, 1 });
    panel->bg_trans = Ref<GameObject>(dim->gameObject());

    GameObject* p0 = Page(panel, rt, "Page_0", { 960, 1200 });
    panel->text__tittle_1 = Ref<Label>(Title(p0->transform(), { 880, 200 }, 440, 64));
    panel->text__main_1 = Ref<Label>(Fitted(Say("Main", p0->transform(), "", { 860, 600 }, { 0, 40 }, 42)));
    YesNo(panel, texts, p0->transform(), 1, 2, -460, "consent_accept", "common_no");

    GameObject* p1 = Page(panel, rt, "Page_1", { 960, 1200 });
    panel->text__tittle_2 = Ref<Label>(Title(p1->transform(), { 880, 180 }, 450, 60));
    texts.Key(Fitted(Say("Main", p1->transform(), "", { 860, 500 }, { 0, 80 }, 44)), "consent_main_2");
    YesNo(panel, texts, p1->transform(), 3, 4, -460, "consent_accept", "consent_manage");

    GameObject* p2 = Page(panel, rt, "Page_2", { 980, 1800 });
    Transform* t2 = p2->transform();
    texts.Key(Title(t2, { 900, 120 }, 800, 64), "consent_title_3");
    panel->analyBtnTrans = Ref<GameObject>(Switch(panel, texts, t2, "Analytics", "consent_analytics", 660, 5));
    panel->adsBtnTrans = Ref<GameObject>(Switch(panel, texts, t2, "Ads", "consent_personalised_ads", 520, 6));
    texts.Key(Fitted(Say("AdPartners", t2, "", { 880, 60 }, { 0, 410 }, 38)), "consent_ad_partners");
    panel->adParter_text = Ref<Label>(Fitted(Say("AdList", t2, "", { 880, 70 }, { 0, 350 }, 34, UIStyle::kSoftInk)));
    texts.Key(Fitted(Say("AnaPartners", t2, "", { 880, 60 }, { 0, 270 }, 38)), "consent_analytics_partners");
    panel->analyParter_text
        = Ref<Label>(Fitted(Say("AnaList", t2, "", { 880, 70 }, { 0, 210 }, 34, UIStyle::kSoftInk)));
    texts.Key(Fitted(Say("Policies", t2, "", { 880, 60 }, { 0, 130 }, 38)), "consent_privacy_policy");
    if (auto prefab = Resources::Load<Prefab>("Sdk/PrivacyLinkItem")) {
        GameObject* first = Instantiate(prefab, t2);
        if (auto* link = dynamic_cast<RectTransform*>(first->transform()))
            link->SetAnchoredPosition({ 0, 40 });
        panel->itemLinkTemplate = Ref<GameObject>(first);
    }
    YesNo(panel, texts, t2, 7, 8, -770, "consent_save", "consent_back");

    GameObject* p3 = Page(panel, rt, "Page_3", { 960, 1000 });
    texts.Key(Title(p3->transform(), { 880, 120 }, 380, 64), "consent_confirm");
    panel->text__tittle_4 = Ref<Label>(Fitted(Say("Main", p3->transform(), "", { 860, 400 }, { 0, 90 }, 46)));
    YesNo(panel, texts, p3->transform(), 9, 10, -350, "consent_back", "consent_decline");

    GameObject* p4 = Page(panel, rt, "Page_4", { 1040, 170 });
    if (auto* bar = dynamic_cast<RectTransform*>(p4->transform())) {
        bar->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
        bar->SetPivot({ 0.5f, 0 });
        bar->SetAnchoredPosition({ 0, 160 });
    }
    texts.Key(Fitted(Say("Text", p4->transform(), "", { 620, 150 }, { -190, 0 }, 38)), "consent_banner");
    Button* reopen = TextButton("Btn_Settings", p4->transform(), "", { 360, 120 }, { 320, 0 }, kGreen, 44);
    texts.Key(Caption(reopen), "consent_open_settings");
    reopen->onClick.AddListener(panel, [panel] { panel->OnClickBtn(11); });
    root.SetActive(false);
}

} // namespace

void RegisterServiceTemplates()
{
    auto& resources = Runtime::Current()->resources();
    resources.RegisterPrefab("UI/HouseAdPanel", TernFramework::Core::WithButtonSounds(BuildHouseAd));
    resources.RegisterPrefab(HouseBanner::TemplatePath, BuildBanner);
    resources.RegisterPrefab("UI/UIRateDialog", TernFramework::Core::WithButtonSounds(BuildRatingDialog));
    resources.RegisterPrefab("Sdk/PrivacyLinkItem", TernFramework::Core::WithButtonSounds(BuildLinkItem));
    resources.RegisterPrefab("Sdk/PrivacyPanel", TernFramework::Core::WithButtonSounds(BuildPrivacyPanel));
}

void AddServiceObjects(bool checkConsentOnStart)
{
    // Consent applies unless this run asks for none and leaves the check to the start.
    const bool consentApplies = SdkHelper::options.askConsent || !checkConsentOnStart;
    // This must follow the line above, which needs the caller's original value. With askConsent
    // off and true passed in, consentApplies is false; had the parameter been overwritten first,
    // it would come out true. With askConsent off and false passed in, consent applies but no
    // check runs at start.
    checkConsentOnStart = checkConsentOnStart && SdkHelper::options.askConsent;
    GameObject::Create("SdkHelper")->AddComponent<SdkHelper>();
    GameObject* consent = GameObject::Create("SDKGlobalData");
    // The panel first: the consent check runs when SDKGlobalData starts.
    GameObject* panel = nullptr;
    // Without the prefab, the consent data is still created and its privacyPanel is simply not
    // assigned.
    if (auto prefab = Resources::Load<Prefab>("Sdk/PrivacyPanel"))
        panel = Instantiate(prefab, consent->transform());
    auto* data = consent->AddComponent<SDKGlobalData>();
    if (panel)
        data->privacyPanel = Ref<PrivacyPanel>(panel->GetComponent<PrivacyPanel>());
    // Both flags are set right after the component is added, so that they are in place by the time
    // it starts.
    data->checkOnStart = checkConsentOnStart;
    data->consentApplies = consentApplies;
    GameObject::Create("AppReview")->AddComponent<AppReview>();
}

namespace {

// Shows one screen of the services on its own, for looking at it.
class ServiceSandbox : public Behaviour {
public:
    int mode = 0; // 0 house advert, 1 privacy panel, 2 rating dialog, 3 privacy settings page
    bool done = false;
    // Opened on its own, the scene has no boot to load the language table: load it here,
    // so that the panels read in the player's language rather than in their keys.
    void Start() override
    {
        auto& texts = Tern::Localization::LocalizationManager::GetInstance();
        if (texts.KeyFind.empty() && texts.loadTime == 0)
            texts.Load({});
    }
    void Update() override
    {
        if (done)
            return;
        if (mode == 0) {
            Sdk::SimulatedAdSdk* sim = SdkHelper::Simulator();
            if (sim && SdkHelper::Ad && SdkHelper::Ad->IsRewardReady()) {
                SdkHelper::Ad->ShowRewardVideo({});
                done = true;
            }
        } else if (mode == 1 || mode == 3) {
            if (SDKGlobalData* data = SDKGlobalData::instance.Get()) {
                data->isFromSetPanel = mode == 3;
                data->OnCheck();
                done = true;
            }
        } else if (AppReview::I.Get()) {
            AppReview::I->OpenReview();
            done = true;
        }
    }
};

// The modes are those of ServiceSandbox::mode.
void BuildSandbox(int mode)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color(0.3f, 0.5f, 0.7f, 1);
    // Chosen before the service objects are created, so that SdkHelper finds it. The options are
    // static, so the choice stays in force after this scene is gone.
    SdkHelper::options.ads = AdsMode::Simulated;
    // The house advert's sandbox settles consent at start as the game does (adverts wait
    // for it); the privacy sandboxes run the check themselves.
    AddServiceObjects(mode == 0);
    GameObject::Create("Sandbox")->AddComponent<ServiceSandbox>()->mode = mode;
}

} // namespace

// Each scene name is tied to a mode number here; the builders ignore the Scene they are given and
// create their objects directly.
void RegisterServiceSandboxes()
{
    auto& scenes = Runtime::Current()->scenes();
    scenes.Register("HouseAdSandbox", [](Scene&) { BuildSandbox(0); });
    scenes.Register("PrivacySandbox", [](Scene&) { BuildSandbox(1); });
    scenes.Register("RatingSandbox", [](Scene&) { BuildSandbox(2); });
    scenes.Register("PrivacySettingsSandbox", [](Scene&) { BuildSandbox(3); });
}

} // namespace Content
