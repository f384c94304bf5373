// Whole levels driven frame by frame from the boot: the commands of a won level and of
// a death with a revival, in order; the progress saved afterwards; and a level table
// naming a question that does not exist.
#include "FlowFixture.h"
#include "content/scenes/GameContent.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/ui/UITostaManager.h"
#include "game/data/GameDataHelper.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/flow/GameController.h"
#include "game/flow/GameResLoader.h"
#include "game/flow/GameResTools.h"
#include "game/flow/GameScreens.h"
#include "game/map/BurstEffect.h"
#include "game/map/ChunkType.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/map/Map_WaterTrigger.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "game/screens/Screens.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/video/VideoPlayer.h"
#include "tests/game/screens/ScriptedAds.h"

#include <filesystem>

using namespace TernFramework::Core;

namespace {

class LevelFlowTest : public FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        Content::RegisterGameContent(true);
        runtime->scenes().LoadSceneNow("Launcher");
        // Registered before the first step, so that the commands of the boot and of the first
        // level load are caught as well.
        NotifacitionManager::AddObserver(NotifyType::Msg_GameCmd,
            EventListenerDelegate::FromCallable(this, [this](NotifyEvent* e) { commands.push_back(e->Cmd); }));
    }

    // One frame with fresh input, optionally a touch going down at `point`.
    void Frame(const Engine::Vector2* point = nullptr)
    {
        runtime->input().BeginFrame();
        if (point)
            runtime->input().PointerDown(0, *point);
        Step();
        if (point) {
            runtime->input().BeginFrame();
            runtime->input().PointerUp(0, *point);
            Step();
        }
    }
    template <class Pred> bool FramesUntil(Pred done, int limit = 60 * 120)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    GameController* Controller()
    {
        Engine::GameObject* go = Engine::GameObject::Find("GameController");
        return go ? go->GetComponent<GameController>() : nullptr;
    }
    // Adverts go to a backend the test scripts.
    void ScriptAds()
    {
        using Tern::Sdk::Helper::SdkHelper;
        SdkHelper::Ad = std::make_unique<Tern::Sdk::Helper::AdHelper>([this] { return &ads; });
        SdkHelper::Ad->Init();
    }
    // Booted, level loaded, covers gone, start tapped.
    GameController* StartLevel()
    {
        WaitReady();
        // The middle of the screen, clear of the skin cards and buttons.
        const Engine::Vector2 centre { Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f };
        Frame(&centre);
        GameController* c = Controller();
        EXPECT_EQ(c ? c->status : -1, 1);
        return c;
    }
    void WaitReady()
    {
        EXPECT_TRUE(FramesUntil([&] {
            GameController* c = Controller();
            return c && c->roleManager && c->roleManager->player && !GameScreens::IsOpen("UIChangeScene")
                && !GameScreens::IsOpen("UILoading") && !c->mapManager->chunks.empty();
        })) << "the level never became ready";
    }
    // Taps the right (or a wrong) board once the answers are open, through the touch ray.
    void Answer(GameController& c, bool right)
    {
        ASSERT_TRUE(FramesUntil([&] { return c.canTouch; })) << "the answers never opened";
        MapChunk* chunk = c.mapManager->GetCurrentChunk();
        Chunk_AnswerBoard* board
            = right ? chunk->GetRightAnswer() : chunk->AnswerBoards[static_cast<size_t>(chunk->ErrorId.front())].Get();
        ASSERT_TRUE(board);
        const Engine::Camera* camera = Engine::Camera::main();
        bool tapped = false;
        for (const auto& surface : board->Options) {
            const Engine::Vector3 s = camera->WorldToScreenPoint(surface->transform()->position());
            const Engine::Vector2 p { s.x, s.y };
            if (c.BoardAtScreenPoint(p) == board) {
                Frame(&p);
                tapped = true;
                break;
            }
        }
        ASSERT_TRUE(tapped) << "no screen point reaches the board";
        EXPECT_FALSE(c.canTouch);
    }
    // The commands of interest, without the ones that only report progress.
    [[nodiscard]] std::vector<std::string> Spine() const
    {
        std::vector<std::string> out;
        for (const auto& c : commands)
            if (c != "RunBridgeOver" && c != "MapMoveStep" && c != "OnTouch")
                out.push_back(c);
        return out;
    }

    std::vector<std::string> commands;
    ScriptedAds ads;
};

} // namespace

