// Fixture for the world parts (map, crowd, rivals, ending): a fresh runtime with the bus,
// the pool and resource kits under a framework root, the data groups "Default" and
// "GlobalData", a question table set by the test, small chunk pieces registered by path,
// a recorder for Msg_GameCmd and a stand-in round controller.
#pragma once

#include "framework/core/FrameworkMain.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/data/DataManager.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/resources/PoolManager.h"
#include "framework/resources/ResourcesKitRegistration.h"
#include "game/data/GameDefine.h"
#include "game/data/GameStatics.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/map/ChunkEvent.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/IGameController.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace WorldTests {
using namespace TernFramework::Core;

// Every Msg_GameCmd command, with the game time it was posted at and its sender.
class CmdLog {
public:
    struct Entry {
        std::string cmd;
        float time;
        // A plain pointer that keeps nothing alive; compare it only while the sender still exists.
        Engine::Object* sender;
    };
    // Subscribes on construction, so only commands posted during the log's lifetime are recorded.
    // A log made inside a loop therefore starts its counts at zero.
    CmdLog()
    {
        NotifacitionManager::AddObserver(
            NotifyType::Msg_GameCmd, EventListenerDelegate::FromCallable(this, [this](NotifyEvent* e) {
                entries.push_back({ e->Cmd, Engine::Time::time(), e->Sender.As<Engine::Object>() });
            }));
    }
    ~CmdLog()
    {
        // The callable passed here is a new, empty one, so the removal relies on `this` as the key
        // that matches the subscription made in the constructor.
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_GameCmd, EventListenerDelegate::FromCallable(this, [](NotifyEvent*) {}));
    }
    // A copy would not be subscribed itself, as the callback holds the original's `this`, and its
    // destructor would try to remove a key that was never added.
    CmdLog(const CmdLog&) = delete;
    CmdLog& operator=(const CmdLog&) = delete;
    [[nodiscard]] size_t Count(const std::string& cmd) const
    {
        size_t n = 0;
        for (const auto& e : entries)
            n += e.cmd == cmd ? 1 : 0;
        return n;
    }
    std::vector<Entry> entries;
};

// The round controller as far as the world parts need one.
class FakeController final : public Engine::Behaviour, public IGameController {
public:
    // Set by the test; the getters below pass on whatever these references hold.
    Engine::Ref<MapManager> map;
    Engine::Ref<RoleManager> roles;
    Engine::Ref<CameraController> camera;
    Engine::Ref<GameEnding> ending;
    bool canTouch = true;
    // A count and not a flag, so a win reported twice can be told from one reported once.
    int wins = 0;

    Engine::Behaviour* ControllerBehaviour() override { return this; }
    MapManager* GetMapManager() override { return map.Get(); }
    RoleManager* GetRoleManager() override { return roles.Get(); }
    CameraController* GetCameraController() override { return camera.Get(); }
    GameEnding* GetGameEnding() override { return ending.Get(); }
    CurvedWorldController* GetCurvedWorld() override { return nullptr; }
    [[nodiscard]] bool GetCanTouch() const override { return canTouch; }
    void GameWin() override { ++wins; }
};

// `answer` is the zero-based index of the right board: { "q1", 3, 1 } offers a, b and c, and board
// 1 is right.
struct QuestionSpec {
    std::string id;
    int options;
    int answer;
};

