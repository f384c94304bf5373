// The rivals' answers over many seeds, their start timing, and the weighted draw.
#include "tests/game/map/MapFixture.h"

#include "game/roles/ProbabilityRandom.h"
#include "game/roles/RobotAnswer.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace WorldTests {
namespace {

// The draws come from the engine's shared generator, so they need a running engine.
class ProbabilityRandomTest : public TestSupport::EngineTest { };

// Draws 10000 times from each set of weights and compares how often each index comes out with its
// share. In every case the weights add up to 100, the size of the table, so a weight reads
// directly as a percentage: 12 gives about 1200 draws.
TEST_F(ProbabilityRandomTest, DrawsFollowTheWeightsAndAZeroWeightNeverComesOut)
{
    struct Case {
        std::vector<int32_t> weights;
        std::vector<int> expected; // draws per index out of 10000, within 3 %
    };
    const Case cases[] = {
        { { 0, 100 }, { 0, 10000 } },
        { { 100, 0 }, { 10000, 0 } },
        { { 64, 12, 12, 12 }, { 6400, 1200, 1200, 1200 } },
        { { 97, 3 }, { 9700, 300 } },
    };
    // Seeded once for all cases, so their order is part of what makes the counts repeatable.
    Engine::Random::InitState(11);
    for (const Case& c : cases) {
        ProbabilityRandom random(c.weights, 100);
        EXPECT_EQ(random.len, 100);
        std::vector<int> counts(c.weights.size(), 0);
        for (int i = 0; i < 10000; ++i)
            ++counts[static_cast<size_t>(random.Random())];
        // The margin of 300 is 3 % of all draws, not of the expected count.
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(counts[i], c.expected[i], 300) << "index " << i;
    }
    ProbabilityRandom over({ 80, 80 }, 100); // weights beyond the table are cut off
    EXPECT_EQ(over.len, 100);
}

// Builds a short level with a crowd of seven rivals and the player, without pooled models. The
// tests set the current question, restore the crowd and the boards' draws, and then call
// BegainAnswer to let the rivals decide.
class RobotAnswerTest : public WorldTest {
protected:
    // The map holds this many question chunks between a start and an end chunk, six in all.
    // Question q therefore sits at index q, and CurrentId can be set to the question number.
    static constexpr int Questions = 4;

    void SetUp() override
    {
        WorldTest::SetUp();
        Engine::BuildScope scope;
        controller = Create("Controller")->AddComponent<FakeController>();
        chunkParent = Create("ChunkParent");
        map = Create("Map")->AddComponent<MapManager>();
        map->chunkParent = chunkParent->transform();
        for (int i = 0; i < Questions + 2; ++i) {
            auto* root = Create("Chunk" + std::to_string(i), chunkParent->transform());
            const ChunkType type = i == 0 ? ChunkType::Start : i == Questions + 1 ? ChunkType::End : ChunkType::Mid;
            MapChunk* chunk = BuildChunk(*root, type, 26.3f, type == ChunkType::Mid ? 3 : 0);
            // Spreads the right answer over the boards: questions 1 to 4 have it on board 1, 2, 0
            // and 1. The other two boards go into ErrorId, so question 1 lists 0 and 2.
            chunk->AnswerId = i % 3;
            chunk->ErrorId.clear();
            for (int b = 0; b < 3 && type == ChunkType::Mid; ++b)
                if (b != chunk->AnswerId)
                    chunk->ErrorId.push_back(b);
            root->transform()->SetLocalPosition({ 0, 0, 26.3f * static_cast<float>(i) });
            map->chunks.emplace_back(chunk);
        }
        // The crowd's own start would take models from the pool; these tests make their own.
        auto* crowd = Create("Crowd");
        crowd->SetActive(false);
        roles = crowd->AddComponent<RoleManager>();
        // With a single weight filling the table, every draw gives index 0, the entry for no jump,
        // so the runs stay plain.
        roles->jumpIdRandom.emplace(std::vector<int32_t> { 100 }, 100);
        for (int i = 0; i < 8; ++i) {
            auto* role = Create("Role" + std::to_string(i))->AddComponent<RoleController>();
            // The player is the last of the eight; other code here relies on finding it at all[7].
            role->isPlayer = i == 7;
            all[static_cast<size_t>(i)] = role;
        }
        robots = Create("Robots")->AddComponent<RobotAnswer>();
        controller->map = map;
        controller->roles = roles;
        robots->gameController = controller;
    }