TEST_F(LevelFlowTest, AWonLevelRunsTheRoundsInOrderAndSavesTheProgress)
{
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    const int cId = c->GetInstanceID(); // the next controller may be made at this one's address
    const size_t questions = LevelData::GetLevel(0)->Questions.size();
    for (size_t q = 0; q < questions; ++q)
        Answer(*c, true);
    ASSERT_TRUE(FramesUntil([] { return GameScreens::IsOpen("UIGameWin"); })) << "no win screen";
    EXPECT_EQ(c->status, 2);
    EXPECT_FALSE(c->uI_RoundTips->shown) << "the last round's bar is still up at the end";
    GameScreens::Get<UIGameWin>("UIGameWin")->Close();
    // The characters are cleared once the screen's close animation has ended.
    ASSERT_TRUE(FramesUntil([&] { return std::count(commands.begin(), commands.end(), "RecycleRole") > 0; }));

    std::vector<std::string> expected { "OnResLoadOver", "GameStart" };
    for (size_t q = 0; q < questions; ++q)
        for (const char* cmd : { "BeginAnswer", "RunSelectOver", "GoNextStep" })
            expected.emplace_back(cmd);
    expected.emplace_back("RecycleRole");
    EXPECT_EQ(Spine(), expected);
    // Each question chunk was announced after the slide before its answers opened.
    EXPECT_GE(std::count(commands.begin(), commands.end(), "MapMoveStep"), static_cast<long>(questions + 1));

    const int coins = GameDataHelper::I->GetValue(GameDataPkgId::Number_Level_Get)->intValue;
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Level), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Money), coins);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::TitleProgress), 20);
    // The next level is loaded behind the cover.
    EXPECT_TRUE(FramesUntil([&] {
        GameController* next = Controller();
        return next && next->GetInstanceID() != cId && next->isFirstEnter;
    }));
}

TEST_F(LevelFlowTest, ADeathThenARevivalOpensTheDoorWithoutASecondArrival)
{
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    ASSERT_TRUE(FramesUntil([&] { return c->canTouch; }));
    const Engine::Quaternion standing = c->roleManager->player->transform()->localRotation();
    Answer(*c, false);
    // A replayed clip's second start and a second tap, on the right board, change nothing.
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "BeginAnswer");
    commands.pop_back();
    MapChunk* first = c->mapManager->GetCurrentChunk();
    const Engine::Vector3 s
        = Engine::Camera::main()->WorldToScreenPoint(first->GetRightAnswer()->Options.front()->transform()->position());
    const Engine::Vector2 again { s.x, s.y };
    Frame(&again);
    EXPECT_FALSE(c->roleManager->player->isRight);
    ASSERT_TRUE(FramesUntil([] { return GameScreens::IsOpen("UIGameFail"); })) << "no fail screen";
    EXPECT_EQ(c->status, 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Level), 0);
    const auto& events = Tern::Sdk::Helper::AnalysisHelper::events;
    auto fail = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.kind == "LevelFail"; });
    ASSERT_NE(fail, events.end());
    EXPECT_EQ(fail->param, "Round_1");

    RoleController* player = c->roleManager->player.Get();
    GameScreens::Get<UIGameFail>("UIGameFail")->BtnReplay();
    // The revival comes at the end of the screen's close animation.
    EXPECT_TRUE(FramesUntil([&] { return c->status == 1; }));
    // Back on its feet: animation-driven and turned as it stood before the fall.
    Frame();
    EXPECT_GT(std::abs(glm::dot(player->transform()->localRotation(), standing)), 0.9999f);
    EXPECT_TRUE(player->rigidbody->isKinematic());
    const size_t questions = LevelData::GetLevel(0)->Questions.size();
    for (size_t q = 1; q < questions; ++q)
        Answer(*c, true);
    ASSERT_TRUE(FramesUntil([] { return GameScreens::IsOpen("UIGameWin"); })) << "no win after the revival";

    std::vector<std::string> expected { "OnResLoadOver", "GameStart", "BeginAnswer", "RunSelectOver", "PlayerDeath",
        "GameReborn", "GoNextStep" };
    for (size_t q = 1; q < questions; ++q)
        for (const char* cmd : { "BeginAnswer", "RunSelectOver", "GoNextStep" })
            expected.emplace_back(cmd);
    EXPECT_EQ(Spine(), expected);
    EXPECT_EQ(GameDefine::level, 1);
}

