// The global data document: typed nodes, lookups by id and the faults that stop the parse.
#include "GameDataFixture.h"
#include "framework/ui/NumberText.h"
#include "game/data/GameDataHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

// Feeds short JSON texts to Parse and compares the typed nodes left in Data, the answers of
// GetValue and the lines written to the log. The base fixture starts the engine and the data
// manager, then SetUp adds a single helper component, so a test begins with its own helper. Parse
// returns true when it reached the end of the document and false when a fault stopped it, and a
// new call drops the nodes of the one before. The labels in the middle test depend on order: the
// document has to be parsed before the frame in which they start.
class GameDataHelperTest : public GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        helper = Engine::GameObject::Create("GameDataHelper")->AddComponent<GameDataHelper>();
    }
    // Belongs to its game object; the fixture only borrows the pointer.
    GameDataHelper* helper = nullptr;
};

} // namespace

TEST_F(GameDataHelperTest, RegistersItselfAndSurvivesSceneLoads)
{
    // No frame has been stepped since AddComponent, so the helper must register itself while it is
    // being added.
    EXPECT_EQ(GameDataHelper::I.Get(), helper);
    // An object in the keep-alive scene is not destroyed when another scene is loaded.
    EXPECT_EQ(helper->gameObject()->scene(), &runtime->scenes().keepAlive());
}

TEST_F(GameDataHelperTest, LookupByIdWithinBounds)
{
    // The elements carry no id: the position in the array is the id, so inserting one in the
    // middle would shift the ids after it.
    ASSERT_TRUE(helper->Parse(R"([{"Data": "150", "Type": "int"}, {"Data": "100", "Type": "int"},
                                  {"Data": "3", "Type": "int"}, {"Data": "x", "Type": "string"}])"));
    ASSERT_EQ(helper->Data.size(), 4u);
    // 150 stands only in element 0, which ties this enumerator to index 0; the next two are tied
    // to 1 and 2 in the same way.
    EXPECT_EQ(GameDataHelper::I->GetValue(GameDataPkgId::Number_RemoveError_Consumption)->intValue, 150);
    EXPECT_EQ(helper->GetValue(GameDataPkgId::Number_Level_Get)->intValue, 100);
    EXPECT_EQ(helper->GetValue(GameDataPkgId::Number_LevelResult_AdReward)->intValue, 3);
    EXPECT_EQ(helper->GetValue(3)->stringValue, "x");
    // With four elements the valid ids are 0 to 3. An id on either side gives null, so callers can
    // test the result instead of the range.
    EXPECT_EQ(helper->GetValue(-1), nullptr);
    EXPECT_EQ(helper->GetValue(4), nullptr);
    EXPECT_EQ(helper->GetValue(INT32_MIN), nullptr);

    ASSERT_TRUE(helper->Parse("[]")); // replaces the earlier content
    // Id 0 gave 150 a moment ago; null here shows that the old nodes are gone, not merely
    // overwritten.
    EXPECT_EQ(helper->GetValue(0), nullptr);
}

// The labels that show a tuning value read it from the parsed document when they start;
// an id past the end, or a value that is not an integer, leaves the number as it was.
TEST_F(GameDataHelperTest, TuningValueLabelsShowTheDocumentsIntegers)
{
    ASSERT_TRUE(helper->Parse(R"([{"Data": "150", "Type": "int"}, {"Data": "2.5", "Type": "float"}])"));
    using TernFramework::Core::TernTextNumber_GameDataPkg;
    // The id and the number are set before the label starts. 7 appears nowhere in the document, so
    // a 7 afterwards means that the label was left alone.
    auto make = [](int32_t id) {
        auto* label = Engine::GameObject::Create("Price")->AddComponent<TernTextNumber_GameDataPkg>();
        label->pkgId = id;
        label->SetNumber(7);
        return label;
    };
    auto* price = make(static_cast<int32_t>(GameDataPkgId::Number_RemoveError_Consumption));
    auto* notInt = make(1);
    auto* missing = make(9);
    // The labels start in this frame and read the document then.
    Step();
    EXPECT_EQ(price->number(), 150);
    EXPECT_EQ(price->text, "150");
    // Element 1 exists but is a float: 2.5 is not cut down to 2 for display.
    EXPECT_EQ(notInt->number(), 7);
    EXPECT_EQ(missing->number(), 7);
}

