// The track: where the chunks go, how long each step is, when the slide reports, how a
// question fills its chunk, how the result plays out, and levels with bad questions.
#include "tests/game/map/MapFixture.h"

#include "platform/ui/Label.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

namespace WorldTests {
namespace {

// The tests register the pieces, set the questions and let LayOut build a track, then drive the
// map or a single chunk directly. A CmdLog catches what they report, while StepSeconds moves time
// to just before and just after the moment a report is due. In `chunks`, index 0 is the start, the
// playable questions follow in order and the end comes last, so chunks[1] holds the first
// question.
class MapTest : public WorldTest { };

TEST_F(MapTest, ChunksSitAtTheSumOfTheDistancesBeforeThem)
{
    RegisterPieces(30, 26, 20, 20);
    SetQuestions({ { "q1", 2, 0 }, { "q2", 2, 1 }, { "q3", 3, 2 } });
    MapManager* map = LayOut({ "q1", "q2", "q3" }, 2, 1);
    ASSERT_EQ(map->chunks.size(), 5u);
    // Running sums of the distances: 0, then 30 for the start, 30 + 26 = 56, 56 + 26 = 82, and 82
    // + 20 = 102 after the three-board piece. The end's own distance adds nothing.
    const float expected[] = { 0, 30, 56, 82, 102 };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(map->chunks[i]->transform()->parent(), chunkParent->transform());
        EXPECT_EQ(map->chunks[i]->transform()->localPosition(), Engine::Vector3(0, 0.25f, expected[i]));
    }
    EXPECT_EQ(map->chunks[0]->type, ChunkType::Start);
    EXPECT_EQ(map->chunks[4]->type, ChunkType::End);
    EXPECT_EQ(map->chunks[3]->AnswerBoards.size(), 3u);
}

TEST_F(MapTest, StepLengthsAndTheSlideReportAfterIt)
{
    struct Case {
        std::vector<std::string> questions;
        std::vector<float> lengths;
    };
    // A step is as long as the distance of the piece being left, except for the one onto the end
    // chunk. That is 18.8 whether a question piece (26.3) or the start (28.5) comes before it.
    const Case cases[] = {
        { { "q1", "q2", "q3" }, { 28.5f, 26.3f, 26.3f, 18.8f } },
        { { "q1" }, { 28.5f, 18.8f } },
        { {}, { 18.8f } },
    };
    RegisterPieces();
    SetQuestions({ { "q1", 2, 0 }, { "q2", 2, 1 }, { "q3", 2, 1 } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questions.size());
        MapManager* map = LayOut(c.questions, static_cast<int>(c.questions.size()), 0);
        ASSERT_EQ(map->chunks.size(), c.questions.size() + 2);
        // A new log for each level, so the count of reports can be compared with the step number.
        CmdLog log;
        for (size_t step = 0; step < c.lengths.size(); ++step) {
            const float z = chunkParent->transform()->localPosition().z;
            const float movedAt = Engine::Time::time();
            map->MoveStep();
            EXPECT_NEAR(z - map->nextPos.z, c.lengths[step], 1e-4f);
            EXPECT_EQ(map->CurrentId, static_cast<int>(step) + 1);
            EXPECT_EQ(DataManager::Find("Default")->GetInt("Round"), map->CurrentId);
            StepSeconds(0.45);
            EXPECT_EQ(log.Count("MapMoveStep"), step) << "the slide reports only once it has ended";
            // Together with the 0.45 s above this makes 0.6 s plus the length divided by
            // BridgeSpeed. The report is due 0.5 s plus that quotient after the move, which leaves
            // 0.1 s to spare.
            StepSeconds(0.15 + c.lengths[step] / MapManager::BridgeSpeed);
            ASSERT_EQ(log.Count("MapMoveStep"), step + 1);
            const auto& report = log.entries.back();
            EXPECT_GE(report.time - movedAt, 0.5f + c.lengths[step] / MapManager::BridgeSpeed - 0.05f);
            EXPECT_EQ(report.sender, map->GetCurrentChunk());
            EXPECT_NEAR(chunkParent->transform()->localPosition().z, map->nextPos.z, 1e-3f);
        }
        EXPECT_TRUE(map->isEnd());
        Engine::LogCapture capture;
        // One call too many: the map must stay on the end chunk, keep CurrentId and only log the
        // call.
        map->MoveStep();
        EXPECT_EQ(map->CurrentId, static_cast<int>(c.lengths.size()));
        EXPECT_TRUE(capture.Contains("MoveStep on the last chunk"));
        // Removes this level's track at once, as the next LayOut puts a new parent into
        // chunkParent.
        Engine::DestroyImmediate(chunkParent);
    }
}

TEST_F(MapTest, AQuestionFillsItsBoardsAndWrongBoardsCloseInOrder)
{
    RegisterPieces();
    SetQuestions({ { "q1", 3, 1 } });
    MapManager* map = LayOut({ "q1" }, 0, 1);
    MapChunk* chunk = map->chunks[1].Get();
    EXPECT_EQ(chunk->QuestionId, "q1");
    EXPECT_EQ(chunk->Question, "Question q1");
    EXPECT_EQ(chunk->ErrorId, (std::vector<int32_t> { 0, 2 }));
    EXPECT_EQ(chunk->GetRightAnswer(), chunk->AnswerBoards[1].Get());
    // The pick is random, so one draw could miss the right board by luck; twenty seeds make that
    // unlikely.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        Engine::Random::InitState(seed);
        EXPECT_NE(chunk->GetRandomErrorAnswer(), chunk->GetRightAnswer());
    }