TEST_F(LevelFlowTest, GivingUpLeavesTheSaveAndReplaysTheSameLevel)
{
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    const int cId = c->GetInstanceID(); // the next controller may be made at this one's address
    Answer(*c, false);
    ASSERT_TRUE(FramesUntil([] { return GameScreens::IsOpen("UIGameFail"); }));
    GameScreens::Get<UIGameFail>("UIGameFail")->BtnGiveUp();
    EXPECT_TRUE(FramesUntil([&] {
        GameController* next = Controller();
        return next && next->GetInstanceID() != cId;
    }));
    GameController* retry = Controller();
    ASSERT_TRUE(retry);
    EXPECT_FALSE(retry->isFirstEnter);
    EXPECT_EQ(GameDefine::level, 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Level), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameKeys::Money), 0);
    const auto spine = Spine();
    const auto over = std::find(spine.begin(), spine.end(), "GameOver");
    ASSERT_NE(over, spine.end());
    EXPECT_EQ(*(over + 1), "RecycleRole");
}

TEST_F(LevelFlowTest, AQuestionMissingFromTheTableIsLeftOutWithOneLine)
{
    ASSERT_TRUE(FramesUntil([&] { return Controller() != nullptr; }));
    // The level table as a designer mistyped it, then the level again.
    auto* levels = const_cast<LevelDataNode*>(LevelData::GetLevel(0));
    levels->Questions.insert(levels->Questions.begin() + 1, "q_missing");
    Engine::LogCapture log;
    runtime->scenes().LoadScene("LoadingScene");
    // Ids, not addresses: a new controller can be made where the old one was.
    GameController* before = Controller();
    const int beforeId = before ? before->GetInstanceID() : 0;
    ASSERT_TRUE(FramesUntil([&] {
        GameController* c = Controller();
        return c && c->GetInstanceID() != beforeId && !c->mapManager->chunks.empty();
    }));
    EXPECT_EQ(log.Count("q_missing"), 1u);
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mapManager->chunks.size(), levels->Questions.size() - 1 + 2);
    for (size_t q = 0; q + 1 < levels->Questions.size(); ++q)
        Answer(*c, true);
    EXPECT_TRUE(FramesUntil([] { return GameScreens::IsOpen("UIGameWin"); }));
}