// Call RegisterPieces and SetQuestions before LayOut, which loads the pieces by path and then has
// the map look up its questions. TearDown undoes the static state that SetUp and the tests leave
// behind.
class WorldTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        // The framework's statics are cleared before the runtime starts and again in TearDown, so
        // that nothing held in them passes from one test to the next.
        ResetFrameworkStatics();
        EngineTest::SetUp();
        NotifacitionManager::getInstance();
        RegisterPoolKit();
        RegisterResourceKit();
        DataManager* data = nullptr;
        {
            Engine::BuildScope scope;
            Engine::GameObject::Create("Framework")->AddComponent<FrameworkMain>();
            data = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            poolParent = Engine::GameObject::Create("LevelPool");
        }
        DataManager::instance = data;
        // Created only if the "Default" group is not there yet, so an existing one is not built a
        // second time.
        if (!data->GetGroup("Default"))
            data->Create();
        data->CreateGroup(GlobalDataGroup::Name, false);
        // Nothing in this method adds a PoolManager by hand, so the instance is read only after
        // the framework root has been built and the scope has closed.
        pools = PoolManager::instance.Get();
        pools->SetParent(poolParent->transform(), true);
    }
    void TearDown() override
    {
        // The runtime goes down first, while the kit hooks and statics are still in place;
        // clearing them earlier would pull them away from objects still being destroyed.
        EngineTest::TearDown();
        PoolKit::init = nullptr;
        PoolKit::update = nullptr;
        ResourceKit::init = nullptr;
        ResourceKit::update = nullptr;
        ResetFrameworkStatics();
        ResetGameStatics();
    }

    static Engine::GameObject* Create(const std::string& name, Engine::Transform* parent = nullptr)
    {
        // The scope covers only the creation. Components that a caller adds to the returned object
        // come after it has closed.
        Engine::BuildScope scope;
        return parent ? Engine::GameObject::Create(name, parent) : Engine::GameObject::Create(name);
    }

    // The question table: ids with their number of options and right answer.
    static void SetQuestions(const std::vector<QuestionSpec>& specs)
    {
        // The nodes, texts and option lines are parallel lists: entry i of each belongs to
        // specs[i], so all three must be filled in the same pass.
        std::vector<QuestionDataNode> list;
        std::vector<std::string> texts, options;
        for (const auto& s : specs) {
            QuestionDataNode n;
            n.Id = s.id;
            n.Video = "Clip";
            n.AnswerId = s.answer;
            list.push_back(n);
            texts.push_back("Question " + s.id);
            std::string line;
            // For three options the line grows from "a" to "a,b" to "a,b,c"; for none it stays
            // empty. The letters run out after 26 options.
            for (int i = 0; i < s.options; ++i)
                line += (i ? "," : "") + std::string(1, static_cast<char>('a' + i));
            options.push_back(line);
        }
        auto table = QuestionData::GetInstance();
        table->Init(list);
        table->ParseQuestion(texts);
        table->ParseOptions(options);
    }

    // Fills the board-less or board-carrying chunk `root`: stand areas with `points` fixed
    // positions each, and `boards` answer boards with a drop animation of `dropTime`.
    static MapChunk* BuildChunk(Engine::GameObject& root, ChunkType type, float distance, int boards,
        float dropTime = 0.5f, float doorTime = 0.3f, int points = 9)
    {
        auto* chunk = root.AddComponent<MapChunk>();
        chunk->type = type;
        chunk->Distance = distance;
        // Only question pieces get the play event; the start and the end piece share the begin
        // event.
        if (type == ChunkType::Mid)
            root.AddComponent<ChunkEvent_Play>();
        else
            root.AddComponent<ChunkEvent_Begin>();
        auto area = [&](const std::string& name, float z) {
            auto* go = Engine::GameObject::Create(name, root.transform());
            go->transform()->SetLocalPosition({ 0, 0, z });
            auto* a = go->AddComponent<Chunk_StandArea>();
            // The points form rows of three, one unit apart: point 4 lies at (1, 0, 1) and point 8
            // at (2, 0, 2). The integer division picks the row.
            for (int i = 0; i < points; ++i)
                a->PersonPos.emplace_back(static_cast<float>(i % 3), 0, static_cast<float>(i / 3));
            return a;
        };
        chunk->WaitArea = area("WaitArea", 0);
        chunk->EnterFilter = area("EnterFilter", -4);
        chunk->SelectFilter = area("SelectFilter", 3);
        Engine::GameObject* start = Engine::GameObject::Create("StartPos", root.transform());
        start->transform()->SetLocalPosition({ 0, 0, -2 });
        for (int i = 0; i < boards; ++i) {
            auto* go = Engine::GameObject::Create("Board_" + std::to_string(i), root.transform());
            // Boards stand side by side, 5 units apart: three of them lie at x = 0, 5 and 10.
            go->transform()->SetLocalPosition({ static_cast<float>(i) * 5.0f, 0, 8 });
            auto* board = go->AddComponent<Chunk_AnswerBoard>();
            // The same rows of three as in the areas but at half the spacing, so point 8 lies at
            // (1, 0, 1).
            for (int p = 0; p < points; ++p)
                board->PersonPos.emplace_back(static_cast<float>(p % 3) * 0.5f, 0, static_cast<float>(p / 3) * 0.5f);
            // The slab is the board's only option, and its tag is what the tests read to see
            // whether the board can be touched.
            auto* slab = Engine::GameObject::Create("Slab", go->transform());
            board->Options.emplace_back(slab->AddComponent<Engine::MeshRenderer>());
            auto* info = Engine::GameObject::Create("Info", go->transform());
            // The plain transform is replaced before the label is added, so the label finds a
            // RectTransform on its object from the start.
            info->ReplaceTransform<Engine::RectTransform>();
            board->info = info->AddComponent<Engine::Label>();
            auto* drop = go->AddComponent<Tern::Lerp::TernLerpAnimation>();
            // With autoPlay off, the drop waits until the board is told to close, and tests can
            // time it from that moment.
            drop->autoPlay = false;
            drop->time = dropTime;
            board->errorAni = drop;
            chunk->AnswerBoards.emplace_back(board);
        }
        // A piece without boards gets no door either, so its doorAnimation keeps its default
        // value.
        if (boards > 0) {
            auto* door = Engine::GameObject::Create("Door", root.transform());
            auto* anim = door->AddComponent<Tern::Lerp::TernLerpAnimation>();
            anim->autoPlay = false;
            anim->time = doorTime;
            chunk->doorAnimation = anim;
        }
        return chunk;
    }

    // The four piece paths with the given distances; question pieces get 2 or 3 boards.
    void RegisterPieces(float start = 28.5f, float partA = 26.3f, float partB = 26.3f, float end = 20.0f)
    {
        // The distances are captured by value because the builders run later, when a piece is
        // instantiated, long after this call has returned.
        auto& resources = runtime->resources();
        resources.RegisterPrefab(
            "Level/Scene/Chunk_Start", [start](Engine::GameObject& r) { BuildChunk(r, ChunkType::Start, start, 0); });
        resources.RegisterPrefab(
            "Level/Scene/Chunk_Part_A", [partA](Engine::GameObject& r) { BuildChunk(r, ChunkType::Mid, partA, 2); });
        resources.RegisterPrefab(
            "Level/Scene/Chunk_Part_B", [partB](Engine::GameObject& r) { BuildChunk(r, ChunkType::Mid, partB, 3); });
        resources.RegisterPrefab(
            "Level/Scene/Chunk_End", [end](Engine::GameObject& r) { BuildChunk(r, ChunkType::End, end, 0); });
        resources.RegisterPrefab("Effect/FX_Coin_1", [](Engine::GameObject& r) { r.AddComponent<PoolNode>(); });
    }

    // Pools enough pieces for a level and lays it out under a fresh track parent.
    MapManager* LayOut(const std::vector<std::string>& questions, int partA, int partB)
    {
        // One start and one end piece are enough for a level. partA and partB must cover its
        // questions: those with two options use Part_A and those with three use Part_B. For two
        // questions of the first kind and one of the second, pass 2 and 1.
        pools->LoadRes("Level/Scene/Chunk_Start", 1, true);
        pools->LoadRes("Level/Scene/Chunk_End", 1, true);
        pools->LoadRes("Effect/FX_Coin_1", 3, true);
        if (partA)
            pools->LoadRes("Level/Scene/Chunk_Part_A", partA, true);
        if (partB)
            pools->LoadRes("Level/Scene/Chunk_Part_B", partB, true);
        // Gives the pool a few frames to finish loading before CreateMap takes pieces from it.
        StepFrames(3);
        chunkParent = Create("ChunkParent");
        auto* map = Create("MapManager")->AddComponent<MapManager>();
        map->chunkParent = chunkParent->transform();
        LevelDataNode level;
        level.Questions = questions;
        map->CreateMap(level);
        return map;
    }

    PoolManager* pools = nullptr;
    Engine::GameObject* poolParent = nullptr;
    // Set by LayOut and replaced at each call. The earlier track is not destroyed, so a test that
    // lays out several levels has to remove it itself.
    Engine::GameObject* chunkParent = nullptr;
};

} // namespace WorldTests