    // Restores the full crowd after RemoveTheError has shortened it: eight characters in roles,
    // and the seven rivals in allRoles. Right flags left from an earlier round are cleared, while
    // the player is marked right and so is kept when the wrong ones are removed.
    void ResetCrowd()
    {
        roles->roles.clear();
        roles->allRoles.clear();
        for (auto& r : all) {
            roles->roles.emplace_back(r);
            r->isRight = r->isPlayer;
            if (!r->isPlayer)
                roles->allRoles.emplace_back(r);
        }
        roles->player = all[7];
    }

    // The draws of a level never reset, but these tests replay the same chunks.
    void ResetDraws(int chunk)
    {
        for (auto& board : map->chunks[static_cast<size_t>(chunk)]->AnswerBoards) {
            // The positions must exist before they are copied. Afterwards UsingPos holds the full
            // list again and randomLen counts every entry as not yet drawn.
            board->EnsurePositions();
            board->UsingPos = board->PersonPos;
            board->randomLen = static_cast<int32_t>(board->PersonPos.size());
        }
    }

    // Which board index a rival's chosen stand point lies on.
    int BoardOf(MapChunk* chunk, const Engine::Vector3& dest) const
    {
        for (size_t b = 0; b < chunk->AnswerBoards.size(); ++b)
            for (const auto& p : chunk->AnswerBoards[b]->GetWorldPosArray())
                if (glm::length(p - dest) < 1e-3f)
                    return static_cast<int>(b);
        // No board has this index, so the point cannot be taken for one on the right answer.
        return -1;
    }

    FakeController* controller = nullptr;
    MapManager* map = nullptr;
    RoleManager* roles = nullptr;
    RobotAnswer* robots = nullptr;
    // Keeps hold of all eight characters in a fixed order, whatever happens to the crowd's own
    // lists.
    std::array<RoleController*, 8> all {};
};

TEST_F(RobotAnswerTest, SomeRivalSurvivesEveryQuestionButTheLastAndAllFailTheLast)
{
    GameDefine::level = 3;
    Step(); // the rivals' logic starts
    for (uint32_t seed = 0; seed < 400; ++seed) {
        Engine::Random::InitState(seed);
        // Done once per seed and not per question: the survivors of one question are the crowd for
        // the next.
        ResetCrowd();
        for (int q = 1; q <= Questions; ++q) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " question " + std::to_string(q));
            map->CurrentId = q;
            ResetDraws(q);
            robots->BegainAnswer();
            MapChunk* chunk = map->GetCurrentChunk();
            int right = 0;
            // Only the first len entries belong to this round, one for each rival still in the
            // crowd.
            for (int i = 0; i < robots->len; ++i) {
                const RobotThink& think = robots->robotThinks[static_cast<size_t>(i)];
                ASSERT_TRUE(think.role);
                EXPECT_FALSE(think.role->isPlayer);
                const int board = BoardOf(chunk, think.dest);
                // The rival's mark and its destination must agree: it is marked right exactly when
                // its stand point lies on the answer board.
                EXPECT_EQ(board == chunk->AnswerId, think.role->isRight) << "board " << board;
                right += think.role->isRight ? 1 : 0;
            }
            EXPECT_EQ(robots->len, static_cast<int>(roles->roles.size()) - 1);
            // From question 3 on a free decision is never right, so exactly the last
            // undecided rival survives; on the level's last question nobody does.
            if (q == Questions)
                EXPECT_EQ(right, 0);
            else if (q >= 3)
                EXPECT_EQ(right, 1);
            else
                EXPECT_GE(right, 1);
            // Removes everyone not marked right. The player stays, so the crowd is the right
            // rivals plus one, and after the last question the player is alone.
            roles->RemoveTheError();
            ASSERT_EQ(static_cast<int>(roles->roles.size()), right + 1);
        }
        EXPECT_EQ(roles->roles.size(), 1u);
        EXPECT_EQ(roles->roles[0].Get(), all[7]);
    }
}

