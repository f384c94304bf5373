// The answer phase of a real level as a player sees it, drawn offscreen on the three
// screen shapes of the screen pictures and a 9:19.5 phone, in English, Arabic and Chinese:
// the game boots, goes to a level whose first question has three options and its second
// two, and at each question, once the answers are open and the camera has settled, the
// picture is left in <test binary dir>/answers_<boards>_<language>_<width>x<height>.png
// and checked: every option's card shows its whole text at a readable size, wholly on
// screen, clear of every other card and of every part of the heads-up display, its ink
// drawn; the display's texts clear of each other; every board and the player on screen.
#include "content/scenes/GameContent.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/data/GameDefine.h"
#include "game/data/GameStatics.h"
#include "game/flow/GameController.h"
#include "game/flow/GameScreens.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "game/screens/Screens.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screenshot.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct AnswerCase {
    const char* tag;
    const char* code;
    const char* country;
    int width;
    int height;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.tag << " at " << c.width << "x" << c.height;
}

// The level (0-based) whose first question has three options and its second two.
constexpr int32_t kLevel = 4;
// The smallest type a phone shows readably, in reference units.
constexpr float kReadable = 28.0f;

bool Overlap(const Rect& a, const Rect& b, float margin = 1.0f)
{
    return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width && a.y + margin < b.y + b.height
        && b.y + margin < a.y + a.height;
}

bool Inside(const Rect& r, float width, float height)
{
    return r.x >= -1 && r.y >= -1 && r.x + r.width <= width + 1 && r.y + r.height <= height + 1;
}

float Alpha(const Graphic* graphic)
{
    return graphic->DrawColor().a * CanvasGroup::Combined(graphic->gameObject()).alpha;
}

class AnswerPhase : public ::testing::TestWithParam<AnswerCase> {
protected:
    void TearDown() override
    {
        host.reset();
        TernFramework::Core::ResetFrameworkStatics();
        ResetGameStatics();
        NativeBridge::SetOverride("", "");
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 3000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            host->StepFrame();
        }
        return done();
    }

    GameController* Controller()
    {
        GameObject* go = GameObject::Find("GameController");
        return go ? go->GetComponent<GameController>() : nullptr;
    }

    bool Ready(GameController* c)
    {
        return c && c->roleManager && c->roleManager->player && !GameScreens::IsOpen("UIChangeScene")
            && !GameScreens::IsOpen("UILoading") && c->mapManager && !c->mapManager->chunks.empty();
    }

    void Tap(const Vector2& point)
    {
        host->script().Tap(host->runtime().time().frameCount + 1, point);
        host->StepFrame();
        host->StepFrame();
    }

    // Game time runs faster while nothing is looked at, so the level comes to its questions
    // soon; the answers are looked at in game time as a player has it.
    void Hurry(bool on) { Time::SetTimeScale(on ? 3.0f : 1.0f); }

    // The open answers of the current chunk, checked and left as a picture.
    void Look(GameController& c, size_t boards, const AnswerCase& k)
    {
        const float w = static_cast<float>(k.width), h = static_cast<float>(k.height);
        MapChunk* chunk = c.mapManager->GetCurrentChunk();
        ASSERT_TRUE(chunk);
        ASSERT_EQ(chunk->AnswerBoards.size(), boards);
        // The display's visible parts: every one drawn over the cards.
        std::vector<Graphic*> display;
        c.ui_GamePlay->gameObject()->GetComponentsInChildren(display);
        std::erase_if(display, [](Graphic* g) {
            const Rect r = As<RectTransform>(g->transform())->WorldRect();
            return !g->gameObject()->activeInHierarchy() || Alpha(g) < 0.3f || r.width < 1 || r.height < 1;
        });
        std::vector<Rect> cards;
        std::ostringstream why;
        for (const auto& b : chunk->AnswerBoards) {
            const Chunk_AnswerBoard* board = b.Get();
            ASSERT_TRUE(board && board->info && board->infoCard);
            Label* label = board->info.Get();
            const std::string what = "\"" + label->text + "\"";
            const Rect card = board->infoCard->WorldRect();
            EXPECT_FALSE(label->text.empty());
            EXPECT_GT(Alpha(label), 0.99f) << what;
            EXPECT_GT(board->infoCard->localScale().y, 0.99f) << what << " has not grown in";
            const TextLayoutResult& layout = label->GetLayout();
            const Rect box = label->rectTransform()->WorldRect();
            if (layout.truncated || layout.width > box.width + 2 || layout.height > box.height + 2)
                why << "\n  " << what << " needs " << layout.width << "x" << layout.height << " px in " << box.width
                    << "x" << box.height;
            if (label->fontSizeUsed() < std::min(label->fontSize, kReadable) - 0.01f)
                why << "\n  " << what << " is drawn at " << label->fontSizeUsed();
            if (!Inside(card, w, h))
                why << "\n  " << what << " leaves the screen";
            for (const Graphic* g : display)
                if (Overlap(card, As<RectTransform>(g->transform())->WorldRect()))
                    why << "\n  " << what << " is under " << g->gameObject()->name();
            for (const Rect& other : cards)
                if (Overlap(card, other))
                    why << "\n  " << what << " overlaps another card";
            cards.push_back(card);
            for (const auto& surface : board->Options)
                for (float x : { -0.5f, 0.5f })
                    for (float z : { -0.5f, 0.5f }) {
                        const Vector3 s
                            = Camera::main()->WorldToScreenPoint(surface->transform()->TransformPoint({ x, 0.5f, z }));
                        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h)
                            why << "\n  the board of " << what << " is cut by the screen's edge";
                    }
        }
        // The display's own texts stay clear of each other.
        std::vector<const Label*> texts;
        for (const Graphic* g : display)
            if (const auto* l = dynamic_cast<const Label*>(g); l && !l->text.empty())
                texts.push_back(l);
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (Overlap(texts[i]->rectTransform()->WorldRect(), texts[j]->rectTransform()->WorldRect()))
                    why << "\n  \"" << texts[i]->text << "\" and \"" << texts[j]->text << "\" overlap";
        // The assists' advert badges cover no caption.
        for (const Graphic* g : display)
            if (g->gameObject()->name() == "AdBadge")
                for (const Label* t : texts)
                    if (Overlap(t->rectTransform()->WorldRect(), As<RectTransform>(g->transform())->WorldRect()))
                        why << "\n  \"" << t->text << "\" is under an advert badge";
        const Vector3 feet = c.roleManager->player->transform()->position();
        for (const Vector3& p : { feet, feet + Vector3(0, GameController::PlayerHeight, 0) }) {
            const Vector3 s = Camera::main()->WorldToScreenPoint(p);
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h)
                why << "\n  the player is off the screen";
        }
        EXPECT_TRUE(why.str().empty()) << why.str();

        Frame frame;
        if (!host->renderDevice()->ReadPixels(frame.rgba, frame.width, frame.height))
            return;
        ASSERT_EQ(frame.width, k.width);
        // Each card's ink is drawn: dark pixels in the middle of its text.
        for (size_t i = 0; i < chunk->AnswerBoards.size(); ++i) {
            const Rect box = chunk->AnswerBoards[i]->info->rectTransform()->WorldRect();
            EXPECT_GT(frame.Dark(box), 30) << "no ink on the card of \"" << chunk->AnswerBoards[i]->info->text << "\"";
        }
        std::vector<uint8_t> copy = frame.rgba;
        const std::string png = std::string(QB_TEST_BINARY_DIR) + "/answers_" + std::to_string(boards) + "_" + k.tag
            + "_" + std::to_string(k.width) + "x" + std::to_string(k.height) + ".png";
        EXPECT_TRUE(WritePng(png, copy, frame.width, frame.height));
    }

    // Waits for the answers of the current question to open and settle, then looks.
    void OpenAndLook(GameController& c, size_t boards, const AnswerCase& k)
    {
        Hurry(true);
        ASSERT_TRUE(StepUntil([&] { return c.canTouch; })) << "the answers never opened";
        Hurry(false);
        const float opened = Time::unscaledTime();
        StepUntil([&] { return Time::unscaledTime() - opened > 0.9f; });
        Look(c, boards, k);
    }

    struct Frame {
        std::vector<uint8_t> rgba; // bottom row first
        int width = 0;
        int height = 0;
        [[nodiscard]] int Dark(const Rect& r) const
        {
            int n = 0;
            for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.y + r.height)); ++y)
                for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.x + r.width)); ++x) {
                    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
                    n += rgba[i] + rgba[i + 1] + rgba[i + 2] < 200 ? 1 : 0;
                }
            return n;
        }
    };

    std::unique_ptr<Host> host;
    TestSupport::TempDir data;
};