TEST_F(LevelFlowTest, APieceWithoutBoardsLeavesItsQuestionsOutAndTheLevelStillEnds)
{
    ASSERT_TRUE(FramesUntil([&] { return Controller() != nullptr; }));
    const QuestionDataNode* first = QuestionData::GetQuestion(LevelData::GetLevel(0)->Questions.front());
    ASSERT_TRUE(first);
    const std::string piece = GameResTools::GetPartAsset(ChunkType::Mid, static_cast<int32_t>(first->Options.size()));
    runtime->resources().RegisterPrefab(piece, [](Engine::GameObject& root) { root.AddComponent<MapChunk>(); });
    size_t broken = 0;
    for (const std::string& id : LevelData::GetLevel(0)->Questions)
        if (GameResTools::GetPartAsset(
                ChunkType::Mid, static_cast<int32_t>(QuestionData::GetQuestion(id)->Options.size()))
            == piece)
            ++broken;
    Engine::LogCapture log;
    // Ids, not addresses: a new controller can be made where the old one was.
    GameController* before = Controller();
    const int beforeId = before ? before->GetInstanceID() : 0;
    runtime->scenes().LoadScene("LoadingScene");
    ASSERT_TRUE(FramesUntil([&] {
        GameController* c = Controller();
        return c && c->GetInstanceID() != beforeId && !c->mapManager->chunks.empty();
    }));
    EXPECT_EQ(log.Count("has no answer boards"), broken);
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    const size_t playable = c->mapManager->chunks.size() - 2;
    EXPECT_EQ(playable, LevelData::GetLevel(0)->Questions.size() - broken);
    for (size_t q = 0; q < playable; ++q)
        Answer(*c, true);
    EXPECT_TRUE(FramesUntil([] { return GameScreens::IsOpen("UIGameWin"); }));
    EXPECT_EQ(GameDefine::level, 1);
}

TEST_F(LevelFlowTest, AMissingClipIsOneLineAndItsQuestionStillOpens)
{
    // The packaged resources without the first question's clip.
    TestSupport::TempDir root;
    std::filesystem::copy(TestSupport::ResourceRoot(), root.path(), std::filesystem::copy_options::recursive);
    Boot(root.path());
    TernFramework::Core::RegisterFrameworkKits();
    Content::RegisterGameContent(true);
    runtime->scenes().LoadSceneNow("Launcher");
    ASSERT_TRUE(FramesUntil([&] { return Controller() && !Controller()->mapManager->chunks.empty(); }));
    Engine::LogCapture log;
    const std::string id = LevelData::GetLevel(0)->Questions.front();
    const std::string clip = "Level/Video/" + QuestionData::GetQuestion(id)->Video;
    for (const char* ext : { ".webm", ".mp4" })
        std::filesystem::remove(root.path() + "/" + clip + ext);
    // Ids, not addresses: a new controller can be made where the old one was.
    GameController* before = Controller();
    const int beforeId = before ? before->GetInstanceID() : 0;
    runtime->scenes().LoadScene("LoadingScene");
    ASSERT_TRUE(FramesUntil([&] {
        GameController* c = Controller();
        return c && c->GetInstanceID() != beforeId && !c->mapManager->chunks.empty();
    }));
    // One line for each question of the level that shows this clip.
    size_t users = 0;
    for (const std::string& q : LevelData::GetLevel(0)->Questions)
        users += QuestionData::GetQuestion(q)->Video == QuestionData::GetQuestion(id)->Video ? 1 : 0;
    EXPECT_EQ(log.Count("Res Load Error: " + clip + " "), users);
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->resLoader->GetVideo(id), nullptr);
    Answer(*c, true); // the answers open after the stand-in clip time
}

TEST_F(LevelFlowTest, TooFewCoinsForTheRemoveAnswerShowTheToastOnScreen)
{
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    ASSERT_TRUE(FramesUntil([&] { return c->canTouch; }));
    Engine::LogCapture log;
    GameDefine::money = 0;
    c->ui_GamePlay->OnRemoveError();
    const auto shown = [] {
        const UITostaManager* toasts = UITostaManager::instance.Get();
        const Engine::Canvas* canvas = toasts ? toasts->canvas.Get() : nullptr;
        if (!canvas)
            return std::string();
        for (UIToast* toast : canvas->gameObject()->GetComponentsInChildren<UIToast>())
            if (toast->text)
                return toast->text->text;
        return std::string();
    };
    EXPECT_TRUE(FramesUntil([&] { return !shown().empty(); }, 30));
    EXPECT_EQ(shown(), "Not enough coins!");
    EXPECT_EQ(log.Count("does not exist"), 0u);
}