TEST_F(GameDataHelperTest, ValuesAreInterpretedByType)
{
    // "Data" may be a bare JSON value or the same value in quotes, so both spellings of int,
    // float, bool and array are mixed here.
    ASSERT_TRUE(helper->Parse(R"([
        {"Data": 30, "Type": "int"}, {"Data": "30", "Type": "int"}, {"Data": " 7 ", "Type": "int"},
        {"Data": "2.5", "Type": "float"}, {"Data": 0.25, "Type": "float"},
        {"Data": "TRUE", "Type": "bool"}, {"Data": "false", "Type": "bool"}, {"Data": true, "Type": "bool"},
        {"Data": "hello", "Type": "string"}, {"Data": "1,2,3", "Type": "array"}, {"Data": [1, 2], "Type": "array"},
        {"Data": "x", "Type": "Int", "Note": "ignored"}, {"Data": " -7 ", "Type": "int"}])"));
    const auto& d = helper->Data;
    ASSERT_EQ(d.size(), 13u);
    EXPECT_TRUE(d[0].isInt);
    EXPECT_EQ(d[0].intValue, 30);
    // The text form is kept beside the number even when the JSON held a bare 30.
    EXPECT_EQ(d[0].stringValue, "30");
    EXPECT_EQ(d[1].intValue, 30);
    // Blanks around the digits are ignored: " 7 " gives 7.
    EXPECT_EQ(d[2].intValue, 7);
    EXPECT_EQ(d[12].intValue, -7); // past the coin amounts, which cannot be negative
    EXPECT_TRUE(d[3].isFloat);
    EXPECT_FLOAT_EQ(d[3].floatValue, 2.5f);
    EXPECT_FLOAT_EQ(d[4].floatValue, 0.25f);
    // The letter case of a bool value does not matter, unlike that of the type name.
    EXPECT_TRUE(d[5].isBool && d[5].boolValue);
    EXPECT_TRUE(d[6].isBool && !d[6].boolValue);
    EXPECT_TRUE(d[7].boolValue);
    EXPECT_TRUE(d[8].isString);
    EXPECT_EQ(d[8].stringValue, "hello");
    EXPECT_TRUE(d[9].isArray);
    // An array only gets its flag and its text; the elements are not split into arrayValue.
    EXPECT_TRUE(d[9].arrayValue.empty());
    EXPECT_EQ(d[9].stringValue, "1,2,3");
    // A real JSON array is written back as compact text, so the blank in [1, 2] disappears.
    EXPECT_EQ(d[10].stringValue, "[1,2]");
    // The type text is exact: "Int" sets no flag.
    EXPECT_FALSE(d[11].isInt || d[11].isBool || d[11].isFloat || d[11].isArray || d[11].isString);
    // An unknown type is no fault: the parse goes on and the text is still kept.
    EXPECT_EQ(d[11].stringValue, "x");
    EXPECT_FALSE(d[0].isBool || d[0].isFloat || d[0].isArray || d[0].isString);
}

TEST_F(GameDataHelperTest, ANegativeCoinAmountIsReadAsZeroWithOneLineEach)
{
    Engine::LogCapture log;
    // A negative coin amount is repaired, not refused, so Parse still returns true and the
    // elements after it are read.
    EXPECT_TRUE(helper->Parse(R"([{"Data": "-150", "Type": "int"}, {"Data": "-1", "Type": "int"},
        {"Data": "3", "Type": "int"}, {"Data": "-4", "Type": "int"}])"));
    ASSERT_EQ(helper->Data.size(), 4u);
    EXPECT_EQ(helper->Data[0].intValue, 0);
    EXPECT_EQ(helper->Data[1].intValue, 0);
    EXPECT_EQ(helper->Data[2].intValue, 3);
    EXPECT_EQ(helper->Data[3].intValue, -4); // not a coin amount
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/GlobalData: element 0: the coin amount -150 is below 0"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/GlobalData: element 1: the coin amount -1 is below 0"));
    // Two lines for two repairs; the -4 in element 3 is accepted silently.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(GameDataHelperTest, AuthoringErrorsStopTheParseAndKeepWhatCameBefore)
{
    struct Case {
        const char* text;
        size_t kept;
        const char* error;
    };
    // The first row has a good third element, yet 1 node is kept: nothing after the fault is read.
    // 9999999999 is over the 32-bit limit of 2147483647, and a JSON null counts as missing. A
    // fault that belongs to no element is reported with "-" in place of the index.
    const Case cases[] = {
        { R"([{"Data": "1", "Type": "int"}, {"Type": "int"}, {"Data": "3", "Type": "int"}])", 1,
            "Data/GlobalData: element 1: \"Data\" is missing" },
        { R"([{"Data": "1"}])", 0, "Data/GlobalData: element 0: \"Type\" is missing" },
        { R"([{"Data": "1", "Type": "int"}, {"Data": "1.5", "Type": "int"}])", 1,
            "Data/GlobalData: element 1: \"1.5\" is not a 32-bit integer" },
        { R"([{"Data": "9999999999", "Type": "int"}])", 0, "element 0: \"9999999999\" is not a 32-bit integer" },
        { R"([{"Data": "abc", "Type": "float"}])", 0, "element 0: \"abc\" is not a number" },
        { R"([{"Data": "2,5", "Type": "float"}])", 0, "element 0: \"2,5\" is not a number" },
        { R"([{"Data": "inf", "Type": "float"}])", 0, "element 0: \"inf\" is not a number" },
        { R"([{"Data": "yes", "Type": "bool"}])", 0, "element 0: \"yes\" is not True or False" },
        { R"([{"Data": null, "Type": "int"}])", 0, "element 0: \"Data\" is missing" },
        { R"([{"Data": "1", "Type": 3}])", 0, "element 0: \"Type\" is not a string" },
        { R"([7])", 0, "element 0: is a JSON number, not an object" },
        { R"({"Data": "1"})", 0, "Data/GlobalData: element -: the top level is a JSON object" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row, so the count below covers one parse only.
        Engine::LogCapture log;
        EXPECT_FALSE(helper->Parse(c.text));
        // The helper is shared by the rows, so a 0 after a row that kept 1 also proves that a
        // failed parse clears the earlier nodes.
        EXPECT_EQ(helper->Data.size(), c.kept);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Stopping at the first fault also means that no follow-up errors are logged.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}
