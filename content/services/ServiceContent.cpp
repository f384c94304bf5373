#include "content/services/ServiceContent.h"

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

namespace Content {
using namespace Engine;
using namespace Tern::Sdk::Helper;

namespace {

const Color Ink(0.12f, 0.13f, 0.18f, 1);
const Color Paper(0.97f, 0.97f, 0.95f, 1);
const Color Accept(0.2f, 0.68f, 0.32f, 1);
const Color Decline(0.6f, 0.6f, 0.65f, 1);

RectTransform* Stretch(GameObject* root)
{
    RectTransform* rt = root->ReplaceTransform<RectTransform>();
    rt->SetAnchors({ 0, 0 }, { 1, 1 });
    rt->SetSizeDelta({ 0, 0 });
    return rt;
}

RectTransform* Rect(const char* name, Transform* parent, Vector2 size, Vector2 position = { 0, 0 })
{
    RectTransform* rt = CreateUIObject(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* Panel(const char* name, Transform* parent, Vector2 size, Vector2 position, Color color)
{
    Image* image = Rect(name, parent, size, position)->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

Label* Text(const char* name, Transform* parent, const std::string& text, Vector2 size, Vector2 position,
    float fontSize, Color color = Ink, bool outline = false)
{
    auto* label = Rect(name, parent, size, position)->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->outlineWidth = outline ? 0.2f : 0.0f;
    label->horizontalAlignment = HorizontalAlignment::Center;
    label->verticalAlignment = VerticalAlignment::Middle;
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(const char* name, Transform* parent, const std::string& text, Vector2 size, Vector2 position,
    Color color, float fontSize = 60)
{
    Image* image = Panel(name, parent, size, position, color);
    Text("Label", image->transform(), text, size, { 0, 0 }, fontSize, Color::white, true);
    return image->gameObject()->AddComponent<Button>();
}

void BuildHouseAd(GameObject& root)
{
    RectTransform* canvas = Stretch(&root);
    // A full-screen advert covers the whole app, the banner strip too.
    auto* own = root.AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = HouseAdSortingOrder;
    auto* panel = root.AddComponent<HouseAdPanel>();
    Image* bg = Panel("Background", canvas, { 1080, 1920 }, { 0, 0 }, Color(0.95f, 0.45f, 0.15f, 1));
    panel->background = Ref<Image>(bg);
    // Tapping the advert itself counts as a click.
    bg->gameObject()->AddComponent<Button>()->onClick.AddListener(panel, [panel] { panel->OnClickAd(); });
    Panel("Art", canvas, { 760, 760 }, { 0, 220 }, Color(1, 1, 1, 0.25f));
    Text("Badge", canvas, "AD", { 140, 70 }, { -440, 880 }, 44, Color::white, true);
    panel->title = Ref<Label>(Text("Title", canvas, "", { 1000, 160 }, { 0, -300 }, 100, Color::white, true));
    panel->body = Ref<Label>(Text("Body", canvas, "", { 960, 120 }, { 0, -440 }, 56, Color::white, true));
    panel->network = Ref<Label>(Text("Network", canvas, "", { 900, 70 }, { 0, -860 }, 36, Color(1, 1, 1, 0.8f)));
    panel->countdown = Ref<Label>(Text("Countdown", canvas, "", { 600, 90 }, { -150, 860 }, 52, Color::white, true));
    Button* close = MakeButton("Btn_Close", canvas, "X", { 190, 110 }, { 420, 860 }, Color(0, 0, 0, 0.55f), 56);
    close->onClick.AddListener(panel, [panel] { panel->OnClickClose(); });
    panel->closeButton = Ref<GameObject>(close->gameObject());
    panel->closeLabel = Ref<Label>(close->transform()->GetChild(0)->gameObject()->GetComponent<Label>());
    Button* install = MakeButton("Btn_Install", canvas, "Play now", { 640, 160 }, { 0, -640 }, Accept, 64);
    install->onClick.AddListener(panel, [panel] { panel->OnClickAd(); });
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
    Panel("Content", strip, { 900, 120 }, { 0, 0 }, Color(0.15f, 0.16f, 0.22f, 0.92f))->raycastTarget = false;
    Text("Text", strip, "House advert - Quiz Bridge Pro", { 880, 110 }, { 0, 0 }, 44, Color::white);
}

void BuildRatingDialog(GameObject& root)
{
    RectTransform* canvas = Stretch(&root);
    auto* dialog = root.AddComponent<UIRateDialog>();
    Panel("Shade", canvas, { 1080, 1920 }, { 0, 0 }, Color(0, 0, 0, 0.55f));
    Image* card = Panel("Card", canvas, { 900, 800 }, { 0, 0 }, Paper);
    Text("Title", card->transform(), "Enjoying Quiz Bridge?", { 840, 120 }, { 0, 300 }, 72);
    Text("Body", card->transform(), "Tap a star to rate it.", { 840, 90 }, { 0, 190 }, 48, Color(0.3f, 0.3f, 0.35f, 1));
    for (int i = 0; i < 5; ++i) {
        Button* star = MakeButton("Star", card->transform(), "*", { 140, 140 }, { -320.0f + 160.0f * float(i), 40 },
            Color(0.55f, 0.55f, 0.6f, 1), 110);
        star->onClick.AddListener(dialog, [dialog, i] { dialog->OnClickStar(i + 1); });
        dialog->stars.emplace_back(star->gameObject()->GetComponent<Image>());
    }
    Button* later = MakeButton("Btn_Later", card->transform(), "Later", { 380, 130 }, { -200, -230 }, Accept);
    later->onClick.AddListener(dialog, [dialog] { dialog->OnClickLater(); });
    Button* never = MakeButton("Btn_Never", card->transform(), "Never", { 380, 130 }, { 200, -230 }, Decline);
    never->onClick.AddListener(dialog, [dialog] { dialog->OnClickNever(); });
}

void BuildLinkItem(GameObject& root)
{
    RectTransform* rt = root.ReplaceTransform<RectTransform>();
    rt->SetSizeDelta({ 860, 64 });
    auto* item = root.AddComponent<LinkItem>();
    Image* hit = root.AddComponent<Image>();
    hit->color = Color(0, 0, 0, 0);
    auto* label = Text("Link", rt, "", { 860, 64 }, { 0, 0 }, 34, Color(0.15f, 0.35f, 0.85f, 1));
    item->text = Ref<Label>(label);
    root.AddComponent<Button>()->onClick.AddListener(item, [item] { item->OnClick(); });
}

GameObject* Page(PrivacyPanel* panel, RectTransform* parent, const char* name, Vector2 size)
{
    Image* page = Panel(name, parent, size, { 0, 0 }, Paper);
    panel->allPanelTransList.emplace_back(page->gameObject());
    page->gameObject()->SetActive(false);
    return page->gameObject();
}

GameObject* Switch(PrivacyPanel* panel, Transform* parent, const char* name, Vector2 position, int button)
{
    Text(name, parent, name, { 400, 90 }, { position.x - 330, position.y }, 52);
    Image* on = Panel("Switch", parent, { 200, 90 }, position, Accept);
    Panel("Off", on->transform(), { 200, 90 }, { 0, 0 }, Decline)->gameObject()->SetActive(false);
    on->gameObject()->AddComponent<Button>()->onClick.AddListener(
        panel, [panel, button] { panel->OnClickBtn(button); });
    return on->gameObject();
}

void YesNo(PrivacyPanel* panel, Transform* page, int yes, int no, float y, const char* yesText = "Yes",
    const char* noText = "No")
{
    MakeButton("Btn_Yes", page, yesText, { 360, 130 }, { -200, y }, Accept)->onClick.AddListener(panel, [panel, yes] {
        panel->OnClickBtn(yes);
    });
    MakeButton("Btn_No", page, noText, { 360, 130 }, { 200, y }, Decline)->onClick.AddListener(panel, [panel, no] {
        panel->OnClickBtn(no);
    });
}

void BuildPrivacyPanel(GameObject& root)
{
    root.ReplaceTransform<RectTransform>();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 1000; // over the loading cover and every screen
    root.AddComponent<CanvasScaler>();
    RectTransform* rt = CreateUIObject("Panel", root.transform());
    rt->SetAnchors({ 0, 0 }, { 1, 1 });
    rt->SetSizeDelta({ 0, 0 });
    auto* panel = root.AddComponent<PrivacyPanel>();
    panel->bg_trans
        = Ref<GameObject>(Panel("Background", rt, { 1080, 1920 }, { 0, 0 }, Color(0, 0, 0, 0.6f))->gameObject());

    GameObject* p0 = Page(panel, rt, "Page_0", { 960, 1200 });
    panel->text__tittle_1 = Ref<Label>(Text("Title", p0->transform(), "", { 900, 200 }, { 0, 440 }, 64));
    panel->text__main_1 = Ref<Label>(Text("Main", p0->transform(), "", { 880, 560 }, { 0, 60 }, 40));
    YesNo(panel, p0->transform(), 1, 2, -460);

    GameObject* p1 = Page(panel, rt, "Page_1", { 960, 1200 });
    panel->text__tittle_2 = Ref<Label>(Text("Title", p1->transform(), "", { 900, 160 }, { 0, 460 }, 60));
    Text("Main", p1->transform(),
        "Your data helps us tune the questions, find what slows the game down and show adverts that fit. "
        "You can change this at any time in the settings.",
        { 880, 500 }, { 0, 80 }, 40);
    YesNo(panel, p1->transform(), 3, 4, -460, "Yes", "Settings");

    GameObject* p2 = Page(panel, rt, "Page_2", { 960, 1500 });
    Text("Title", p2->transform(), "Privacy settings", { 900, 120 }, { 0, 640 }, 64);
    panel->analyBtnTrans = Ref<GameObject>(Switch(panel, p2->transform(), "Analytics", { 250, 500 }, 5));
    panel->adsBtnTrans = Ref<GameObject>(Switch(panel, p2->transform(), "Ads", { 250, 380 }, 6));
    Text("AdPartners", p2->transform(), "Advertising partners:", { 880, 60 }, { 0, 270 }, 36);
    panel->adParter_text = Ref<Label>(Text("AdList", p2->transform(), "", { 880, 90 }, { 0, 210 }, 34));
    Text("AnaPartners", p2->transform(), "Analytics partners:", { 880, 60 }, { 0, 130 }, 36);
    panel->analyParter_text = Ref<Label>(Text("AnaList", p2->transform(), "", { 880, 90 }, { 0, 70 }, 34));
    if (auto prefab = Resources::Load<Prefab>("Sdk/PrivacyLinkItem")) {
        GameObject* first = Instantiate(prefab, p2->transform());
        if (auto* link = dynamic_cast<RectTransform*>(first->transform()))
            link->SetAnchoredPosition({ 0, -30 });
        panel->itemLinkTemplate = Ref<GameObject>(first);
    }
    YesNo(panel, p2->transform(), 7, 8, -620, "Accept", "Back");

    GameObject* p3 = Page(panel, rt, "Page_3", { 960, 900 });
    panel->text__tittle_4 = Ref<Label>(Text("Title", p3->transform(), "", { 880, 400 }, { 0, 160 }, 46));
    YesNo(panel, p3->transform(), 9, 10, -300, "Back", "Decline");

    GameObject* p4 = Page(panel, rt, "Page_4", { 1080, 150 });
    if (auto* bar = dynamic_cast<RectTransform*>(p4->transform())) {
        bar->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
        bar->SetPivot({ 0.5f, 0 });
        bar->SetAnchoredPosition({ 0, 160 });
    }
    Text("Text", p4->transform(), "You declined data use.", { 640, 120 }, { -190, 0 }, 40);
    MakeButton("Btn_Settings", p4->transform(), "Settings", { 300, 110 }, { 360, 0 }, Accept, 44)
        ->onClick.AddListener(panel, [panel] { panel->OnClickBtn(11); });
    root.SetActive(false);
}

} // namespace

void RegisterServiceTemplates()
{
    auto& resources = Runtime::Current()->resources();
    resources.RegisterPrefab("UI/HouseAdPanel", BuildHouseAd);
    resources.RegisterPrefab(HouseBanner::TemplatePath, BuildBanner);
    resources.RegisterPrefab("UI/UIRateDialog", BuildRatingDialog);
    resources.RegisterPrefab("Sdk/PrivacyLinkItem", BuildLinkItem);
    resources.RegisterPrefab("Sdk/PrivacyPanel", BuildPrivacyPanel);
}

void AddServiceObjects(bool checkConsentOnStart)
{
    // Consent applies unless this run asks for none and leaves the check to the start.
    const bool consentApplies = SdkHelper::options.askConsent || !checkConsentOnStart;
    checkConsentOnStart = checkConsentOnStart && SdkHelper::options.askConsent;
    GameObject::Create("SdkHelper")->AddComponent<SdkHelper>();
    GameObject* consent = GameObject::Create("SDKGlobalData");
    // The panel first: the consent check runs when SDKGlobalData starts.
    GameObject* panel = nullptr;
    if (auto prefab = Resources::Load<Prefab>("Sdk/PrivacyPanel"))
        panel = Instantiate(prefab, consent->transform());
    auto* data = consent->AddComponent<SDKGlobalData>();
    if (panel)
        data->privacyPanel = Ref<PrivacyPanel>(panel->GetComponent<PrivacyPanel>());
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

void BuildSandbox(int mode)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color(0.3f, 0.5f, 0.7f, 1);
    SdkHelper::options.ads = AdsMode::Simulated;
    // The house advert's sandbox settles consent at start as the game does (adverts wait
    // for it); the privacy sandboxes run the check themselves.
    AddServiceObjects(mode == 0);
    GameObject::Create("Sandbox")->AddComponent<ServiceSandbox>()->mode = mode;
}

} // namespace

void RegisterServiceSandboxes()
{
    auto& scenes = Runtime::Current()->scenes();
    scenes.Register("HouseAdSandbox", [](Scene&) { BuildSandbox(0); });
    scenes.Register("PrivacySandbox", [](Scene&) { BuildSandbox(1); });
    scenes.Register("RatingSandbox", [](Scene&) { BuildSandbox(2); });
    scenes.Register("PrivacySettingsSandbox", [](Scene&) { BuildSandbox(3); });
}

} // namespace Content