// The start tap's advert (due from the third level on) over the rivals' arrival: while it
// is up, game time and the rivals stand still and no clip starts; when it closes the level
// goes on from there and the first clip plays whole before the answers open.
TEST_F(LevelFlowTest, AFullScreenAdvertHoldsTheGameWhereItStood)
{
    ScriptAds();
    ads.stayUp = true;
    WaitReady();
    GameController* c = Controller();
    ASSERT_TRUE(c);
    GameDefine::level_progress = 2;
    const Engine::Vector2 centre { Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f };
    Frame(&centre);
    ASSERT_EQ(c->status, 1);
    ASSERT_TRUE(ads.IsUp());
    const float gameTime = Engine::Time::time();
    const size_t waiting = c->roleManager->OtherRoles.size();
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_FLOAT_EQ(Engine::Time::time(), gameTime);
    EXPECT_EQ(c->roleManager->OtherRoles.size(), waiting);
    EXPECT_FALSE(c->ui_GamePlay->uI_VideoPlayer->shown);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "MapMoveStep"), 0);

    ads.Finish();
    UI_VideoPlayer* clip = c->ui_GamePlay->uI_VideoPlayer.Get();
    ASSERT_TRUE(FramesUntil([&] { return clip->shown; }));
    const float shownAt = Engine::Time::unscaledTime();
    ASSERT_TRUE(FramesUntil([&] { return c->canTouch; }));
    EXPECT_GE(Engine::Time::unscaledTime() - shownAt, clip->ClipLength());
}

// An advert over a clip under way: the clip's time stands still under it, and the clip
// starts again from its beginning when the advert has closed.
TEST_F(LevelFlowTest, AClipUnderAFullScreenAdvertStandsStillAndStartsAgain)
{
    ScriptAds();
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    UI_VideoPlayer* clip = c->ui_GamePlay->uI_VideoPlayer.Get();
    ASSERT_TRUE(FramesUntil([&] { return clip->shown; }));
    for (int i = 0; i < 60; ++i)
        Frame();
    ads.stayUp = true;
    ads.rewardGranted = false; // closed early: no replay bought
    c->ui_GamePlay->OnReplay();
    ASSERT_TRUE(ads.IsUp());
    const float countdown = clip->timer->tick;
    const double played = clip->videoPlayer->time();
    EXPECT_GT(countdown, 0.5f);
    std::vector<Engine::Vector3> rivals;
    for (const auto& role : c->roleManager->allRoles)
        rivals.push_back(role->transform()->position());
    for (int i = 0; i < 240; ++i)
        Frame();
    EXPECT_FLOAT_EQ(clip->timer->tick, countdown);
    EXPECT_DOUBLE_EQ(clip->videoPlayer->time(), played);
    for (size_t i = 0; i < rivals.size(); ++i)
        EXPECT_EQ(c->roleManager->allRoles[i]->transform()->position(), rivals[i]);
    EXPECT_FALSE(c->canTouch);

    ads.Finish();
    Frame();
    EXPECT_LT(clip->timer->tick, 0.1f);
    EXPECT_LT(clip->videoPlayer->time(), 0.1);
    EXPECT_FALSE(c->canTouch);
}

