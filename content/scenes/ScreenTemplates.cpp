#include "content/scenes/ScreenTemplates.h"

#include "content/scenes/ScreenArt.h"
#include "content/scenes/WheelLook.h"
#include "content/ui/UIArt.h"
#include "content/ui/UIKit.h"
#include "content/ui/UIStyle.h"
#include "framework/audio/LocalizationItem.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/lerp/TernLerpUITargets.h"
#include "framework/ui/ButtonSounds.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIAnimationRes.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIPlacement.h"
#include "framework/ui/UIProgressBar.h"
#include "framework/ui/UIUtilities.h"
#include "game/data/GameDataPkgId.h"
#include "game/data/GameDefine.h"
#include "game/flow/GameController.h"
#include "game/screens/Screens.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/video/VideoPlayer.h"
#include "services/consent/PrivacyPanel.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Content {
using namespace Engine;
using namespace UIKit;
static_assert(std::string_view(ScreenParts::Title) == kTitlePart, "titles are found by the part name that styles them");
using namespace TernFramework::Core;
using Tern::Lerp::TernLerpAnimation;
using Tern::Localization::LocalizationItem;

namespace {

TernLerpAnimation* Animation(Transform* parent, const char* name, float time, Tern::Lerp::TernLerpBase* target)
{
    auto* animation = GameObject::Create(name, parent)->AddComponent<TernLerpAnimation>();
    // The animation must wait until its owner plays it, so automatic play is turned off and it is
    // stopped before it gets anything to drive.
    animation->autoPlay = false;
    animation->Stop();
    animation->time = time;
    // A null target is allowed and leaves the animation without nodes. Code that then changes the
    // last node's curve needs a real target.
    if (target)
        animation->AddNode(target);
    return animation;
}

// The screen's open animation (`opening` over `openTime`) and its close (`closing` played
// backwards over 0.2 s), handed to the screen.
void OpenAndClose(GameObject& root, RectTransform* rt, UIAnimationRoot* screen, Tern::Lerp::TernLerpBase* opening,
    float openTime, Tern::Lerp::TernLerpBase* closing)
{
    TernLerpAnimation* open = Animation(rt, "OpenTween", openTime, opening);
    TernLerpAnimation* close = Animation(rt, "CloseTween", 0.2f, closing);
    // The curve falls from 1 to 0 while time runs from 0 to 1, so a target that fades in when
    // opening fades out here. It is set on the node and not on the target, because both animations
    // may share one target.
    close->groupNode.back().curve = AnimationCurve::Linear(0, 1, 1, 0);
    auto* res = root.AddComponent<UITween_Lerp>();
    res->tweenOpen = open;
    res->tweenClose = close;
    screen->uIAnimationRes = res;
}

// A screen's root: stretched over the UI manager's canvas, fading in and out.
RectTransform* ScreenRoot(GameObject& root, UIAnimationRoot* screen, float openTime = 0.25f)
{
    // The root's transform is swapped before children are attached, and the returned pointer is
    // the one to attach them to. Both animations drive the same fade, so opening and closing pass
    // through the same states in opposite directions.
    RectTransform* rt = Stretch(root.ReplaceTransform<RectTransform>());
    root.AddComponent<CanvasGroup>();
    auto* fade = root.AddComponent<Tern::Lerp::TernLerpCanvasGroup>();
    OpenAndClose(root, rt, screen, fade, openTime, fade);
    return rt;
}

// The coin total in a dark pill: the coin, then the number.
constexpr Vector2 kMoneyBarSize { 320, 104 };

MoneyBar* MakeMoneyBar(Transform* parent, Vector2 position)
{
    Image* back = Panel("MoneyBar", parent, kMoneyBarSize, position, kPill);
    auto* bar = back->gameObject()->AddComponent<MoneyBar>();
    bar->moneyIco = Picture("Coin", back->transform(), { 84, 84 }, Along({ -108, 0 }), UIArt::Coin(), Color::white);
    bar->money = Text("Money", back->transform(), { 200, 90 }, Along({ 46, 0 }), 56, Color::white);
    UIStyle::Display(bar->money.Get());
    return bar;
}

// The coin total of a screen, in its top corner at the end of the row.
MoneyBar* CornerMoneyBar(Transform* parent)
{
    // The offset is measured to the pill's centre: half its width, 160, plus a margin of 30 puts
    // the centre 190 from the side edge.
    return Pin(MakeMoneyBar(parent, { 0, 0 }), { 1, 1 }, { -kMoneyBarSize.x * 0.5f - 30, -100 });
}

// A sound or vibration row: the name at the start, an on/off switch at the end.
TernSwitchButton* SwitchRow(
    Transform* parent, Texts& texts, const char* name, const char* key, Vector2 position, float width)
{
    RectTransform* row = Rect(name, parent, { width, 130 }, position);
    Panel("Back", row, { width, 130 }, { 0, 0 }, kTrack);
    // For a width of 820 the name box is 370 wide and centred at -410 + 30 + 185 = -195, the
    // switch is 328 wide and centred at 410 - 20 - 164 = 226. That leaves the stretch from -10 to
    // 62 free between them.
    const float nameWidth = width * 0.5f - 40;
    const Vector2 switchSize { width * 0.4f, 96 };
    texts.Key(
        Text("Name", row, { nameWidth, 110 }, Along({ -width * 0.5f + 30 + nameWidth * 0.5f, 0 }), 52, kInk), key);
    RectTransform* rt = Rect("Switch", row, switchSize, Along({ width * 0.5f - 20 - switchSize.x * 0.5f, 0 }));
    auto* sw = rt->gameObject()->AddComponent<TernSwitchButton>();
    Label* on = nullptr;
    Label* off = nullptr;
    // The two buttons share one rectangle and both go to the switch component, as the two faces of
    // one control. The disc at the end marks the "on" face; the "off" face has no mark.
    sw->buttonOn = MakeButton("On", rt, switchSize, { 0, 0 }, kGreen, &on, UIArt::Disc(), true);
    sw->buttonOff = MakeButton("Off", rt, switchSize, { 0, 0 }, kMuted, &off);
    texts.Key(on, "setting_on");
    texts.Key(off, "setting_off");
    return sw;
}

// ---- covers ----

template <class Screen> void Cover(GameObject& root)
{
    auto* screen = root.AddComponent<Screen>();
    RectTransform* rt = ScreenRoot(root, screen, 0.2f);
    (void)TextsOf(root); // the cover's texts take their language like every screen's
    Shade(rt, kGround);
    Picture("Glow", rt, { 900, 900 }, { 0, 260 }, UIArt::Disc(), Color(1, 1, 1, 0.06f));
    Picture("Coin", rt, { 260, 260 }, { 0, 420 }, UIArt::Coin(), Color::white);
    Label* title = Text(ScreenParts::Title, rt, { 960, 200 }, { 0, 170 }, 120, Color::white, "Quiz Bridge");
    title->outlineWidth = 0.2f;
    title->outlineColor = { 10, 20, 60, 255 };
    Image* fill = Bar("Progress", rt, { 640, 40 }, { 0, -120 }, Color(1, 1, 1, 0.2f), kGold);
    fill->SetFillAmount(0.6f);
    auto* bar = fill->transform()->parent()->gameObject()->AddComponent<UIProgressBar_Fill>();
    bar->fill = fill;
    screen->fill = bar;
    // Room for two lines: a boot that cannot go on says why here.
    Label* tip = Text("Status", rt, { 900, 180 }, { 0, -260 }, 56, Color(1, 1, 1, 0.85f), "...");
    tip->enableAutoSizing = true;
    tip->fontSizeMin = 30;
    tip->fontSizeMax = 56;
    screen->tip = tip;
}

// ---- settings ----

void SettingScreen(GameObject& root)
{
    auto* screen = root.AddComponent<UISetting>();
    RectTransform* rt = ScreenRoot(root, screen);
    Texts texts = TextsOf(root);
    Shade(rt);
    Image* card = Panel("Card", rt, { 940, 760 }, { 0, 40 }, kCard);
    texts.Key(Text(ScreenParts::Title, card->transform(), { 820, 130 }, { 0, 280 }, 76, kInk), "setting_title");
    screen->Sound = SwitchRow(card->transform(), texts, "Sound", "setting_sound", { 0, 110 }, 820);
    screen->Shake = SwitchRow(card->transform(), texts, "Shake", "setting_vibration", { 0, -40 }, 820);
    Label* label = nullptr;
    Button* close = MakeButton("Btn_Close", card->transform(), { 520, 140 }, { 0, -250 }, kAccent, &label);
    texts.Key(label, "common_close");
    close->onClick.AddListener(screen, [screen] { screen->Close(); });
    // Under the card: the privacy choices made at the first start, open again. Shown only
    // to players who were asked for them.
    Button* privacy = MakeButton("Btn_Privacy", rt, { 460, 110 }, { 0, -440 }, kPill, &label, ScreenArt::Gear());
    texts.Key(label, "setting_privacy");
    auto* link = privacy->gameObject()->AddComponent<Tern::Sdk::Helper::SettingLinkButton>();
    privacy->onClick.AddListener(link, [link] { link->OnCall(); });
}

// ---- developer start ----

void EnterScreen(GameObject& root)
{
    auto* screen = root.AddComponent<UIGameEnter>();
    // Stretched directly instead of through ScreenRoot, so this screen gets no canvas group and no
    // opening or closing fade from here.
    RectTransform* rt = Stretch(root.ReplaceTransform<RectTransform>());
    Texts texts = TextsOf(root);
    Shade(rt, kGround);
    Picture("Coin", rt, { 260, 260 }, { 0, 420 }, UIArt::Coin(), Color::white);
    Text(ScreenParts::Title, rt, { 960, 200 }, { 0, 170 }, 120, Color::white, "Quiz Bridge")->outlineWidth = 0.2f;
    Label* label = nullptr;
    Button* play = MakeButton("Btn_Play", rt, { 600, 170 }, { 0, -260 }, kGreen, &label, ScreenArt::Play());
    texts.Key(label, "home_tap_to_start");
    play->onClick.AddListener(screen, [screen] { screen->Close(); });
}

// ---- results ----

// Three steps of the level track and the title icon filling up.
UI_LevelBar* LevelBar(Transform* parent, Vector2 position)
{
    Image* back = Panel("LevelBar", parent, { 760, 200 }, position, Color(1, 1, 1, 0.12f));
    auto* bar = back->gameObject()->AddComponent<UI_LevelBar>();
    bar->isAutoInit = false; // the win screen initialises it when it pays
    RectTransform* track = Rect("Track", back->transform(), { 520, 120 }, Along({ -100, 0 }));
    auto* steps = track->gameObject()->AddComponent<UI_Game_LevelProgress>();
    // The four pictures are in a fixed order: done, current, to come, and the wheel. The progress
    // component receives them as a plain list, so the order has to match its use of them.
    steps->sprites = { ScreenArt::StepDone(), ScreenArt::StepNow(), ScreenArt::StepNext(), ScreenArt::WheelIcon() };
    for (int i = 0; i < 3; ++i) {
        // The steps stand at -170, 0 and 170. A link is centred 85 further on, so two links join
        // three steps, and the steps made after a link cover its ends.
        const float x = -170.0f + 170.0f * static_cast<float>(i);
        if (i < 2)
            Panel("Link", track, { 170, 14 }, Along({ x + 85, 0 }), Color(1, 1, 1, 0.4f));
        Picture<UIImage_AjustSprite>("Step", track, { 96, 96 }, Along({ x, 0 }), ScreenArt::StepNext(), Color::white);
    }
    // The component is handed no pointers to the steps, so it is initialised after they have been
    // created under its object.
    steps->Init();
    bar->numberNode = steps;
    bar->sprites_icon = { UIArt::Star() };
    bar->sprites_iconBg = { UIArt::Star() };
    // A faint star lies in the same place as the gold one made next. The gold one fills
    // vertically, and the faint one shows the part still missing.
    bar->iconBg
        = Picture("IconBg", back->transform(), { 150, 150 }, Along({ 270, 0 }), UIArt::Star(), Color(1, 1, 1, 0.25f));
    Image* icon = Picture("Icon", back->transform(), { 150, 150 }, Along({ 270, 0 }), UIArt::Star(), kGold);
    icon->type = Image::Type::Filled;
    icon->fillMethod = Image::FillMethod::Vertical;
    auto* fill = icon->gameObject()->AddComponent<Tern::Lerp::TernLerpImageFill>();
    fill->img = icon;
    bar->icon = fill;
    return bar;
}

void WinScreen(GameObject& root)
{
    auto* screen = root.AddComponent<UIGameWin>();
    RectTransform* rt = Stretch(root.ReplaceTransform<RectTransform>());
    Texts texts = TextsOf(root);
    Shade(rt);
    screen->moneyBar = CornerMoneyBar(rt);

    // Slow golden rays behind an opaque card: nothing of the world (its labels included)
    // shows through where the card's texts are.
    Image* rays = Picture("Rays", rt, { 1500, 1500 }, { 0, 380 }, UIArt::Rays(), Color(1, 0.85f, 0.3f, 0.5f));
    rays->gameObject()->AddComponent<SlowSpin>()->degreesPerSecond = 12;
    Image* card = Panel("Card", rt, { 980, 1140 }, { 0, -140 }, Color(0.16f, 0.26f, 0.55f, 1));
    Panel("Inner", card->transform(), { 940, 1100 }, { 0, 0 }, Color(0.2f, 0.32f, 0.64f, 1));
    for (int i = 0; i < 2; ++i)
        Picture("Star", rt, { 110, 110 }, { i == 0 ? -430.0f : 430.0f, 350 }, UIArt::Star(), kGold);

    RectTransform* banner = Rect("Banner", rt, { 980, 220 }, { 0, 520 });
    Panel("Ribbon", banner, { 1020, 200 }, { 0, 0 }, kRed);
    Picture("Tick", banner, { 120, 120 }, Along({ -390, 0 }), ScreenArt::Tick(), Color::white);
    Label* title = texts.Key(
        Text(ScreenParts::Title, banner, { 700, 180 }, Along({ 50, 0 }), 96, Color::white), "result_win_title");
    title->outlineWidth = 0.2f;
    title->outlineColor = { 110, 20, 20, 255 };
    auto* scale = banner->gameObject()->AddComponent<Tern::Lerp::TernLerpRectTransform>();
    scale->type = Tern::Lerp::TernLerpTransformType::Scale;
    scale->scaleData = { Vector3(0.2f), Vector3(1.0f) };
    scale->SetPercent(0.2f);
    screen->titleScale = scale;

    RectTransform* level = Rect("LevelGroup", rt, { 980, 560 }, { 0, 120 });
    level->gameObject()->AddComponent<CanvasGroup>();
    auto* levelFade = level->gameObject()->AddComponent<Tern::Lerp::TernLerpCanvasGroup>();
    auto* group = level->gameObject()->AddComponent<Tern::Lerp::TernLerpGroup>();
    group->AddNode(levelFade);
    screen->levelGroup = group;
    screen->uI_LevelBar = LevelBar(level, { 0, 150 });
    screen->text_1 = Text("Complete", level, { 900, 190 }, { 0, -90 }, 54, Color::white);

    // The buttons come with the screen's open animation, after the entrance.
    RectTransform* buttons = Rect("Buttons", rt, { 980, 700 }, { 0, -520 });
    buttons->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    auto* fade = buttons->gameObject()->AddComponent<Tern::Lerp::TernLerpCanvasGroup>();
    root.AddComponent<CanvasGroup>();
    auto* whole = root.AddComponent<Tern::Lerp::TernLerpCanvasGroup>();
    OpenAndClose(root, rt, screen, fade, 0.3f, whole);

    Label* label = nullptr;
    // The coin, the caption, then the amount.
    Button* ad = MakeButton("Btn_Reward", buttons, { 760, 170 }, { 0, 150 }, kGreen, &label, UIArt::Coin());
    texts.Key(label, "result_reward");
    UIStyle::AdBadge(ad->transform(), { 760, 170 }, RightToLeft());
    label->rectTransform()->SetSizeDelta({ 370, 150 });
    label->rectTransform()->SetAnchoredPosition(Along({ -66, 0 }));
    auto* amount = Text<TernTextNumber>("Reward", ad->transform(), { 210, 150 }, Along({ 235, 0 }), 64, Color::white);
    amount->outlineWidth = 0.15f;
    amount->outlineColor = label->outlineColor;
    screen->reward = amount;
    ad->onClick.AddListener(screen, [screen, ad] { screen->OnReward(ad->gameObject()); });
    Button* next = MakeButton("Btn_Next", buttons, { 560, 140 }, { 0, -60 }, kAccent, &label);
    texts.Key(label, "result_next_level");
    next->onClick.AddListener(screen, [screen] { screen->Close(); });

    RectTransform* flyRt = Rect("MoneyFly", rt, { 100, 100 }, { 0, -370 });
    auto* fly = flyRt->gameObject()->AddComponent<MoneyFly>();
    for (int i = 0; i < 7; ++i)
        fly->imgs.emplace_back(Picture("FlyCoin", flyRt, { 80, 80 }, { 0, 0 }, UIArt::Coin(), Color::white));
    screen->moneyFly = fly;
}

void FailScreen(GameObject& root)
{
    auto* screen = root.AddComponent<UIGameFail>();
    RectTransform* rt = ScreenRoot(root, screen);
    Texts texts = TextsOf(root);
    Shade(rt);
    Image* card = Panel("Card", rt, { 880, 900 }, { 0, 60 }, kCard);
    Image* badge = Picture("Badge", card->transform(), { 220, 220 }, { 0, 330 }, UIArt::Disc(), kRed);
    Picture("Cross", badge->transform(), { 140, 140 }, { 0, 0 }, ScreenArt::Cross(), Color::white);
    texts.Key(Text(ScreenParts::Title, card->transform(), { 780, 130 }, { 0, 150 }, 80, kInk), "result_fail_title");
    texts.Key(Text("Hint", card->transform(), { 760, 140 }, { 0, 20 }, 50, kSoftInk), "result_revive_hint");
    Label* label = nullptr;
    Button* revive
        = MakeButton("Btn_Replay", card->transform(), { 640, 170 }, { 0, -160 }, kGreen, &label, ScreenArt::Play());
    texts.Key(label, "result_revive");
    UIStyle::AdBadge(revive->transform(), { 640, 170 }, RightToLeft());
    revive->onClick.AddListener(screen, [screen] { screen->BtnReplay(); });
    Button* giveUp = MakeButton("Btn_GiveUp", card->transform(), { 520, 130 }, { 0, -340 }, kMuted, &label);
    texts.Key(label, "result_give_up");
    giveUp->onClick.AddListener(screen, [screen] { screen->BtnGiveUp(); });
}

void PrizeScreen(GameObject& root)
{
    auto* screen = root.AddComponent<UIGamePropGetInfo>();
    RectTransform* rt = ScreenRoot(root, screen);
    Texts texts = TextsOf(root);
    Shade(rt);
    Image* card = Panel("Card", rt, { 820, 860 }, { 0, 40 }, kCard);
    texts.Key(Text(ScreenParts::Title, card->transform(), { 740, 130 }, { 0, 320 }, 80, kInk), "lottery_you_won");
    // The burst behind the prize: turning rays and a star that pops in.
    Image* burst
        = Picture("Burst", card->transform(), { 720, 720 }, { 0, 60 }, UIArt::Rays(), Color(1, 0.75f, 0.15f, 0.7f));
    burst->gameObject()->AddComponent<SlowSpin>()->degreesPerSecond = 30;
    Image* glow
        = Picture("Glow", card->transform(), { 420, 420 }, { 0, 60 }, UIArt::Star(), Color(1, 0.85f, 0.3f, 0.45f));
    glow->gameObject()->AddComponent<PopIn>();
    screen->coin = Picture("Coin", card->transform(), { 220, 220 }, { 0, 90 }, UIArt::Coin(), Color::white);
    screen->skin = Picture("Skin", card->transform(), { 300, 300 }, { 0, 70 }, nullptr, Color::white);
    // The won skin's character, filmed on the model stage over a clear backdrop.
    screen->role = Picture<RawImage>("Role", card->transform(), { 400, 400 }, { 0, 50 }, nullptr, Color(1, 1, 1, 0));
    auto* count = Text<TernTextNumber>("Count", card->transform(), { 500, 110 }, { 0, -110 }, 80, kInk);
    count->format = "+{0}";
    texts.Key(count, "lottery_coins_won", "TernTextNumber");
    screen->count = count;
    // A skin's line, shown with its character.
    Image* unlockedBack = Panel("UnlockedBack", card->transform(), { 640, 90 }, { 0, -170 }, kGreen);
    Label* unlocked
        = texts.Key(Text("Unlocked", card->transform(), { 620, 80 }, { 0, -170 }, 46, Color::white), "skin_unlocked");
    UIStyle::PillBehind(unlockedBack, unlocked);
    unlocked->gameObject()->AddComponent<FollowAlphaOf>()->source = Ref<Graphic>(screen->role.Get());
    Label* label = nullptr;
    Button* ok = MakeButton("Btn_Close", card->transform(), { 520, 150 }, { 0, -300 }, kGreen, &label);
    texts.Key(label, "common_claim");
    ok->onClick.AddListener(screen, [screen] { screen->Close(); });
}

void InfoScreen(GameObject& root)
{
    RectTransform* rt = Stretch(root.ReplaceTransform<RectTransform>());
    auto* screen = root.AddComponent<UISth_Panel>();
    Texts texts = TextsOf(root);
    Shade(rt);
    Image* card = Panel("Card", rt, { 760, 560 }, { 0, 0 }, kCard);
    auto* info = card->gameObject()->AddComponent<SthPanel>();
    info->text_name = Text("Name", card->transform(), { 680, 110 }, { 0, 150 }, 64, kInk);
    info->text_version = Text("Version", card->transform(), { 680, 90 }, { 0, 40 }, 48, kSoftInk);
    Label* label = nullptr;
    Button* ok = MakeButton("Btn_OK", card->transform(), { 420, 130 }, { 0, -160 }, kAccent, &label);
    texts.Key(label, "common_ok");
    // The panel's own handler runs before the screen closes, as the panel is part of the tree that
    // closing takes away.
    ok->onClick.AddListener(screen, [screen, info] {
        info->OnClickOKBtn();
        screen->Close();
    });
}

// ---- lottery ----

void LotteryScreen(GameObject& root)
{
    auto* screen = root.AddComponent<UIGameLottery>();
    RectTransform* rt = ScreenRoot(root, screen);
    Texts texts = TextsOf(root);
    Shade(rt, Color(0.1f, 0.16f, 0.36f, 0.96f));
    screen->moneyBar = CornerMoneyBar(rt);
    Label* title = texts.Key(Text(ScreenParts::Title, rt, { 900, 150 }, { 0, 680 }, 96, kGold), "lottery_title");
    title->outlineWidth = 0.2f;
    title->outlineColor = { 90, 50, 0, 255 };

    // The wheel: a wedge of its own colour per sector under a smooth studded rim.
    Picture("Rim", rt, { 960, 960 }, { 0, 80 }, UIArt::Ring(), kGold);
    Image* disc = Picture(ScreenParts::Wheel, rt, { 880, 880 }, { 0, 80 }, UIArt::BigDisc(), kCard);
    auto* wheel = disc->gameObject()->AddComponent<UIGameLototer_Rotate>();
    // A long, even brake (over three seconds from full speed) lets the last sectors crawl past.
    wheel->speedMax = 720;
    wheel->speedAdd = 600;
    wheel->speedSlow = 220;
    screen->rotate = wheel;
    const Color wedges[6] = { UIStyle::kRed, UIStyle::kBlue, UIStyle::kGreen, UIStyle::kPurple,
        Color(0.72f, 0.3f, 0, 1), Color(0, 0.44f, 0.52f, 1) };
    for (int k = 0; k < 6; ++k) {
        Image* wedge = Picture("Wedge", disc->transform(), { 860, 860 }, { 0, 0 }, UIArt::Wedge(), wedges[k]);
        wedge->transform()->SetLocalEulerAngles({ 0, 0, -static_cast<float>(k) * 60.0f });
    }
    Image* light = Picture("Light", disc->transform(), { 860, 860 }, { 0, 0 }, UIArt::Wedge(), Color(1, 1, 1, 0));
    auto* pulse = disc->gameObject()->AddComponent<WheelWinPulse>();
    pulse->rotate = wheel;
    pulse->light = light;
    // Face k sits under the pointer (at the top) while the wheel's angle is in sector k:
    // k sectors clockwise from the top. The faces stay upright as the wheel turns.
    for (int k = 0; k < 6; ++k) {
        const float rad = static_cast<float>(k) * 60.0f * 3.14159265f / 180.0f;
        const Vector2 at { 280 * std::sin(rad), 280 * std::cos(rad) };
        RectTransform* back = Rect("Sector", disc->transform(), { 250, 250 }, at);
        back->gameObject()->AddComponent<KeepUpright>();
        auto* face = back->gameObject()->AddComponent<UIGameLototery_Item>();
        auto* img = Picture<UIImage_AjustSprite>("Img", back, { 120, 120 }, { 0, 30 }, UIArt::Coin(), Color::white);
        img->useConentSize = true;
        face->img = img;
        auto* place = img->gameObject()->AddComponent<Tern::Lerp::TernLerpRectTransform>();
        place->moveData = { Vector2(0, 0), Vector2(0, 30) };
        face->imgPos = place;
        Label* count = Text("Count", back, { 200, 70 }, { 0, -60 }, 52, Color::white);
        UIStyle::Display(count);
        count->outlineWidth = 0.2f;
        count->outlineColor = { 20, 20, 40, 200 };
        face->text = count;
        face->sprite = UIArt::Coin();
        screen->uIGameLototery_Items[static_cast<size_t>(k)] = face;
        pulse->faces[static_cast<size_t>(k)] = back;
    }
    Picture("HubRing", disc->transform(), { 170, 170 }, { 0, 0 }, UIArt::BigDisc(), kCard);
    Picture("Hub", disc->transform(), { 150, 150 }, { 0, 0 }, UIArt::Star(), kGold);
    // The pointer at the top, flicking at each sector edge.
    Image* pointer = Picture("Pointer", rt, { 130, 130 }, { 0, 545 }, ScreenArt::Pointer(), kRed);
    pointer->rectTransform()->SetPivot({ 0.5f, 0.8f });
    pointer->gameObject()->AddComponent<PointerTicker>()->wheel = disc->transform();

    Label* label = nullptr;
    Button* spin = MakeButton("Btn_Spin", rt, { 640, 170 }, { 0, -520 }, kGreen, &label, UIArt::Star());
    texts.Key(label, "lottery_spin_free");
    spin->onClick.AddListener(screen, [screen] { screen->OnSpin(); });
    screen->spin = spin->gameObject();
    Button* spinAd = MakeButton("Btn_SpinAd", rt, { 640, 170 }, { 0, -520 }, kAccent, &label, ScreenArt::Play());
    texts.Key(label, "lottery_spin_again");
    UIStyle::AdBadge(spinAd->transform(), { 640, 170 }, RightToLeft());
    spinAd->onClick.AddListener(screen, [screen] { screen->OnSpinAd(); });
    screen->spinAd = spinAd->gameObject();
    Button* next = MakeButton("Btn_Next", rt, { 480, 120 }, { 0, -700 }, kMuted, &label);
    texts.Key(label, "common_no_thanks");
    next->onClick.AddListener(screen, [screen] { screen->OnNext(); });
    screen->next = next->gameObject();
}

// ---- skin card ----

void SkinCard(GameObject& root)
{
    RectTransform* rt = root.ReplaceTransform<RectTransform>();
    rt->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    rt->SetSizeDelta({ 150, 190 });
    Image* back = root.AddComponent<Image>();
    back->sprite = UIArt::Panel();
    back->type = Image::Type::Sliced;
    back->color = kCard;
    auto* card = root.AddComponent<UIGame_Skin_CardItem>();
    auto* button = root.AddComponent<Button>();
    button->targetGraphic = back;
    button->onClick.AddListener(card, [card] { card->OnSelect(); });
    card->img = Picture("Img", rt, { 120, 120 }, { 0, 20 }, nullptr, Color::white);
    Image* tag = Panel("Buy", rt, { 144, 52 }, { 0, -62 }, kInk);
    Picture("Coin", tag->transform(), { 36, 36 }, Along({ -48, 0 }), UIArt::Coin(), Color::white);
    card->price = Text<TernTextNumber>("Price", tag->transform(), { 94, 46 }, Along({ 20, 0 }), 34, kGold);
    card->buy = tag->gameObject();
    // Room for two lines of a long translation, over the foot of the picture.
    Image* pill = Panel("ActiveBack", rt, { 146, 80 }, { 0, -52 }, kGreen);
    Label* flag = Text("Active", rt, { 136, 72 }, { 0, -52 }, 30, Color::white);
    UIStyle::PillBehind(pill, flag);
    card->acitveFlag = flag;
}

// ---- level scene display ----

RectTransform* MakeCanvas(GameObject* root, int order)
{
    // The transform is replaced before anything is attached, and the new one is returned as the
    // parent for the canvas's contents.
    RectTransform* rt = root->ReplaceTransform<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = order;
    root->AddComponent<CanvasScaler>();
    // Matches the height on screens relatively wider than the reference (tablets), as the
    // screens' canvas does, so that nothing leaves the top or the bottom.
    root->AddComponent<CanvasAdapter>();
    return rt;
}

// A fade of a part through its own canvas group; hidden at first.
Tern::Lerp::TernLerpCanvasGroup* Fade(RectTransform* part)
{
    // The group starts at zero so the part is invisible until an animation runs the returned fade
    // upwards.
    part->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    return part->gameObject()->AddComponent<Tern::Lerp::TernLerpCanvasGroup>();
}

// A part held to a point of its parent, placed as it stands (the clip's geometry is its
// meaning: it is not mirrored for a language read from the right).
template <class T> T* Hold(T* part, Vector2 anchor, Vector2 offset)
{
    RectTransform* rt = As<RectTransform>(part->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(offset);
    return part;
}

// Moves and scales `part` between its place in the clip phase (progress 0) and in the
// answer phase (1); added to the prompt's animation and, backwards, to its return.
Tern::Lerp::TernLerpRectTransform* Shift(RectTransform* part, Vector2 to, float scale)
{
    auto* lerp = part->gameObject()->AddComponent<Tern::Lerp::TernLerpRectTransform>();
    lerp->type = Tern::Lerp::TernLerpTransformType::TransAllLocal;
    lerp->moveData = { part->anchoredPosition(), to };
    lerp->scaleData = { Vector3(1), Vector3(scale, scale, 1) };
    return lerp;
}

// The clip panel covers the screen and its parts hold to its edges: the round's title, the
// clip and the question's caption from the top, the answer prompt and the assists from the
// bottom (above the advert banner), so a tall phone keeps them at its edges. When the clip
// has played the clip shrinks into the top corner beside the caption, which moves up under
// the title, and the prompt comes in at the bottom: the answer boards get the room between.
UI_VideoPlayer* ClipPanel(RectTransform* canvas, Texts& texts, UI_GamePlay* gamePlay)
{
    RectTransform* panelRt = Stretch(Rect("VideoPlayer", canvas, { 0, 0 }));
    auto* fade = Fade(panelRt);
    auto* player = panelRt->gameObject()->AddComponent<UI_VideoPlayer>();
    player->gamePlay = gamePlay;
    player->tween = Animation(panelRt, "Show", 0.3f, fade);
    TernLerpAnimation* hide = Animation(panelRt, "Hide", 0.25f, fade);
    hide->groupNode.back().curve = AnimationCurve::Linear(0, 1, 1, 0);
    player->tweenHide = hide;

    // The title strip: the round, then the answer request.
    RectTransform* strip = Hold(Rect("QuestionTitle", panelRt, { 700, 110 }), { 0.5f, 1 }, { 0, -230 });
    Panel("Back", strip, { 700, 110 }, { 0, 0 }, kInk);
    auto* title = strip->gameObject()->AddComponent<UI_QuestionTitle>();
    title->text = Text(ScreenParts::Title, strip, { 560, 96 }, Along({ 30, 0 }), 56, Color::white);
    Image* dot = Picture("Point", strip, { 60, 60 }, Along({ -300, 0 }), UIArt::Disc(), kAccent);
    auto* point = dot->gameObject()->AddComponent<Tern::Lerp::TernLerpGraphicsColor>();
    point->start = kAccent;
    point->end = kGold;
    title->point = point;
    auto* slide = strip->gameObject()->AddComponent<Tern::Lerp::TernLerpRectTransform>();
    slide->type = Tern::Lerp::TernLerpTransformType::Scale;
    slide->scaleData = { Vector3(0.01f, 1, 1), Vector3(1) };
    title->textAni = slide;
    player->uI_QuestionTitle = title;

    // The clip, framed, with its countdown bar under it.
    // The clips are portrait (9:16); the frame keeps their shape.
    Image* frame = Hold(Panel("Frame", panelRt, { 400, 680 }, { 0, 0 }, kCard), { 0.5f, 1 }, { 0, -630 });
    auto* picture = Picture<RawImage>("Picture", frame->transform(), { 360, 640 }, { 0, 0 }, nullptr, Color::white);
    player->screen = picture;
    auto* video = panelRt->gameObject()->AddComponent<VideoPlayer>();
    video->audioOutput = panelRt->gameObject()->AddComponent<AudioSource>();
    player->videoPlayer = video;
    player->videoAudio = video->audioOutput;
    Image* timerFill = Bar("Timer", frame->transform(), { 400, 26 }, { 0, -365 }, Color(0, 0, 0, 0.3f), kGold);
    auto* timerLerp = timerFill->gameObject()->AddComponent<Tern::Lerp::TernLerpImageFill>();
    timerLerp->img = timerFill;
    timerLerp->curve = AnimationCurve::Linear(0, 1, 1, 0);
    timerLerp->isCurve = true;
    player->timer = Animation(panelRt, "Timer", 3, timerLerp);

    // The caption of the clip's question.
    Image* caption = Hold(Panel("Caption", panelRt, { 960, 180 }, { 0, 0 }, kCard), { 0.5f, 1 }, { 0, -1105 });
    Label* question = Text("Question", caption->transform(), { 900, 160 }, { 0, 0 }, 56, kInk);
    player->questionText = question;

    // The answer prompt comes in above the assists once the clip has played.
    // Clear of the remove button's price tag.
    RectTransform* prompt = Hold(Rect("Prompt", panelRt, { 760, 96 }), { 0.5f, 0 }, { 0, 470 });
    auto* promptFade = Fade(prompt);
    Panel("Back", prompt, { 760, 96 }, { 0, 0 }, kGreen);
    texts.Key(Text("Text", prompt, { 700, 86 }, { 0, 0 }, 48, Color::white), "game_choose_answer");
    // The clip into the corner, the caption up beside it: the same moves forwards on the
    // prompt's way in and backwards on its way out for a replay.
    Tern::Lerp::TernLerpBase* moves[] = { promptFade, Shift(frame->rectTransform(), { -430, -390 }, 0.3f),
        Shift(caption->rectTransform(), { 85, -390 }, 0.82f) };
    player->questionTween = Animation(panelRt, "Prompt", 0.35f, nullptr);
    TernLerpAnimation* back = Animation(panelRt, "PromptBack", 0.25f, nullptr);
    for (Tern::Lerp::TernLerpBase* move : moves) {
        player->questionTween->AddNode(move);
        back->AddNode(move);
        back->groupNode.back().curve = AnimationCurve::Linear(0, 1, 1, 0);
    }
    player->questionTweenBack = back;

    // The assists: skip, remove a wrong answer, replay; above the advert banner.
    RectTransform* assists = Hold(Rect("Assists", panelRt, { 1040, 130 }), { 0.5f, 0 }, { 0, 290 });
    Label* label = nullptr;
    const Vector2 assist { 330, 124 };
    // Its advert badge says what it costs, over the button's top corner beside the price tag's
    // height and clear of the caption, which has the whole face (long in German).
    const auto adBadge = [&assist](Button* button) {
        UIStyle::AdBadge(button->transform(), assist, RightToLeft());
        if (auto* badge = dynamic_cast<RectTransform*>(button->transform()->Find("AdBadge")))
            badge->SetAnchoredPosition({ badge->anchoredPosition().x, 92 });
    };
    Button* skip = MakeButton("Btn_Skip", assists, assist, Along({ -350, 0 }), kAccent, &label);
    texts.Key(label, "game_skip");
    adBadge(skip);
    skip->onClick.AddListener(gamePlay, [gamePlay] { gamePlay->OnSkip(); });
    Button* remove = MakeButton("Btn_Remove", assists, assist, { 0, 0 }, kGold, &label, UIArt::Coin());
    texts.Key(label, "game_remove_answer");
    remove->onClick.AddListener(gamePlay, [gamePlay] { gamePlay->OnRemoveError(); });
    // Its price in coins, on a tag over the button's top corner, read from the tuning data.
    Image* tag = Panel("PriceTag", remove->transform(), { 120, 56 }, Along({ 110, 86 }), kInk);
    auto* price = Text<TernTextNumber_GameDataPkg>("Price", tag->transform(), { 110, 50 }, { 0, 0 }, 36, kGold);
    price->pkgId = static_cast<int32_t>(GameDataPkgId::Number_RemoveError_Consumption);
    Button* replay = MakeButton("Btn_Replay", assists, assist, Along({ 350, 0 }), kAccent, &label, ScreenArt::Replay());
    texts.Key(label, "game_replay");
    adBadge(replay);
    replay->onClick.AddListener(gamePlay, [gamePlay] { gamePlay->OnReplay(); });

    player->aboveAnswers = { strip, frame->rectTransform(), caption->rectTransform() };
    player->belowAnswers = { prompt, assists };
    return player;
}

UI_RoundTips* RoundTips(RectTransform* canvas, Texts& texts)
{
    // Anchored to the middle of the bottom edge with its centre 320 above it, so the panel covers
    // 205 to 435 on a screen of any height.
    RectTransform* rt = Pin(Rect("RoundTips", canvas, { 900, 230 }), { 0.5f, 0 }, { 0, 320 });
    auto* fade = Fade(rt);
    auto* tips = rt->gameObject()->AddComponent<UI_RoundTips>();
    tips->tween = Animation(rt, "Show", 0.01f, nullptr);
    Panel("Back", rt, { 900, 230 }, { 0, 0 }, kCard);
    // Begins as a green tick. The two marks on the next lines are handed over as pictures, so the
    // component can swap the sprite to suit the result.
    tips->resultMark = Picture("Result", rt, { 130, 130 }, Along({ -370, 0 }), ScreenArt::Tick(), kGreen);
    tips->rightMark = ScreenArt::Tick();
    tips->wrongMark = ScreenArt::Cross();
    tips->round = Text("Round", rt, { 600, 80 }, Along({ 20, 60 }), 54, kInk);
    tips->complete = texts.Key(Text("Complete", rt, { 600, 60 }, Along({ 20, -5 }), 40, kSoftInk), "game_survivors");
    Image* fill = Bar("Track", rt, { 700, 40 }, Along({ 60, -70 }), kTrack, kGreen);
    auto* bar = fill->gameObject()->AddComponent<Tern::Lerp::TernLerpImageFill>();
    // The fill is driven through a lerp target, so the component can set or animate the share
    // without touching the image.
    bar->img = fill;
    tips->rolePercent = bar;
    // The entrance fades the panel in; hiding plays the plain show animation backwards.
    tips->uiAni = Animation(rt, "Entrance", 0.3f, fade);
    tips->tween = Animation(rt, "Show", 0.3f, fade);
    return tips;
}

// The way to the full settings screen is there while the level waits for its start tap,
// when the overlay's buttons are; the panel's card shrinks to the two switches without it.
class ShownWithOverlay : public Behaviour {
public:
    Ref<GameObject> overlay;
    Ref<GameObject> button;
    Ref<RectTransform> back;
    float fullHeight = 0;
    float shortHeight = 0;
    void Update() override
    {
        GameObject* shown = overlay.Get();
        const bool want = shown && shown->activeInHierarchy();
        GameObject* go = button.Get();
        if (!go || go->activeSelf() == want)
            return;
        go->SetActive(want);
        if (RectTransform* card = back.Get()) {
            const float height = want ? fullHeight : shortHeight;
            card->SetSizeDelta({ card->sizeDelta().x, height });
            card->SetAnchoredPosition({ 0, (fullHeight - height) * 0.5f });
        }
    }
};

void SettingFold(RectTransform* parent, Texts& texts, UI_GameStartInfo* startInfo)
{
    // The gear at the start of the top row, the one settings entry of the level scene; the
    // panel folds out below it with the sound and vibration switches and, before the start,
    // the overlay's settings button, which opens the full settings screen (the privacy
    // choices are there).
    RectTransform* rt = Pin(Rect("UI_SettingButton", parent, { 120, 120 }), { 0, 1 }, { 90, -100 });
    auto* control = rt->gameObject()->AddComponent<UI_SettingButton>();
    RectTransform* panel = Rect("Panel", rt, { 840, 440 }, Along({ 360, -305 }));
    auto* unfold = panel->gameObject()->AddComponent<Tern::Lerp::TernLerpRectTransform>();
    unfold->type = Tern::Lerp::TernLerpTransformType::Scale;
    unfold->scaleData = { Vector3(0), Vector3(1) };
    unfold->SetPercent(0);
    Image* back = Panel("Back", panel, { 840, 440 }, { 0, 0 }, kCard);
    control->Sound = SwitchRow(panel, texts, "Sound", "setting_sound", { 0, 140 }, 800);
    control->Shake = SwitchRow(panel, texts, "Shake", "setting_vibration", { 0, 0 }, 800);
    Label* settingLabel = nullptr;
    Button* setting
        = MakeButton("Btn_Setting", panel, { 460, 110 }, { 0, -145 }, kAccent, &settingLabel, ScreenArt::Gear());
    texts.Key(settingLabel, "home_settings");
    setting->onClick.AddListener(startInfo, [startInfo, setting] { startInfo->OnButtonClik(setting->gameObject()); });
    auto* shownWith = panel->gameObject()->AddComponent<ShownWithOverlay>();
    shownWith->overlay = Ref<GameObject>(startInfo->gameObject());
    shownWith->button = Ref<GameObject>(setting->gameObject());
    shownWith->back = Ref<RectTransform>(back->rectTransform());
    shownWith->fullHeight = 440;
    shownWith->shortHeight = 300;
    control->settingController = Animation(rt, "Fold", 0.25f, unfold);
    Label* label = nullptr;
    Button* gear = MakeButton("Btn_Gear", rt, { 120, 120 }, { 0, 0 }, kPill, &label, ScreenArt::Gear());
    label->gameObject()->SetActive(false); // the gear alone says what it does
    gear->onClick.AddListener(control, [control] { control->OnBtnClick(); });
}

} // namespace

GameDisplay BuildGameDisplay()
{
    GameDisplay display;
    GameObject* root = GameObject::Create("UI_GamePlay");
    RectTransform* canvas = MakeCanvas(root, 0);
    Texts texts = TextsOf(*root);
    display.gamePlay = root->AddComponent<UI_GamePlay>();

    // The touch surface lies under everything else.
    Image* touch = Picture<Image>("UI_TouchSelect", canvas, { 0, 0 }, { 0, 0 }, nullptr, Color(0, 0, 0, 0));
    Stretch(touch->rectTransform());
    touch->raycastTarget = true;
    touch->gameObject()->AddComponent<UI_TouchSelect>();

    // The top row: the level label in the middle, the coin total at the end (the settings
    // gear, below, at the start).
    RectTransform* top = Rect("GameUIController", canvas, { 0, 160 });
    top->SetAnchors({ 0, 1 }, { 1, 1 });
    top->SetAnchoredPosition({ 0, -100 });
    auto* hud = top->gameObject()->AddComponent<GameUIController>();
    Image* levelBack = Panel("LevelBack", top, { 340, 110 }, { 0, 0 }, kPill);
    auto* level = Text<TernTextNumber>("Level", levelBack->transform(), { 310, 100 }, { 0, 0 }, 56, Color::white);
    texts.Key(level, "home_level", "TernTextNumber");
    hud->levelNumber = level;
    auto* number = Text<TernTextNumber>("Number", top, { 200, 80 }, { 0, -120 }, 48, Color::white);
    UICommpentExtensionMethodes::SetAlpha(number, 0);
    hud->number = number;
    Pin(MakeMoneyBar(top, { 0, 0 }), { 1, 0.5f }, { -kMoneyBarSize.x * 0.5f - 30, 0 });

    display.gamePlay->uI_VideoPlayer = ClipPanel(canvas, texts, display.gamePlay);
    display.roundTips = RoundTips(canvas, texts);

    // Before the start: the skin cards, the level over the character and the start tap.
    RectTransform* start = Rect("UI_GameStartInfo", canvas, { 0, 0 });
    Stretch(start);
    Image* startTouch = start->gameObject()->AddComponent<Image>();
    startTouch->color = Color(0, 0, 0, 0);
    auto* startInfo = start->gameObject()->AddComponent<UI_GameStartInfo>();
    // From the bottom edge: the advert banner (150 units), the skin cards, the start tap.
    Image* tapBack
        = Pin(Panel("TapBack", start, { 720, 130 }, { 0, 0 }, Color(0, 0, 0, 0.4f)), { 0.5f, 0 }, { 0, 680 });
    texts.Key(Text("Tap", tapBack->transform(), { 660, 120 }, { 0, 0 }, 64, Color::white), "home_tap_to_start");
    Pin(Picture("Hand", start, { 150, 150 }, { 0, 0 }, UIArt::Hand(), Color::white), { 0.5f, 0 }, { 250, 655 });
    Label* label = nullptr;
    RectTransform* skin = Pin(Rect("UIGameSkin", start, { 1040, 420 }), { 0.5f, 0 }, { 0, 370 });
    display.skin = skin->gameObject()->AddComponent<UIGameSkin>();
    display.skin->rightToLeft = RightToLeft();
    RectTransform* cards = Rect("Content", skin, { 1040, 420 });
    cards->gameObject()->SetActive(false); // shown once the cards are made
    display.skin->content = cards;
    auto* overHead = Text<TernTextNumber>("LevelOverHead", start, { 260, 80 }, { 0, 200 }, 54, Color::white);
    display.skin->level = overHead;

    SettingFold(canvas, texts, startInfo);

    // The level plays on without a network, so the notice is a strip under the top bar that
    // leaves the clip and the boards in view, not a card over them.
    Image* notice = Pin(Panel("NoIntnect", canvas, { 1000, 170 }, { 0, 0 }, kCard), { 0.5f, 1 }, { 0, -270 });
    notice->raycastTarget = true;
    texts.Key(Text("Text", notice->transform(), { 600, 140 }, { -180, 0 }, 48, kInk), "toast_no_network");
    display.noNetwork = notice->gameObject()->AddComponent<NoIntnect>();
    Button* retry = MakeButton("Btn_TryAgain", notice->transform(), { 330, 130 }, { 320, 0 }, kAccent, &label);
    texts.Key(label, "common_retry");
    display.noNetwork->tryAgain = retry;
    notice->gameObject()->SetActive(false);
    // Built in code, the texts' component woke before its nodes were listed: fill them now.
    texts.item->Awake();
    AddButtonSounds(*root);
    return display;
}

void RegisterScreenTemplates()
{
    // Every coin bar of the screens shows the player's total; every button clicks.
    MoneyBar::moneySource = [] { return GameDefine::money; };
    auto& resources = Runtime::Current()->resources();
    resources.RegisterPrefab("UI/UILoading", [](GameObject& root) { Cover<UILoading>(root); });
    resources.RegisterPrefab("UI/UIChangeScene", [](GameObject& root) { Cover<UIChangeScene>(root); });
    resources.RegisterPrefab("UI/UIGameEnter", WithButtonSounds(EnterScreen));
    resources.RegisterPrefab("UI/UISetting", WithButtonSounds(SettingScreen));
    resources.RegisterPrefab("UI/UIGameWin", WithButtonSounds(WinScreen));
    resources.RegisterPrefab("UI/UIGameFail", WithButtonSounds(FailScreen));
    resources.RegisterPrefab("UI/UIGamePropGetInfo", WithButtonSounds(PrizeScreen));
    resources.RegisterPrefab("UI/UISth_Panel", WithButtonSounds(InfoScreen));
    resources.RegisterPrefab("UI/UIGameLottery", WithButtonSounds(LotteryScreen));
    resources.RegisterPrefab("UI/UIGameSkin/SkinItem", WithButtonSounds(SkinCard));
}

} // namespace Content
