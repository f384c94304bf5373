// The round controller on a small hand-built scene: which touches select a board, the
// clip only on question chunks, and the no-network notice.
#include "FlowFixture.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "game/flow/GameController.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/MapChunk.h"
#include "game/screens/Screens.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider.h"
#include "services/review/AppReview.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace TernFramework::Core;

namespace {

// Builds a small scene by hand, with no level loaded: a FrameworkMain, a camera tagged MainCamera
// and a GameController. The tests drive the controller by passing projected world points to
// BoardAtScreenPoint, by posting Msg_GameCmd commands through NotifacitionManager, or by creating
// further controllers under chosen game statics. Panels a test needs are made by the test and
// assigned to the controller's fields before the command that uses them. Posted commands are
// checked straight after the Post, with no frame between, whereas new colliders and new
// controllers get a Step first.
class RoundControllerTest : public FlowFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: it resets the statics, starts the engine and registers the
        // kits before any object is created here.
        FlowFixture::SetUp();
        {
            Engine::BuildScope scope;
            Engine::GameObject::Create("Framework")->AddComponent<FrameworkMain>();
        }
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Engine::Camera>();
        // Boards are placed on the plane z = 0, ten units from the camera.
        cam->transform()->SetPosition({ 0, 0, -10 });
        controller = Engine::GameObject::Create("GameController")->AddComponent<GameController>();
        Step();
    }
    // A board straight ahead of the camera at x, its surface on `layer` with `tag`.
    Chunk_AnswerBoard* Board(float x, int layer, const char* tag)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Board");
        go->transform()->SetPosition({ x, 0, 0 });
        auto* board = go->AddComponent<Chunk_AnswerBoard>();
        // The collider sits on a child of the board, so a hit on the surface has to lead back to
        // the Chunk_AnswerBoard on its parent.
        Engine::GameObject* surface = Engine::GameObject::Create("Surface", go->transform());
        // Two units wide: a board at x = 4 covers 3 to 5, so it overlaps neither the one at 0 nor
        // the empty point at 9.
        surface->AddComponent<Engine::BoxCollider>()->size = { 2, 2, 0.2f };
        surface->SetLayer(layer);
        surface->SetTag(tag);
        Step(); // colliders join the physics world
        return board;
    }
    // Projects the centre of a board made at the same x, so one number names both the board and
    // the touch on it.
    [[nodiscard]] Engine::Vector2 ScreenPoint(float x) const
    {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint({ x, 0, 0 });
        return { s.x, s.y };
    }
    GameController* controller = nullptr;
};

} // namespace

TEST_F(RoundControllerTest, OnlyATaggedSurfaceOnTheBoardLayerIsSelected)
{
    Chunk_AnswerBoard* open = Board(0, 13, "OptionSelect");
    Board(4, 13, "Untagged"); // a closed board
    Board(-4, 0, "OptionSelect"); // the right tag on another layer
    EXPECT_EQ(controller->BoardAtScreenPoint(ScreenPoint(0)), open);
    EXPECT_EQ(controller->BoardAtScreenPoint(ScreenPoint(4)), nullptr);
    EXPECT_EQ(controller->BoardAtScreenPoint(ScreenPoint(-4)), nullptr);
    EXPECT_EQ(controller->BoardAtScreenPoint(ScreenPoint(9)), nullptr); // nothing there
}

TEST_F(RoundControllerTest, TheClipShowsOnlyForAQuestionChunk)
{
    Engine::GameObject* hud = Engine::GameObject::Create("UI_GamePlay");
    auto* display = hud->AddComponent<UI_GamePlay>();
    Engine::GameObject* panel = Engine::GameObject::Create("VideoPlayer", hud->transform());
    auto* player = panel->AddComponent<UI_VideoPlayer>();
    // The controller reaches the clip player through these two links, so both are set before the
    // first command is posted.
    display->uI_VideoPlayer = player;
    controller->ui_GamePlay = display;
    Step();

    // Start and End go first, while nothing has shown the player yet; after a question chunk,
    // shown could be left over from it.
    for (ChunkType type : { ChunkType::Start, ChunkType::End }) {
        auto* chunk = Engine::GameObject::Create("Chunk")->AddComponent<MapChunk>();
        chunk->type = type;
        // The chunk travels as the sender of the notification, which is how the command says which
        // chunk has arrived.
        NotifacitionManager::Post(NotifyType::Msg_GameCmd, NotifySender(chunk), "MapMoveStep");
        EXPECT_FALSE(player->shown) << static_cast<int>(type);
    }
    auto* question = Engine::GameObject::Create("Chunk")->AddComponent<MapChunk>();
    question->type = ChunkType::Mid;
    question->Question = "Which one?";
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, NotifySender(question), "MapMoveStep");
    EXPECT_TRUE(player->shown);
    EXPECT_EQ(player->question, "Which one?");
}

