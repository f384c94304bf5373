// Every screen as a player sees it, in all ten languages and on three phone and tablet
// shapes: drawn offscreen by the desktop host, written to
// <test binary dir>/screen_<name>_<language>_<width>x<height>.png, and checked for what
// must be there: the title in the chosen language and drawn, and every visible text laid
// out inside its own box (whole words, at a readable size), on screen, clear of every
// other visible text, and showing no key or placeholder; every text reading at a
// contrast of 4.5 : 1 or better against the pixels around it; and every word of every text
// coming from the language's table (or a name: the game's, a partner's, an advertised
// game's), so no text is built from a literal of the code.
#include "content/level/LevelContent.h"
#include "content/roles/RoleModels.h"
#include "content/scenes/ScreenTemplates.h"
#include "content/services/ServiceContent.h"
#include "content/ui/ModelStage.h"
#include "content/ui/ToastTemplate.h"
#include "content/ui/UIStyle.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/data/DataManager.h"
#include "framework/resources/PoolManager.h"
#include "framework/setup/FrameworkSetup.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPlacement.h"
#include "framework/ui/UIRoot.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GameDefine.h"
#include "game/data/GameStatics.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/RoleData.h"
#include "game/flow/GameScreens.h"
#include "game/roles/PoolNode_Role.h"
#include "game/roles/RoleManager.h"
#include "game/screens/Screens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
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
#include "platform/ui/Selectable.h"
#include "services/ads/HouseAdPanel.h"
#include "services/ads/SdkHelper.h"
#include "services/consent/PrivacyPanel.h"
#include "services/consent/SDKGlobalData.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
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

// A visible text of the screen: its box and the bounds of its laid-out lines, both in
// screen pixels.
struct Shown {
    std::string what; // name and text, for messages
    std::string text;
    Rect box;
    Rect drawn;
    Color ink; // the text's colour, its alpha with every fade above it
    Rect back; // the panel or face it is drawn on (the screen when none)
    bool onPanel = false;
    bool outlined = false; // a solid outline around a text drawn straight over the world
    Color outline;
};

struct Found {
    std::string title;
    Rect titleRect;
    Rect stageRect; // where the prize notice shows the model stage's picture, if it does
    std::vector<Shown> texts;
    std::vector<std::string> unfit; // laid out larger than the box, cut short or a word broken
    std::vector<std::string> outside; // leaving the screen
    std::vector<std::string> overlaps; // pairs of texts drawn over each other
    std::vector<std::string> keys; // a key, a placeholder or a blank button text shown
    std::vector<std::string> faint; // texts below 4.5 : 1 against their background
    std::vector<std::string> stray; // words in no text of the language's table
    std::string question; // the question the display shows, from the language's documents
};

// The smallest type a phone shows readably, in reference units (1080 across): texts may
// shrink to fit, but not below it.
constexpr float kReadable = 28.0f;

// Code points where a line may break inside a run of letters (ideographs, kana, hangul,
// full-width forms): as the text layout itself allows.
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool Intersect(const Rect& a, const Rect& b, float margin)
{
    return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width && a.y + margin < b.y + b.height
        && b.y + margin < a.y + a.height;
}

