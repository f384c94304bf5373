#include "content/scenes/ScreenTemplates.h"

#include "game/data/GameDefine.h"
#include "game/flow/GameController.h"
#include "game/screens/PlaceholderScreens.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/video/VideoPlayer.h"

namespace Content {
using namespace Engine;

namespace {

RectTransform* MakeCanvas(GameObject* root, int order)
{
    RectTransform* rt = root->ReplaceTransform<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = order;
    root->AddComponent<CanvasScaler>();
    return rt;
}

// A screen's root: stretched over the UI manager's canvas, which it is placed on.
RectTransform* ScreenRoot(GameObject* root)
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
    float fontSize, Color color = Color::white)
{
    auto* label = Rect(name, parent, size, position)->gameObject()->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->outlineWidth = 0.2f;
    label->horizontalAlignment = HorizontalAlignment::Center;
    label->verticalAlignment = VerticalAlignment::Middle;
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(const char* name, Transform* parent, const std::string& text, Vector2 position, Color color)
{
    Image* image = Panel(name, parent, { 640, 170 }, position, color);
    Text("Label", image->transform(), text, { 640, 170 }, { 0, 0 }, 72);
    return image->gameObject()->AddComponent<Button>();
}

// A full-screen cover with a title line.
void Cover(GameObject& root, const char* title)
{
    RectTransform* canvas = ScreenRoot(&root);
    Panel("Cover", canvas, { 1080, 1920 }, { 0, 0 }, Color(0.16f, 0.45f, 0.85f, 1));
    Text("Title", canvas, "Quiz Bridge", { 1000, 200 }, { 0, 200 }, 120);
    Text("Status", canvas, title, { 1000, 120 }, { 0, -80 }, 64);
}

} // namespace

void RegisterScreenTemplates()
{
    auto& resources = Runtime::Current()->resources();
    resources.RegisterPrefab("UI/UILoading", [](GameObject& root) {
        Cover(root, "Loading...");
        root.AddComponent<UILoading>();
    });
    resources.RegisterPrefab("UI/UIChangeScene", [](GameObject& root) {
        Cover(root, "Next level...");
        root.AddComponent<UIChangeScene>();
    });
    resources.RegisterPrefab("UI/UIGameEnter", [](GameObject& root) {
        Cover(root, "Tap, Space or Return to play");
        root.AddComponent<UIGameEnter>();
    });
    resources.RegisterPrefab("UI/UIGameWin", [](GameObject& root) {
        RectTransform* canvas = ScreenRoot(&root);
        Panel("Shade", canvas, { 1080, 1920 }, { 0, 0 }, Color(0, 0, 0, 0.35f));
        Text("Title", canvas, "Level complete!", { 1000, 200 }, { 0, 500 }, 110, Color(1, 0.85f, 0.2f, 1));
        auto* win = root.AddComponent<UIGameWin>();
        Button* next = MakeButton("Btn_Next", canvas, "Continue", { 0, -600 }, Color(0.2f, 0.7f, 0.3f, 1));
        next->onClick.AddListener(win, [win] { win->Close(); });
    });
    // One card of the skin list; the skin screen fills its picture and price.
    resources.RegisterPrefab("UI/UIGameSkin/SkinItem", [](GameObject& root) {
        RectTransform* card = root.ReplaceTransform<RectTransform>();
        card->SetSizeDelta({ 220, 280 });
        root.AddComponent<Image>()->color = Color(1, 1, 1, 0.9f);
        auto* picture = Rect("Picture", card, { 180, 180 }, { 0, 30 })->gameObject()->AddComponent<RawImage>();
        picture->raycastTarget = false;
        Text("Price", card, "", { 200, 60 }, { 0, -100 }, 44, Color(0.15f, 0.15f, 0.2f, 1));
    });
    resources.RegisterPrefab("UI/UIGameFail", [](GameObject& root) {
        RectTransform* canvas = ScreenRoot(&root);
        Panel("Shade", canvas, { 1080, 1920 }, { 0, 0 }, Color(0, 0, 0, 0.45f));
        Text("Title", canvas, "Wrong answer!", { 1000, 200 }, { 0, 450 }, 110, Color(1, 0.35f, 0.3f, 1));
        auto* fail = root.AddComponent<UIGameFail>();
        Button* revive = MakeButton("Btn_Replay", canvas, "Revive (ad)", { 0, -300 }, Color(0.2f, 0.7f, 0.3f, 1));
        revive->onClick.AddListener(fail, [fail] { fail->BtnReplay(); });
        Button* giveUp = MakeButton("Btn_GiveUp", canvas, "Give up", { 0, -520 }, Color(0.55f, 0.55f, 0.6f, 1));
        giveUp->onClick.AddListener(fail, [fail] { fail->BtnGiveUp(); });
    });
}

GameDisplay BuildGameDisplay()
{
    GameDisplay display;
    GameObject* root = GameObject::Create("UI_GamePlay");
    RectTransform* canvas = MakeCanvas(root, 0);
    display.gamePlay = root->AddComponent<UI_GamePlay>();

    Text("Level", canvas, "Level " + std::to_string(GameDefine::level + 1), { 600, 100 }, { 0, 860 }, 60);

    // The question clip panel: the clip above, the question under it.
    Image* clipPanel = Panel("VideoPlayer", canvas, { 900, 720 }, { 0, 420 }, Color(1, 1, 1, 0.92f));
    Panel("Clip", clipPanel->transform(), { 860, 480 }, { 0, 90 }, Color(0.1f, 0.12f, 0.2f, 1));
    auto* player = clipPanel->gameObject()->AddComponent<UI_VideoPlayer>();
    // Portrait clips in a landscape frame: the picture keeps the clip's shape.
    auto* picture
        = Rect("Picture", clipPanel->transform(), { 270, 480 }, { 0, 90 })->gameObject()->AddComponent<RawImage>();
    picture->raycastTarget = false;
    player->screen = picture;
    auto* video = clipPanel->gameObject()->AddComponent<VideoPlayer>();
    video->audioOutput = clipPanel->gameObject()->AddComponent<AudioSource>();
    player->videoPlayer = video;
    player->questionLabel
        = Text("Question", clipPanel->transform(), "", { 860, 200 }, { 0, -250 }, 54, Color(0.1f, 0.1f, 0.15f, 1));
    clipPanel->gameObject()->SetActive(false);
    display.gamePlay->uI_VideoPlayer = player;

    RectTransform* tips = Rect("RoundTips", canvas, { 900, 120 }, { 0, -760 });
    display.roundTips = tips->gameObject()->AddComponent<UI_RoundTips>();
    display.roundTips->label = Text("Text", tips, "", { 900, 120 }, { 0, 0 }, 56);

    RectTransform* skin = Rect("UIGameSkin", canvas, { 1000, 300 }, { 0, -600 });
    display.skin = skin->gameObject()->AddComponent<UIGameSkin>();
    RectTransform* cards = Rect("Content", skin, { 1000, 300 });
    cards->gameObject()->SetActive(false); // the cards are made, the list is not shown yet
    display.skin->content = cards;

    RectTransform* start = Rect("UI_GameStartInfo", canvas, { 1080, 1920 });
    start->gameObject()->AddComponent<UI_GameStartInfo>();
    Text("Tap", start, "Tap to start", { 1000, 160 }, { 0, -300 }, 96);

    Image* notice = Panel("NoIntnect", canvas, { 900, 600 }, { 0, 0 }, Color(0.1f, 0.1f, 0.15f, 0.95f));
    Text("Text", notice->transform(), "No network", { 860, 160 }, { 0, 120 }, 72);
    display.noNetwork = notice->gameObject()->AddComponent<NoIntnect>();
    display.noNetwork->tryAgain
        = MakeButton("Btn_TryAgain", notice->transform(), "Try again", { 0, -150 }, Color(0.2f, 0.6f, 0.9f, 1));
    notice->gameObject()->SetActive(false);
    return display;
}

} // namespace Content