TEST_F(RobotAnswerTest, RivalsStartOnlyAfterThePlayerOnTheFirstLevelAndAllWithinATimeLimit)
{
    for (int level : { 0, 3 }) {
        SCOPED_TRACE(level);
        GameDefine::level = level;
        Engine::Random::InitState(5);
        ResetCrowd();
        map->CurrentId = 1;
        ResetDraws(1);
        // Touch still being open stands for a player who has not chosen yet.
        controller->canTouch = true;
        Step();
        robots->BegainAnswer();
        StepSeconds(6.0);
        int started = 0;
        for (int i = 0; i < robots->len; ++i)
            started += robots->robotThinks[static_cast<size_t>(i)].isExec ? 1 : 0;
        // Only on the first level must the rivals wait for the player. On level 3 they may start
        // earlier, so nothing is expected of the count there.
        if (level == 0) {
            EXPECT_EQ(started, 0);
        }
        controller->canTouch = false;
        // Just past the 1.6 s limit counted from the moment touch closes.
        StepSeconds(1.7);
        EXPECT_FALSE(robots->IsThinking()) << "every rival has started within 1.6 s of the choice";
        // Goes over all seven rivals' entries and not up to len, since the round is over and every
        // entry should be empty.
        for (int i = 0; i < 7; ++i)
            EXPECT_FALSE(robots->robotThinks[static_cast<size_t>(i)].role) << "entries are cleared";
        StepSeconds(6.0); // let the runs end before the next round
    }
}

TEST_F(RobotAnswerTest, ALoneRivalOnASecondQuestionIsAlwaysRight)
{
    GameDefine::level = 3;
    Step();
    // With a chance of 29 % per draw, a hundred right answers in a row would be practically
    // impossible, so passing every seed shows that the last undecided rival is made right by rule.
    for (uint32_t seed = 0; seed < 100; ++seed) {
        Engine::Random::InitState(seed);
        ResetCrowd();
        // One rival left on question 2 (a 29 % draw on its own).
        roles->roles = { all[0], all[7] };
        map->CurrentId = 2;
        ResetDraws(2);
        robots->BegainAnswer();
        ASSERT_EQ(robots->len, 1);
        EXPECT_TRUE(all[0]->isRight);
    }
}

TEST_F(RobotAnswerTest, ArrivalsPostOnceWhenTheLastCharacterArrives)
{
    ResetCrowd();
    roles->roles = { all[0], all[1], all[7] };
    CmdLog log;
    roles->ReadyToRun();
    // The player counts too: two rivals and the player make three arrivals to wait for.
    EXPECT_EQ(roles->RunCount, 3);
    roles->RunSelectOver();
    roles->RunSelectOver();
    EXPECT_EQ(log.Count("RunSelectOver"), 0u);
    roles->RunSelectOver();
    roles->RunSelectOver(); // beyond the count: nothing more
    EXPECT_EQ(log.Count("RunSelectOver"), 1u);
    // Sets the count to three again; without it the bridge arrivals would find the count already
    // used up.
    roles->ReadyToRun();
    for (int i = 0; i < 3; ++i)
        roles->RunBridgeOver();
    EXPECT_EQ(log.Count("RunBridgeOver"), 1u);

    roles->allRoles = { all[0], all[1], all[2], all[3], all[4], all[5], all[6] };
    roles->roles = { all[0], all[1], all[2], all[3], all[7] };
    // The share of characters still in play, the player included on both sides: 5 of 8 is 0.625.
    EXPECT_FLOAT_EQ(roles->GetLeftRole(), 0.625f);
}

TEST_F(RobotAnswerTest, RivalNamesComeFromTheirOwnGroupOfTheList)
{
    roles->nameList = { "n0", "n1", "n2", "n3", "n4", "n5", "Ada Byron", "Cy Dee", "n8", "n9", "n10", "n11", "n12",
        "n13", "n14", "n15" };
    for (uint32_t seed = 0; seed < 30; ++seed) {
        Engine::Random::InitState(seed);
        // The sixteen names form groups of two, so index 3 draws from entries 6 and 7 and index 2
        // from entries 4 and 5. Of a name with several words only the last is used: "Ada Byron"
        // becomes "Byron".
        const std::string three = roles->RandomName(3);
        EXPECT_TRUE(three == "Byron" || three == "Dee") << three;
        const std::string two = roles->RandomName(2);
        EXPECT_TRUE(two == "n4" || two == "n5") << two;
    }
    roles->nameList = { "Solo" }; // shorter than a group per character: still a name
    EXPECT_EQ(roles->RandomName(5), "Solo");
}

} // namespace
} // namespace WorldTests