TEST_P(AnswerPhase, EveryOptionIsReadableOnScreenAndCoveredByNothing)
{
    const AnswerCase& k = GetParam();
    TernFramework::Core::ResetFrameworkStatics();
    ResetGameStatics();
    NativeBridge::SetOverride(k.code, k.country);
    HostOptions o;
    o.dataDir = data.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    o.width = k.width;
    o.height = k.height;
    o.realAudio = false;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    host = CreateHost(o);
    if (!host)
        GTEST_SKIP() << "no GL window in this environment";
    TernFramework::Core::RegisterFrameworkKits();
    Content::RegisterGameContent(true);
    host->runtime().scenes().LoadScene("Launcher");
    Hurry(true);
    ASSERT_TRUE(StepUntil([&] { return Ready(Controller()); })) << "the first level never became ready";
    // By id, not address: the next controller can be made where this one was.
    const int first = Controller()->GetInstanceID();
    GameDefine::level = kLevel;
    host->runtime().scenes().LoadScene("LoadingScene");
    ASSERT_TRUE(
        StepUntil([&] { return Controller() && Controller()->GetInstanceID() != first && Ready(Controller()); }));
    GameController* c = Controller();
    Tap({ Screen::width() * 0.5f, Screen::height() * 0.5f });
    ASSERT_EQ(c->status, 1) << "the start tap did not start the level";

    OpenAndLook(*c, 3, k);
    // The right answer, through the touch ray, on to the second question.
    MapChunk* chunk = c->mapManager->GetCurrentChunk();
    const Vector3 s = Camera::main()->WorldToScreenPoint(chunk->GetRightAnswer()->Options[0]->transform()->position());
    Tap({ s.x, s.y });
    ASSERT_FALSE(c->canTouch) << "the tap on the right board did not take";
    Hurry(true);
    ASSERT_TRUE(StepUntil([&] { return c->mapManager->GetCurrentChunk() != chunk && !c->canTouch; }));
    OpenAndLook(*c, 2, k);
    Hurry(false);
}

std::vector<AnswerCase> Cases()
{
    const std::pair<int, int> shapes[] = { { 540, 960 }, { 540, 1200 }, { 768, 1024 }, { 540, 1170 } };
    const AnswerCase languages[] = { { "en", "en", "", 0, 0 }, { "ar", "ar", "", 0, 0 }, { "zh", "zh", "CN", 0, 0 } };
    std::vector<AnswerCase> out;
    for (const auto& [width, height] : shapes)
        for (AnswerCase c : languages) {
            c.width = width;
            c.height = height;
            out.push_back(c);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AnswerPhase, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<AnswerCase>& info) {
        return std::string(info.param.tag) + "_" + std::to_string(info.param.width) + "x"
            + std::to_string(info.param.height);
    });

} // namespace