    auto tag = [&](int board) { return chunk->AnswerBoards[static_cast<size_t>(board)]->Options[0]->tag(); };
    auto text = [&](int board) { return chunk->AnswerBoards[static_cast<size_t>(board)]->info->color.a; };
    EXPECT_EQ(tag(0), "Untagged"); // not touchable before the answers open
    chunk->ShowAnswer();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tag(i), Chunk_AnswerBoard::SelectTag);

    // One row per call: the first closes board 0, the second board 2, and the third finds no wrong
    // board open and changes nothing. Board 1 is the right answer and stays open throughout.
    const bool closedAfter[3][3] = { { true, false, false }, { true, false, true }, { true, false, true } };
    for (const auto& closed : closedAfter) {
        chunk->RemoveErrorAnswer();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(chunk->AnswerBoards[static_cast<size_t>(i)]->isClose, closed[i]);
            EXPECT_EQ(tag(i), closed[i] ? "Untagged" : Chunk_AnswerBoard::SelectTag);
            EXPECT_FLOAT_EQ(text(i), closed[i] ? Chunk_AnswerBoard::ClosedTextAlpha : 1.0f); // dimmed, still read
        }
    }
    chunk->ShowAnswer(); // a replay of the question does not reopen a closed board
    EXPECT_EQ(tag(0), "Untagged");
    EXPECT_FLOAT_EQ(text(0), Chunk_AnswerBoard::ClosedTextAlpha);
    // Closing a board does not take it off the list of wrong answers.
    EXPECT_EQ(chunk->ErrorId, (std::vector<int32_t> { 0, 2 }));
}

TEST_F(MapTest, TheResultOpensTheDoorForARightAnswerAndReportsADeathOtherwise)
{
    RegisterPieces();
    SetQuestions({ { "q1", 2, 0 }, { "q2", 2, 1 } });
    MapManager* map = LayOut({ "q1", "q2" }, 2, 0);
    for (bool right : { true, false }) {
        SCOPED_TRACE(right);
        // The two outcomes use different chunks, so the second does not start with boards that
        // have already dropped.
        MapChunk* chunk = map->chunks[right ? 1 : 2].Get();
        CmdLog log;
        chunk->ExecResult(right);
        // Both outcomes take a coin effect from the pool, and the first is still in use when the
        // second is counted: 1, then 2.
        EXPECT_EQ(pools->DestoryPool->usingData["Effect/FX_Coin_1"].size(), right ? 1u : 2u);
        StepSeconds(0.45); // the boards' drop takes 0.5 s
        EXPECT_TRUE(log.entries.empty());
        // 0.9 s have now passed, more than the 0.8 s that the drop and the door take one after the
        // other.
        StepSeconds(0.45); // and the door 0.3 s more
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].cmd, right ? "GoNextStep" : "PlayerDeath");
    }
}

TEST_F(MapTest, UnplayableQuestionsAreLeftOutWithALogLine)
{
    RegisterPieces();
    // Registers the path again, this time without boards, after RegisterPieces has given it three.
    // "q3" has three options and so lands on this piece.
    runtime->resources().RegisterPrefab(
        "Level/Scene/Chunk_Part_B", [](Engine::GameObject& r) { BuildChunk(r, ChunkType::Mid, 26.3f, 0); });
    SetQuestions({ { "q1", 2, 0 }, { "q3", 3, 0 } });
    Engine::LogCapture capture;
    MapManager* map = LayOut({ "missing", "q1", "q3" }, 1, 1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "'missing' is not in the question table"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "has no answer boards; question 'q3' skipped"));
    ASSERT_EQ(map->chunks.size(), 3u);
    EXPECT_EQ(map->chunks[1]->QuestionId, "q1");
    // The track is start, "q1", end. At CurrentId 0 the question is still ahead; at 1 it is the
    // current chunk and only the end follows.
    EXPECT_TRUE(map->IsLastQuestion() == false);
    map->CurrentId = 1;
    EXPECT_TRUE(map->IsLastQuestion());
}

} // namespace
} // namespace WorldTests