// The tap that starts a level also asks for the notice when there is no network: the level
// starts either way.
TEST_F(RoundControllerTest, TheStartTapWithoutANetworkStartsTheLevelAndShowsTheNotice)
{
    Engine::GameObject* panel = Engine::GameObject::Create("NoIntnect");
    controller->noIntnect = panel->AddComponent<NoIntnect>();
    panel->SetActive(false);
    std::vector<std::string> commands;
    // Keeps the commands in the order they are posted, so front() tells which one the tap sent
    // first.
    NotifacitionManager::AddObserver(NotifyType::Msg_GameCmd,
        EventListenerDelegate::FromCallable(
            &commands, [&commands](NotifyEvent* evt) { commands.push_back(evt->Cmd); }));
    // Online has to run first: the panel is still closed then, whereas the offline round leaves it
    // open.
    for (const bool online : { true, false }) {
        SCOPED_TRACE(online ? "online" : "offline");
        commands.clear();
        runtime->app().reachability = online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                             : Engine::NetworkReachability::NotReachable;
        // Each round needs a new overlay, because the tap deactivates the one it lands on.
        auto* overlay = Engine::GameObject::Create("UI_GameStartInfo")->AddComponent<UI_GameStartInfo>();
        Engine::PointerEventData tap;
        overlay->OnPointerDown(tap);
        EXPECT_FALSE(overlay->gameObject()->activeSelf());
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), "GameStart");
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "ShowWuWang"), online ? 0 : 1);
        EXPECT_EQ(panel->activeSelf(), !online);
    }
}

TEST_F(RoundControllerTest, NoNetworkShowsTheNoticeUntilTheNetworkIsBack)
{
    Engine::GameObject* panel = Engine::GameObject::Create("NoIntnect");
    auto* notice = panel->AddComponent<NoIntnect>();
    panel->SetActive(false);
    controller->noIntnect = notice;

    runtime->app().reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "ShowWuWang");
    EXPECT_FALSE(panel->activeSelf());

    runtime->app().reachability = Engine::NetworkReachability::NotReachable;
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, "ShowWuWang");
    EXPECT_TRUE(panel->activeSelf());
    // TryAgain reports whether there is a network at the moment of the call, and the panel stays
    // open on false.
    EXPECT_FALSE(notice->TryAgain());
    EXPECT_TRUE(panel->activeSelf());

    // Mobile data counts as being back just as the local network does.
    runtime->app().reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(notice->TryAgain());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RoundControllerTest, TheReviewIsAskedOnlyOnTheFirstAttemptAtTheThirdLevel)
{
    Engine::GameObject::Create("AppReview")->AddComponent<Tern::Sdk::Helper::AppReview>();
    auto& review = *Tern::Sdk::Helper::AppReview::I;
    // Counting starts here, after the fixture's own controller has already had its frame.
    review.requests = 0;
    // Levels count from zero, so level 2 is the third. Only {2, 1} adds a request; {2, 2} is the
    // same level with a higher level_progress and adds none.
    const std::pair<int, int> visits[] = { { 1, 1 }, { 2, 1 }, { 2, 2 }, { 3, 2 } }; // {level, level_progress}
    // Running totals, not requests per visit: the 1 reached at the second visit must stay 1
    // through the last two.
    const int expected[] = { 0, 1, 1, 1 };
    for (size_t i = 0; i < std::size(visits); ++i) {
        GameDefine::level = visits[i].first;
        GameDefine::level_progress = visits[i].second;
        Engine::GameObject::Create("Level")->AddComponent<GameController>();
        Step();
        EXPECT_EQ(review.requests, expected[i]) << "visit " << i;
    }
}