// A wrong board opens as a trapdoor over the water: everyone who chose it drops through its
// opening, below the deck, and makes a splash on the water where they went in.
TEST_F(LevelFlowTest, AWrongBoardDropsItsCharactersThroughItsOpeningIntoTheWater)
{
    GameController* c = StartLevel();
    ASSERT_TRUE(c);
    ASSERT_TRUE(FramesUntil([&] { return c->canTouch; }));
    MapChunk* chunk = c->mapManager->GetCurrentChunk();
    Chunk_AnswerBoard* wrong = chunk->AnswerBoards[static_cast<size_t>(chunk->ErrorId.front())].Get();
    Answer(*c, false);
    ASSERT_TRUE(FramesUntil([&] { return std::count(commands.begin(), commands.end(), "RunSelectOver") > 0; }));
    // Who stands on the wrong board, in its own frame (the slab spans the opening).
    const Engine::Transform* slab = wrong->Options.front()->transform();
    const auto onBoard = [&](const Engine::Vector3& world) {
        const Engine::Vector3 local = wrong->transform()->InverseTransformPoint(world);
        return std::abs(local.x) <= slab->localScale().x * 0.5f && std::abs(local.z) <= slab->localScale().z * 0.5f;
    };
    std::vector<RoleController*> fallers;
    for (RoleController* role : { c->roleManager->player.Get() })
        fallers.push_back(role);
    for (const auto& rival : c->roleManager->allRoles)
        if (rival && !rival->isRight && onBoard(rival->transform()->position()))
            fallers.push_back(rival.Get());
    ASSERT_TRUE(onBoard(c->roleManager->player->transform()->position()));
    const float deck = chunk->transform()->position().y;
    // No other piece of the chunk lies in the opening at the deck's height.
    for (Engine::MeshRenderer* piece : chunk->gameObject()->GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (piece->transform()->IsChildOf(wrong->transform()))
            continue;
        Engine::Vector3 low(1e9f), high(-1e9f);
        for (float x : { -0.5f, 0.5f })
            for (float y : { -0.5f, 0.5f })
                for (float z : { -0.5f, 0.5f }) {
                    const Engine::Vector3 p
                        = wrong->transform()->InverseTransformPoint(piece->transform()->TransformPoint({ x, y, z }));
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
        const float inX = slab->localScale().x * 0.5f - 0.2f, inZ = slab->localScale().z * 0.5f - 0.2f;
        const bool over
            = low.x < inX && high.x > -inX && low.z < inZ && high.z > -inZ && high.y > -1.0f && low.y < 0.1f;
        EXPECT_FALSE(over) << piece->gameObject()->name() << " covers the opening";
    }
    const Map_WaterTrigger* water = nullptr;
    for (Engine::GameObject* root : runtime->scenes().GetActiveScene()->GetRootGameObjects())
        if (!water)
            water = root->GetComponentInChildren<Map_WaterTrigger>();
    ASSERT_TRUE(water);
    const float surface = water->SurfaceHeight(0);
    // Splashes seen while the fall goes on, where they were made.
    std::vector<Engine::Vector3> splashes;
    for (int i = 0; i < 150; ++i) {
        Frame();
        for (Engine::GameObject* root : runtime->scenes().GetActiveScene()->GetRootGameObjects())
            for (BurstEffect* burst : root->GetComponentsInChildren<BurstEffect>())
                if (burst->gameObject()->name() == "Splash" && burst->aliveCount() > 0) {
                    const Engine::Vector3 at = burst->transform()->position();
                    if (std::none_of(splashes.begin(), splashes.end(),
                            [&](const Engine::Vector3& s) { return glm::distance(s, at) < 0.01f; }))
                        splashes.push_back(at);
                }
    }
    for (RoleController* role : fallers) {
        const Engine::Vector3 at = role->transform()->position();
        EXPECT_LT(at.y, deck - 1.0f) << role->gameObject()->name() << " is not below the deck";
        EXPECT_TRUE(onBoard(at)) << role->gameObject()->name() << " left the opening";
        const bool splashed = std::any_of(splashes.begin(), splashes.end(), [&](const Engine::Vector3& s) {
            return std::abs(s.x - at.x) < 0.5f && std::abs(s.z - at.z) < 0.5f && std::abs(s.y - surface) < 0.3f;
        });
        EXPECT_TRUE(splashed) << "no splash where " << role->gameObject()->name() << " went in";
    }
}