Rect Bounds(const Transform* t, float x0, float y0, float x1, float y1)
{
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Vector2& p : { Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y0), Vector2(x1, y1) }) {
        const Vector3 w = t->TransformPoint(Vector3(p.x, p.y, 0));
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

std::string Describe(Label* label)
{
    return label->gameObject()->name() + " \"" + label->text + "\"";
}

float Alpha(const Graphic* graphic)
{
    return graphic->DrawColor().a * CanvasGroup::Combined(graphic->gameObject()).alpha;
}

// The label's box and the bounds of its laid-out lines, placed as the layout places them.
Shown Place(Label* label)
{
    const TextLayoutResult& layout = label->GetLayout();
    const Canvas* canvas = label->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const Rect r = label->rectTransform()->rect();
    const float boxW = r.width * scale, boxH = r.height * scale;
    float top = boxH;
    if (label->verticalAlignment == VerticalAlignment::Middle)
        top = (boxH + layout.height) * 0.5f;
    else if (label->verticalAlignment == VerticalAlignment::Bottom)
        top = layout.height;
    float left = std::numeric_limits<float>::max(), right = -left;
    for (const TextLine& line : layout.lines) {
        float x0 = 0;
        if (label->horizontalAlignment == HorizontalAlignment::Center)
            x0 = (boxW - line.width) * 0.5f;
        else if (label->horizontalAlignment == HorizontalAlignment::Right)
            x0 = boxW - line.width;
        left = std::min(left, x0);
        right = std::max(right, x0 + line.width);
    }
    if (layout.lines.empty())
        left = right = 0;
    const Transform* t = label->transform();
    return { Describe(label), label->text, Bounds(t, r.x, r.y, r.x + r.width, r.y + r.height),
        Bounds(t, r.x + left / scale, r.y + (top - layout.height) / scale, r.x + right / scale, r.y + top / scale) };
}

// Checks one visible label against its own box and the screen; records it for the overlap
// check.
void CheckLabel(Label* label, Shown shown, const Rect& screen, Found& found)
{
    const TextLayoutResult& layout = label->GetLayout();
    const Canvas* canvas = label->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const Rect r = label->rectTransform()->rect();
    const float boxW = r.width * scale, boxH = r.height * scale;
    std::ostringstream why;
    if (layout.width > boxW + 2 || layout.height > boxH + 2)
        why << " needs " << layout.width << "x" << layout.height << " px in a " << boxW << "x" << boxH << " px box";
    if (layout.truncated)
        why << " is cut short";
    if (label->fontSizeUsed() < std::min(label->fontSize, kReadable) - 0.01f)
        why << " is drawn at " << label->fontSizeUsed() << ", below the readable " << kReadable;
    for (size_t i = 1; i < layout.lines.size(); ++i) {
        const uint32_t end = layout.lines[i - 1].end;
        if (end != layout.lines[i].start || end == 0 || end >= layout.text.size())
            continue;
        const char32_t before = layout.text[end - 1], after = layout.text[end];
        if (before != U' ' && before != U'-' && after != U'\n' && !BreaksAnywhere(before) && !BreaksAnywhere(after))
            why << " breaks a word at line " << i;
    }
    if (!why.str().empty())
        found.unfit.push_back(shown.what + why.str());
    for (const Rect& b : { shown.box, shown.drawn })
        if (b.x < screen.x - 1 || b.y < screen.y - 1 || b.x + b.width > screen.width + 1
            || b.y + b.height > screen.height + 1) {
            found.outside.push_back(shown.what);
            break;
        }
    if (label->text.find('_') != std::string::npos || label->text.find('{') != std::string::npos)
        found.keys.push_back(shown.what);
    if (label->gameObject()->name() == Content::ScreenParts::Title) {
        found.title = label->text;
        found.titleRect = shown.box;
    }
    found.texts.push_back(std::move(shown));
}

void CheckTexts(GameObject* open, const Rect& screen, Found& found)
{
    // In drawing order: a later opaque picture over the whole of a text hides it (a panel
    // folded out over the screen).
    std::vector<Graphic*> graphics;
    open->GetComponentsInChildren(graphics);
    const auto hidden = [&graphics](size_t from, const Rect& drawn) {
        for (size_t j = from + 1; j < graphics.size(); ++j) {
            const auto* picture = dynamic_cast<const Image*>(graphics[j]);
            if (!picture || Alpha(picture) < 0.95f)
                continue;
            const Rect r = picture->rectTransform()->WorldRect();
            if (r.x <= drawn.x && r.y <= drawn.y && r.x + r.width >= drawn.x + drawn.width
                && r.y + r.height >= drawn.y + drawn.height)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < graphics.size(); ++i) {
        auto* label = dynamic_cast<Label*>(graphics[i]);
        if (!label)
            continue;
        const Transform* parent = label->transform()->parent();
        if (label->text.empty() && parent && parent->gameObject()->GetComponent<Button>())
            found.keys.push_back(parent->gameObject()->name() + " with a blank text");
        const Rect world = label->rectTransform()->WorldRect();
        if (label->text.empty() || Alpha(label) <= 0.01f || world.width < 1 || world.height < 1)
            continue;
        Shown shown = Place(label);
        shown.ink = label->DrawColor();
        shown.ink.a = Alpha(label);
        shown.back = screen;
        // What it is drawn on: the last solid picture before it that lies under its middle.
        for (size_t j = i; j-- > 0;) {
            const auto* picture = dynamic_cast<const Image*>(graphics[j]);
            if (!picture || Alpha(picture) < 0.5f)
                continue;
            const Rect r = picture->rectTransform()->WorldRect();
            const float cx = shown.drawn.x + shown.drawn.width * 0.5f, cy = shown.drawn.y + shown.drawn.height * 0.5f;
            if (cx >= r.x && cx <= r.x + r.width && cy >= r.y && cy <= r.y + r.height) {
                shown.back = r;
                shown.onPanel = true;
                break;
            }
        }
        shown.outlined = !shown.onPanel && label->outlineWidth >= 0.1f && label->outlineColor.a >= 230;
        if (shown.outlined)
            shown.outline = Color(
                label->outlineColor.r / 255.0f, label->outlineColor.g / 255.0f, label->outlineColor.b / 255.0f, 1);
        if (!hidden(i, shown.drawn))
            CheckLabel(label, std::move(shown), screen, found);
    }
    for (size_t i = 0; i < found.texts.size(); ++i)
        for (size_t j = i + 1; j < found.texts.size(); ++j)
            if (Intersect(found.texts[i].drawn, found.texts[j].drawn, 1.0f))
                found.overlaps.push_back(found.texts[i].what + " and " + found.texts[j].what);
}

// The contrast of each text against what is drawn around it: the median of the pixels in
// a band a few pixels out from its drawn lines, inside the panel or face it sits on. A text
// straight over the world with a solid outline is read against its outline.
void CheckContrast(const Frame& frame, Found& found)
{
    for (const Shown& s : found.texts) {
        Color back = s.outline;
        if (!s.outlined) {
            std::vector<std::pair<float, Color>> ring;
            const float inner = 3, outer = 9;
            const Rect& clip = s.back;
            for (int y = static_cast<int>(s.drawn.y - outer); y <= static_cast<int>(s.drawn.y + s.drawn.height + outer);
                 ++y)
                for (int x = static_cast<int>(s.drawn.x - outer);
                     x <= static_cast<int>(s.drawn.x + s.drawn.width + outer); ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
                        continue;
                    if (px < clip.x + 2 || py < clip.y + 2 || px > clip.x + clip.width - 2
                        || py > clip.y + clip.height - 2)
                        continue;
                    if (px > s.drawn.x - inner && px < s.drawn.x + s.drawn.width + inner && py > s.drawn.y - inner
                        && py < s.drawn.y + s.drawn.height + inner)
                        continue;
                    const Color c = frame.At(x, y);
                    ring.emplace_back(Content::UIStyle::Luminance(c), c);
                }
            if (ring.size() < 12)
                continue; // a text filling its face edge to edge: nothing around it to read
            std::nth_element(ring.begin(), ring.begin() + static_cast<long>(ring.size() / 2), ring.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
            back = ring[ring.size() / 2].second;
        }
        // A see-through text is its colour laid over the background.
        const float a = std::clamp(s.ink.a, 0.0f, 1.0f);
        const Color ink { s.ink.r * a + back.r * (1 - a), s.ink.g * a + back.g * (1 - a),
            s.ink.b * a + back.b * (1 - a), 1 };
        const float ratio = Content::UIStyle::Contrast(ink, back);
        if (ratio < 4.5f) {
            std::ostringstream why;
            why.precision(3);
            why << s.what << " reads at " << ratio << ":1 on (" << back.r << ", " << back.g << ", " << back.b << ")";
            found.faint.push_back(why.str());
        }
    }
}

// The words of a text: runs of two or more Latin letters (accented ones too). Scripts
// without such letters have none; their texts are checked by the title and key checks.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    size_t letters = 0;
    const auto flush = [&] {
        if (letters >= 2)
            words.push_back(word);
        word.clear();
        letters = 0;
    };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        length = std::min(length, text.size() - i);
        // Latin letters are one or two bytes long; longer sequences are other scripts.
        char32_t cp = length == 1 ? c : 0x10000;
        if (length == 2)
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        const bool letter = (cp < 0x80 && std::isalpha(static_cast<int>(cp)))
            || (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7);
        if (letter) {
            word += text.substr(i, length);
            ++letters;
        } else {
            flush();
        }
        i += length;
    }
    flush();
    return words;
}

std::string ReadResource(const std::string& path)
{
    std::ifstream in(TestSupport::ResourceRoot() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The strings of a JSON document, at any depth.
void Strings(const nlohmann::json& doc, std::vector<std::string>& out)
{
    if (doc.is_string())
        out.push_back(doc.get<std::string>());
    else if (doc.is_array() || doc.is_object())
        for (const auto& item : doc)
            Strings(item, out);
}

// Every word a screen may show in `language`: those of its table, of the privacy
// partners' names and links, and the names of games and ad networks, never translated.
std::set<std::string> AllowedWords(const std::string& language)
{
    std::vector<std::string> texts { "Quiz Bridge Pro, Brain Sprint, Tiny Farm; HouseAds LocalExchange OfflineBidder" };
    for (const std::string& path : { "Data/Language/" + language + ".json", std::string("PrivacyViewSetting.json") })
        Strings(nlohmann::json::parse(ReadResource(path)), texts);
    std::set<std::string> words;
    for (const std::string& text : texts)
        for (std::string& word : Words(text))
            words.insert(std::move(word));
    return words;
}

// A text of the screen made from a literal of the code shows words its table lacks.
void CheckWords(const std::string& language, Found& found)
{
    std::set<std::string> allowed = AllowedWords(language);
    for (std::string& word : Words(found.question))
        allowed.insert(std::move(word));
    for (const Shown& s : found.texts)
        for (const std::string& word : Words(s.text))
            if (!allowed.count(word))
                found.stray.push_back(s.what + ": \"" + word + "\" is in no text of the " + language + " table");
}

GameObject* HouseAdObject()
{
    auto* panel = Tern::Sdk::Helper::HouseAdPanel::current.Get();
    return panel ? panel->gameObject() : nullptr;
}

// The text in `language` of the question whose English text is `english`.
std::string QuestionIn(const std::string& language, const std::string& english)
{
    const auto parse = [](const std::string& name) {
        return nlohmann::json::parse(ReadResource("Data/Question/Question_" + name + ".json"));
    };
    const auto all = parse("English");
    const auto shown = parse(language);
    for (size_t i = 0; i < all.size() && i < shown.size(); ++i)
        if (all[i].get<std::string>() == english)
            return shown[i].get<std::string>();
    return english;
}

GameObject* PrivacyObject()
{
    auto* consent = Tern::Sdk::Helper::SDKGlobalData::instance.Get();
    auto* panel = consent ? consent->privacyPanel.Get() : nullptr;
    return panel ? panel->gameObject() : nullptr;
}

// The role table the game ships, its skin pictures cached as the boot caches them.
void LoadRoles()
{
    std::ifstream in(TestSupport::ResourceRoot() + "/Data/Role.json");
    std::stringstream doc;
    doc << in.rdbuf();
    DataManager::instance->CreateGroup(GlobalDataGroup::Name, true);
    auto roles = std::make_shared<RoleData>();
    roles->Init(doc.str());
    auto cache = DataManager::instance->CreateGroup("SkinTexCache", false);
    for (const RoleDataNode& role : roles->dataList)
        cache->SetObject(role.Texture, Resources::Load<Texture2D>(role.Texture));
    roles->SetStatus(1, 1);
    roles->SetStatus(4, 1);
    GameDefine::PlayerSkinId = 1;
}

// Opens `screen` over an empty scene once the language table is in, waits until its open
// animation has ended, checks its texts and reads the frame; false when no GL window can
// be opened. "GamePlay" is the level's display with a question under way, "Home" the same
// display before the start, with the skin cards, "Fold" that with the settings folded out.
bool Render(const std::string& screen, const std::string& tag, const std::string& language, const std::string& country,
    int width, int height, Frame& frame, Found& found)
{
    ResetFrameworkStatics();
    ResetGameStatics();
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
    Content::RegisterServiceTemplates();
    Content::RegisterSkinPictures();
    GameDefine::level = 11;
    GameDefine::level_progress = 10;
    GameDefine::money = 1250;
    // The level scene's display: a question under way, before the start with the skin cards,
    // and before the start with the settings folded out.
    const bool display = screen == "GamePlay" || screen == "RoundTips" || screen == "Home" || screen == "Fold";
    // "PrizeSkin" is the prize notice of a won skin: its character on the model stage.
    const bool prizeSkin = screen == "PrizeSkin";
    const std::string ui = prizeSkin ? "UIGamePropGetInfo" : screen;
    if (prizeSkin) {
        Content::RegisterRoleModels(Content::DecorateLevelRole);
        GameDefine::PlayerSkinId = 1;
    }
    // The consent panel on its first page ("Consent") or on its settings page ("Privacy").
    const bool privacy = screen == "Consent" || screen == "Privacy";
    // The house advert a rewarded advert of the ad simulator shows.
    const bool houseAd = screen == "HouseAd";
    host->runtime().scenes().Register("Gallery", [privacy, houseAd](Scene&) {
        GameObject::Create("FrameworkMain")->AddComponent<FrameworkMain>();
        if (houseAd) {
            // The services as the game makes them, with the ad simulator; no consent asked.
            Tern::Sdk::Helper::SdkHelper::options = {};
            Tern::Sdk::Helper::SdkHelper::options.ads = Tern::Sdk::Helper::AdsMode::Simulated;
            Tern::Sdk::Helper::SdkHelper::options.analyticsFiles = false;
            Content::AddServiceObjects(true);
        } else {
            // A player who was asked for consent: the settings show their privacy button.
            auto* consent = GameObject::Create("SDKGlobalData")->AddComponent<Tern::Sdk::Helper::SDKGlobalData>();
            consent->checkOnStart = false;
            consent->isGDPRUser = true;
            if (privacy)
                if (auto prefab = Resources::Load<Prefab>("Sdk/PrivacyPanel"))
                    consent->privacyPanel = Ref<Tern::Sdk::Helper::PrivacyPanel>(
                        Instantiate(prefab, consent->transform())->GetComponent<Tern::Sdk::Helper::PrivacyPanel>());
        }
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
    int stagedAt = -1;
    int settled = -1;
    for (int i = 0; i < 600 && settled < 0; ++i) {
        if (!host->StepFrame())
            break;
        if (i == 2)
            Tern::Localization::LocalizationManager::GetInstance().Load([&loaded] { loaded = true; });
        if (loaded && !opened && UIManager::instance && display) {
            opened = true;
            // Built once the language table is in, as the level scene is after the boot.
            const Content::GameDisplay built = Content::BuildGameDisplay();
            if (screen != "GamePlay" && screen != "RoundTips") {
                LoadRoles();
                auto card = Resources::Load<Prefab>("UI/UIGameSkin/SkinItem");
                for (size_t k = 0; k < RoleData::GetInstance()->dataList.size(); ++k)
                    Instantiate(card, built.skin->content.Get());
                built.skin->Init(nullptr);
            } else {
                // A question on its way (the clip panel), or the last round's result, which
                // comes once the player has chosen and the panel has gone.
                if (auto group = DataManager::Find("Default"))
                    group->SetInt("Round", 1);
                GameObject::Find("UI_GameStartInfo")->SetActive(false);
                if (screen == "GamePlay") {
                    found.question = QuestionIn(Tern::Localization::LocalizationManager::GetInstance().language,
                        "Who takes care of your teeth?");
                    built.gamePlay->uI_VideoPlayer->SetData(nullptr, found.question);
                    built.gamePlay->ShowVideoPlayer();
                } else {
                    built.roundTips->SetRoundData(1, 0.75f);
                    built.roundTips->Show(0.5f, false);
                }
            }
        } else if (prizeSkin && loaded && stagedAt < 0 && UIManager::instance) {
            stagedAt = i; // the pool makes its model; the notice opens some frames on
            {
                LoadRoles();
                PoolManager* pools = PoolManager::instance.Get();
                if (!pools)
                    pools = GameObject::Create("Pools")->AddComponent<PoolManager>();
                pools->SetParent(pools->transform(), false);
                pools->LoadRes(RoleData::GetRole(1)->Model, 1, false);
                Content::BuildModelStage(
                    Content::RoleAuthoredHeight * Content::LevelRoleBodyScale * RoleManager::PlayerScale,
                    Engine::Color { 0, 0, 0, 0 });
                UIObjectRender::IsCharacterNode
                    = [](PoolNode& node) { return dynamic_cast<PoolNode_Role*>(&node) != nullptr; };
            }
        } else if (houseAd && loaded && !opened) {
            auto& ad = Tern::Sdk::Helper::SdkHelper::Ad;
            if (ad && ad->IsRewardReady()) {
                ad->ShowRewardVideo({});
                opened = true;
            }
        } else if (loaded && !opened && UIManager::instance && (!prizeSkin || i > stagedAt + 20)) {
            opened = true;
            if (privacy) {
                auto* consent = Tern::Sdk::Helper::SDKGlobalData::instance.Get();
                consent->isFromSetPanel = screen == "Privacy";
                consent->Show();
            } else if (ui == "UIGamePropGetInfo")
                UIManager::instance->OpenUI(ui, std::string(prizeSkin ? "Skin" : "Coin"), true, [](UIRoot* root) {
                    if (auto* notice = dynamic_cast<UIGamePropGetInfo*>(root))
                        notice->SetNumber(300);
                });
            else
                UIManager::instance->OpenUI(ui);
        }
        UIRoot* openRoot = GameScreens::Get<UIRoot>(ui);
        GameObject* open = openRoot ? openRoot->gameObject() : nullptr;
        if (display)
            open = opened ? GameObject::Find(screen == "GamePlay" ? "VideoPlayer"
                           : screen == "RoundTips"                ? "RoundTips"
                                                                  : "UI_GameStartInfo")
                          : nullptr;
        if (privacy)
            open = opened ? PrivacyObject() : nullptr;
        if (houseAd)
            open = HouseAdObject();
        auto* group = open ? open->GetComponent<CanvasGroup>() : nullptr;
        if (open && (!group || group->alpha >= 0.999f))
            settled = i;
    }
    EXPECT_GE(settled, 0) << screen << " never settled";
    // The win screen's entrance takes a few seconds before its buttons come.
    const auto buttonsShown = [] {
        GameObject* buttons = GameObject::Find("Buttons");
        return !buttons || CanvasGroup::Combined(buttons).alpha >= 0.999f;
    };
    for (int i = 0; i < 20 || (screen == "UIGameWin" && !buttonsShown() && i < 300); ++i) {
        if (i == 1 && screen == "Fold") // a tap on the gear, once the display runs
            GameObject::Find("UI_SettingButton")->GetComponent<UI_SettingButton>()->OnBtnClick();
        host->StepFrame();
    }
    if (screen == "UIGameWin") {
        EXPECT_TRUE(buttonsShown()) << "the win screen's buttons never came";
    }
    UIRoot* openRoot = GameScreens::Get<UIRoot>(ui);
    GameObject* open = display ? GameObject::Find("UI_GamePlay") : (openRoot ? openRoot->gameObject() : nullptr);
    if (privacy)
        open = PrivacyObject();
    if (houseAd)
        open = HouseAdObject();
    if (!open)
        return true;
    if (auto* notice = dynamic_cast<UIGamePropGetInfo*>(openRoot);
        notice && notice->role && notice->role->color.a > 0.5f)
        found.stageRect = As<RectTransform>(notice->role->transform())->WorldRect();
    CheckTexts(open, { 0, 0, static_cast<float>(width), static_cast<float>(height) }, found);
    CheckWords(Tern::Localization::LocalizationManager::GetInstance().language, found);
    if (!host->renderDevice()->ReadPixels(frame.rgba, frame.width, frame.height))
        return true;
    CheckContrast(frame, found);
    std::vector<uint8_t> copy = frame.rgba;
    const std::string png = std::string(QB_TEST_BINARY_DIR) + "/screen_" + screen + "_" + tag + "_"
        + std::to_string(width) + "x" + std::to_string(height) + ".png";
    EXPECT_TRUE(WritePng(png, copy, frame.width, frame.height));
    NativeBridge::SetOverride("", "");
    Tern::Sdk::Helper::SdkHelper::options = {};
    return true;
}

struct Language {
    const char* tag; // in the test and file names
    const char* code;
    const char* country;
};

const Language kLanguages[]
    = { { "en", "en", "" }, { "zh", "zh", "CN" }, { "zhTW", "zh", "TW" }, { "ko", "ko", "" }, { "es", "es", "" },
          { "fr", "fr", "" }, { "de", "de", "" }, { "ar", "ar", "" }, { "pt", "pt", "" }, { "ja", "ja", "" } };

// The title of each screen as English, Arabic and Chinese show it; the other languages
// must show a title that is not the English one.
struct Title {
    const char* screen;
    const char* en;
    const char* ar;
    const char* zh;
};

const Title kTitles[] = {
    { "UIGameWin", "Level complete!", "أكملت المستوى!", "过关啦！" },
    { "UIGameFail", "Wrong answer!", "إجابة خاطئة!", "回答错误！" }, { "UISetting", "Settings", "الإعدادات", "设置" },
    { "UIGameLottery", "Lucky wheel", "عجلة الحظ", "幸运转盘" },
    { "UIGamePropGetInfo", "You won!", "لقد فزت!", "恭喜获得！" },
    { "PrizeSkin", "You won!", "لقد فزت!", "恭喜获得！" },
    { "UILoading", "Quiz Bridge", "Quiz Bridge", "Quiz Bridge" }, // the product name
    { "UIGameEnter", "Quiz Bridge", "Quiz Bridge", "Quiz Bridge" }, { "GamePlay", "Question 1", "السؤال 1", "第1题" },
    { "RoundTips", nullptr, nullptr, nullptr }, // the round's name is not a screen title
    { "UIRateDialog", "Enjoying Quiz Bridge?", "هل تستمتع بـ Quiz Bridge؟", "喜欢Quiz Bridge吗？" },
    { "Consent", "Make Quiz Bridge better and keep it free!", "ساعدنا في تحسين Quiz Bridge وإبقائها مجانية!",
        "让Quiz Bridge更好玩，并保持免费！" },
    { "Privacy", "Your privacy settings", "إعدادات خصوصيتك", "你的隐私设置" },
    { "Home", nullptr, nullptr, nullptr }, // no title
    { "Fold", nullptr, nullptr, nullptr },
    { "HouseAd", nullptr, nullptr, nullptr }, // its title is the advertised game's name
};

struct ScreenCase {
    const Title* title;
    const Language* language;
    int width = 540;
    int height = 960;
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.title->screen << " in " << c.language->tag << " at " << c.width << "x" << c.height;
}

// One finding a line, in readable UTF-8.
std::string Listed(const std::vector<std::string>& found)
{
    std::string out;
    for (const std::string& line : found)
        out += "\n  " + line;
    return out;
}

class ScreenShot : public ::testing::TestWithParam<ScreenCase> { };

TEST_P(ScreenShot, EveryTextFitsItsBoxOnScreenApartAndTheTitleIsDrawn)
{
    const ScreenCase& c = GetParam();
    const Title& t = *c.title;
    const Language& l = *c.language;
    Frame frame;
    Found found;
    if (!Render(t.screen, l.tag, l.code, l.country, c.width, c.height, frame, found))
        GTEST_SKIP() << "no GL window in this environment";
    EXPECT_FALSE(found.texts.empty());
    EXPECT_TRUE(found.unfit.empty()) << Listed(found.unfit);
    EXPECT_TRUE(found.outside.empty()) << Listed(found.outside);
    EXPECT_TRUE(found.overlaps.empty()) << Listed(found.overlaps);
    EXPECT_TRUE(found.keys.empty()) << Listed(found.keys);
    EXPECT_TRUE(found.faint.empty()) << Listed(found.faint);
    EXPECT_TRUE(found.stray.empty()) << Listed(found.stray);
    ASSERT_EQ(frame.width, c.width);
    if (std::string_view(t.screen) == "PrizeSkin") {
        // The stage's picture: the character stands in its middle, over the card and its glow,
        // which the clear backdrop lets through at the sides.
        ASSERT_GT(found.stageRect.width, 50.0f) << "the stage picture is not shown";
        const Rect r = found.stageRect;
        const auto card = [](const Color& p) { return p.r > 0.9f && p.g > 0.8f && p.b > 0.6f; }; // white or glow
        const Rect side { r.x, r.y + r.height * 0.2f, r.width * 0.15f, r.height * 0.6f };
        const Rect middle { r.x + r.width * 0.4f, r.y + r.height * 0.25f, r.width * 0.2f, r.height * 0.5f };
        EXPECT_GT(frame.Count(side, card), static_cast<int>(side.width * side.height * 0.9f));
        EXPECT_GT(frame.Count(middle, [&](const Color& p) { return !card(p); }),
            static_cast<int>(middle.width * middle.height * 0.5f));
    }
    if (!t.en)
        return;
    const std::string_view tag = l.tag;
    if (tag == "en" || tag == "ar" || tag == "zh") {
        EXPECT_EQ(found.title, tag == "en" ? t.en : tag == "ar" ? t.ar : t.zh);
    } else if (std::string_view(t.en) != "Quiz Bridge") {
        EXPECT_NE(found.title, t.en);
    }
    ASSERT_FALSE(found.title.empty());
    ASSERT_GT(found.titleRect.width, 50.0f);
    // The title's letters are drawn: light and dark pixels (fill and outline or ink) both there.
    const int light
        = frame.Count(found.titleRect, [](const Color& p) { return p.r > 0.85f && p.g > 0.6f; }); // white or gold
    const int dark = frame.Count(found.titleRect, [](const Color& p) { return p.r + p.g + p.b < 1.0f; });
    EXPECT_GT(light, 40) << t.screen;
    EXPECT_GT(dark, 40) << t.screen;
}

std::vector<ScreenCase> Cases()
{
    // The reference phone, a tall phone and a tablet, at half size.
    const std::pair<int, int> shapes[] = { { 540, 960 }, { 540, 1200 }, { 768, 1024 } };
    std::vector<ScreenCase> out;
    for (const auto& [width, height] : shapes)
        for (const Language& language : kLanguages)
            for (const Title& title : kTitles)
                out.push_back({ &title, &language, width, height });
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShot, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<ScreenCase>& info) {
        return std::string(info.param.title->screen) + "_" + info.param.language->tag + "_"
            + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
