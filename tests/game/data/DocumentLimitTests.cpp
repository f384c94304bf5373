// Game-data documents with numbers out of range and absurd nesting: a log line naming the
// document and element, the parse going on or stopping as for any other bad value.
#include "GameDataFixture.h"
#include "game/data/DataDocument.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "platform/engine/Log.h"

namespace {

using DocumentLimitTest = GameDataFixture;

// Feeds the parsers numbers too large for a double and brackets nested far too deep, and checks
// that they log an error instead of throwing. What survives differs by table: a text array and a
// question list keep a blank in the bad place, the role table stops there, and the level table
// stays empty.
TEST_F(DocumentLimitTest, NumbersBeyondRangeAreBadValuesNotAbortedParses)
{
    Engine::LogCapture log;
    std::vector<std::string> texts;
    // The largest double is about 1.8e308, so 1e999 fails as a number, before its type can be
    // judged.
    ASSERT_NO_THROW(texts = DataDocument::ParseTextArray(R"(["a", 1e999, "c"])", "Data/Language/English"));
    // The blank keeps "c" at index 2; dropping the element would shift each later text by one.
    EXPECT_EQ(texts, (std::vector<std::string> { "a", "", "c" }));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/Language/English: element 1:"));

    auto roles = std::make_shared<RoleData>();
    ASSERT_NO_THROW(roles->Init(R"([{"Id": 0, "Model": "m", "Texture": "t", "Price": 10, "Name": "A"},
                                   {"Id": 1, "Model": "m", "Texture": "t", "Price": 1e999, "Name": "B"},
                                   {"Id": 2, "Model": "m", "Texture": "t", "Price": 30, "Name": "C"}])"));
    // Role 2 is well formed but comes after the bad price, so it is not read.
    EXPECT_EQ(roles->dataList.size(), 1u) << "a bad price ends the role table, as any bad value does";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/Role: element 1: \"Price\""));

    std::vector<QuestionDataNode> questions;
    ASSERT_NO_THROW(
        questions = QuestionData::ParseList(
            R"([{"Id": "q1", "Video": "v", "AnswerId": -1e999}, {"Id": "q2", "Video": "v", "AnswerId": 1}])",
            "Data/Question"));
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[0].Id.empty()) << "left out, keeping its place";
    EXPECT_EQ(questions[1].Id, "q2");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/Question: element 0: \"AnswerId\""));
}

TEST_F(DocumentLimitTest, DeepNestingIsRefusedNamingTheDocument)
{
    Engine::LogCapture log;
    auto level = std::make_shared<LevelData>();
    // The brackets match, so this is well-formed JSON and only its depth can be the reason for
    // refusal.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    ASSERT_NO_THROW(level->Parse(deep, false, "Data/Level/Default"));
    EXPECT_TRUE(level->dataList.empty());
    // No element was reached, so the log shows "-" in place of an index.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/Level/Default: element -: not JSON (nested deeper"));
}

} // namespace
