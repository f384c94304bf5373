// The level's content played headless: the level's round controller, with the sandbox's
// driver in the player's and the screens' place, drives a whole level through the map, the
// crowd, the rivals and the ending; and the chunk pieces hold what the rounds need (stand
// points, selectable boards on their layer).
#include "content/level/LevelArt.h"
#include "content/level/LevelContent.h"
#include "content/level/LevelSandbox.h"

#include "framework/core/FrameworkMain.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/GameStatics.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/map/MapResPaths.h"
#include "game/roles/GameEnding.h"
#include "game/roles/GameEnding_Step.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/ui/WorldLabel.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using namespace Engine;

class LevelSandboxTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        TernFramework::Core::ResetFrameworkStatics();
        ResetGameStatics();
        EngineTest::SetUp();
        TernFramework::Core::RegisterFrameworkKits();
        {
            BuildScope scope;
            GameObject::Create("FrameworkMain")->AddComponent<TernFramework::Core::FrameworkMain>();
        }
        Content::RegisterLevelSandbox();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        TernFramework::Core::ResetFrameworkStatics();
        ResetGameStatics();
    }

    // Loads the sandbox and plays it until it is won or `seconds` of game time have passed.
    Content::LevelSandboxDriver* Play(int level, std::vector<int32_t> wrongRounds, double seconds = 120)
    {
        runtime->scenes().LoadScene("LevelSandbox");
        Step();
        GameObject* holder = GameObject::Find("LevelSandbox");
        auto* driver = holder ? holder->GetComponent<Content::LevelSandboxDriver>() : nullptr;
        if (!driver)
            return nullptr;
        driver->level = level;
        driver->wrongRounds = std::move(wrongRounds);
        for (double t = 0; t < seconds && !driver->won; t += kFrame)
            Step();
        return driver;
    }

    static std::vector<std::string> Only(const std::vector<std::string>& all, std::initializer_list<const char*> keep)
    {
        std::vector<std::string> out;
        for (const auto& c : all)
            for (const char* k : keep)
                if (c == k)
                    out.push_back(c);
        return out;
    }
};

TEST_F(LevelSandboxTest, PlaysALevelFromTheStartChunkToTheWin)
{
    Random::InitState(7);
    auto* driver = Play(4, {});
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->won);
    MapManager* map = driver->world.map.Get();
    const auto questions = static_cast<int>(map->chunks.size()) - 2;
    ASSERT_GE(questions, 1);
    EXPECT_TRUE(map->isEnd());
    EXPECT_EQ(driver->deaths, 0);

    // Each question: the slide ends, everyone reaches a board, the door opens.
    std::vector<std::string> expected;
    for (int q = 0; q < questions; ++q)
        expected.insert(expected.end(), { "MapMoveStep", "RunSelectOver", "GoNextStep" });
    expected.emplace_back("MapMoveStep"); // the end chunk's slide, ignored by the rounds
    EXPECT_EQ(Only(driver->commands, { "MapMoveStep", "RunSelectOver", "GoNextStep" }), expected);
    // The last arrival of the level is the player's at the lift.
    EXPECT_EQ(driver->commands.back(), "RunBridgeOver");

    // Only the player reaches the end; the staircase has one step per place gained.
    RoleManager* roles = driver->world.roles.Get();
    ASSERT_EQ(roles->roles.size(), 1u);
    EXPECT_EQ(roles->roles[0], roles->player);
    GameEnding* ending = driver->world.ending.Get();
    const int gained = std::max(GameHelper::GetRank(3) - GameHelper::GetRank(4), 0);
    EXPECT_EQ(ending->Count, gained);
    EXPECT_EQ(static_cast<int>(ending->steps.size()), gained);
    EXPECT_EQ(ending->index, gained);
    // The award lands on the last climbed step: its big rank grows to full size.
    ASSERT_FALSE(ending->steps.empty());
    EXPECT_NEAR(ending->steps.back()->rankBig->transform()->localScale().x, 2.6f, 1e-4f);
    EXPECT_NEAR(ending->steps.front()->rankBig->transform()->localScale().x, 1.8f, 1e-4f);
}

TEST_F(LevelSandboxTest, AWrongAnswerDiesAndTheRevivedPlayerStillWins)
{
    Random::InitState(3);
    auto* driver = Play(4, { 2 });
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->deaths, 1);
    EXPECT_TRUE(driver->won);
    // The revival opens the door without a second arrival count.
    const auto selects = Only(driver->commands, { "RunSelectOver" }).size();
    EXPECT_EQ(selects, driver->world.map->chunks.size() - 2);
}

TEST_F(LevelSandboxTest, ChunkPiecesHoldEightStandPointsAndSelectableBoards)
{
    struct Piece {
        std::string_view path;
        size_t boards;
    };
    const Piece pieces[] = { { MapResPaths::ChunkStart, 0 }, { MapResPaths::ChunkPartA, 2 },
        { MapResPaths::ChunkPartB, 3 }, { MapResPaths::ChunkEnd, 0 } };
    for (uint32_t seed : { 1u, 2u, 3u, 99u }) {
        Random::InitState(seed);
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(std::string(piece.path) + " seed " + std::to_string(seed));
            auto prefab = Resources::Load<Prefab>(piece.path);
            ASSERT_TRUE(prefab);
            GameObject* go = nullptr;
            {
                BuildScope scope;
                go = Instantiate(prefab);
            }
            auto* chunk = go->GetComponent<MapChunk>();
            ASSERT_NE(chunk, nullptr);
            ASSERT_TRUE(chunk->WaitArea);
            chunk->WaitArea->EnsurePositions();
            EXPECT_GE(chunk->WaitArea->PersonPos.size(), 8u);
            ASSERT_EQ(chunk->AnswerBoards.size(), piece.boards);
            for (auto& board : chunk->AnswerBoards) {
                board->EnsurePositions();
                EXPECT_GE(board->PersonPos.size(), 8u);
                ASSERT_FALSE(board->Options.empty());
                for (auto& option : board->Options) {
                    EXPECT_EQ(option->gameObject()->layer(), Content::LevelArt::BoardLayer);
                    EXPECT_NE(option->GetComponent<Collider>(), nullptr);
                    EXPECT_TRUE(option->CompareTag("Untagged")); // closed until the answers open
                }
                EXPECT_TRUE(board->errorAni);
            }
            if (piece.boards > 0) {
                EXPECT_TRUE(chunk->doorAnimation);
            }
            if (chunk->type == ChunkType::Start) {
                EXPECT_NE(go->transform()->Find("StartPos"), nullptr);
            }
            DestroyImmediate(go);
        }
    }
}

} // namespace
