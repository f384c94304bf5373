// The question table: the three-document merge in every order, option lines, and the
// faults that stop or shorten the merge.
#include "GameDataFixture.h"
#include "game/data/QuestionData.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <array>

namespace {

// Takes the question table through its merge: records, question texts and option lines arrive
// separately, are held until all three are there, and are then joined by position into a map keyed
// by id. The helpers return three matching lists, so element n of each belongs to the same
// question. The tests of the shared instance go through the fixture's manager, while the fault
// tests fill a local QuestionData. Faults are checked twice: by what reaches dataMap and by the
// lines that LogCapture holds.
class QuestionDataTest : public GameDataFixture {
protected:
    // q1 carries a question text and an unknown member, and neither may disturb the parse. q2 and
    // q3 share a clip, so a video name need not be unique.
    static std::vector<QuestionDataNode> Records()
    {
        return QuestionData::ParseList(R"([
            {"Id": "q1", "Video": "Clip_A", "AnswerId": 1, "Question": "ignored", "Extra": 5},
            {"Id": "q2", "Video": "Clip_B", "AnswerId": 0},
            {"Id": "q3", "Video": "Clip_B", "AnswerId": 2}])");
    }
    static std::vector<std::string> Texts() { return { "One?", "Two, really?", "Three?" }; }
    static std::vector<std::string> Options() { return { "a,b", "x,y", "1,2,3" }; }
};

} // namespace

TEST_F(QuestionDataTest, MergeGivesTheSameTableInEveryOrder)
{
    // next_permutation reaches every order only from an ascending start. From 0, 1, 2 it gives 3!
    // = 6 orders and returns false when it wraps round to the start.
    std::array<int, 3> order { 0, 1, 2 };
    // Snapshots hold copies of the node fields, because the table of one round is removed from the
    // group at the start of the next.
    std::vector<
        std::map<std::string, std::tuple<std::string, std::string, std::vector<std::string>, int32_t>, std::less<>>>
        tables;
    do {
        SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2]);
        // Removing the stored table makes GetInstance build a new one. Otherwise the second round
        // would start with the merged table of the first, and q1 would be found too early.
        manager->GetGroup(GlobalDataGroup::Name)->Remove(GlobalDataGroup::QuestionKey);
        auto table = QuestionData::GetInstance();
        ASSERT_TRUE(table);
        EXPECT_EQ(QuestionData::GetInstance(), table); // stored under "Question"
        for (size_t step = 0; step < order.size(); ++step) {
            // Runs before each step, so it sees the table with none, one and two of the documents
            // in place.
            EXPECT_EQ(QuestionData::GetQuestion("q1"), nullptr) << "found before all three documents";
            switch (order[step]) {
            case 0:
                table->Init(Records());
                break;
            case 1:
                table->ParseQuestion(Texts());
                break;
            case 2:
                table->ParseOptions(Options());
                break;
            }
        }
        EXPECT_EQ(table->pTime, 0);
        EXPECT_TRUE(table->list.empty() && table->Qlist.empty() && table->Olist.empty()); // released
        auto& snapshot = tables.emplace_back();
        for (auto& [id, node] : table->dataMap)
            snapshot[id] = { node.Video, node.Question, node.Options, node.AnswerId };
    } while (std::next_permutation(order.begin(), order.end()));

    ASSERT_EQ(tables.size(), 6u);
    // The snapshot of order 0, 1, 2 is the reference for the others.
    for (const auto& t : tables)
        EXPECT_EQ(t, tables.front());
    // No removal follows the last round, so these lookups read the table merged in the order 2, 1,
    // 0.
    const QuestionDataNode* q2 = QuestionData::GetQuestion("q2");
    ASSERT_TRUE(q2);
    EXPECT_EQ(q2->Video, "Clip_B");
    EXPECT_EQ(q2->Question, "Two, really?"); // commas in question texts are left alone
    EXPECT_EQ(q2->Options, (std::vector<std::string> { "x", "y" }));
    EXPECT_EQ(QuestionData::GetQuestion("q1")->Question, "One?"); // the record's own text is replaced
    EXPECT_EQ(QuestionData::GetQuestion("q3")->Options.size(), 3u);
    EXPECT_EQ(QuestionData::GetQuestion("q9"), nullptr);
}

TEST_F(QuestionDataTest, OptionLinesSplitAtEveryCommaWithoutTrimming)
{
    struct Case {
        const char* line;
        std::vector<std::string> options;
    };
    // A line with n commas gives n + 1 options: "a,b," has two commas and gives three, the last
    // one empty. The empty line has none and still gives one empty option, not an empty list.
    const Case cases[] = {
        { "Tiger,Lion", { "Tiger", "Lion" } },
        { "Tiger, Lion", { "Tiger", " Lion" } }, // the blank stays at the start of the second option
        { "a,,b", { "a", "", "b" } }, // two commas: an empty option between
        { "a,b,", { "a", "b", "" } }, { "", { "" } }, { "solo", { "solo" } },
        { "北京，上海", { "北京，上海" } }, // a full-width comma does not split
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionData::SplitOptions(c.line), c.options) << c.line;
}

TEST_F(QuestionDataTest, RepeatedIdStopsTheMerge)
{
    Engine::LogCapture log;
    QuestionData table;
    // Elements 0 and 1 are joined, then element 2 repeats q1 and ends the merge. q4 at element 3
    // has a fresh id but is never reached, so two entries remain. The two q1 records differ in
    // AnswerId, which shows which one was kept.
    table.Init(QuestionData::ParseList(R"([{"Id": "q1", "Video": "v", "AnswerId": 0},
        {"Id": "q2", "Video": "v", "AnswerId": 0}, {"Id": "q1", "Video": "v", "AnswerId": 1},
        {"Id": "q4", "Video": "v", "AnswerId": 0}])"));
    table.ParseQuestion({ "a", "b", "c", "d" });
    table.ParseOptions({ "1,2", "1,2", "1,2", "1,2" });
    EXPECT_EQ(table.dataMap.size(), 2u);
    EXPECT_EQ(table.GetData("q1")->AnswerId, 0); // the first stays
    EXPECT_EQ(table.GetData("q4"), nullptr);
    EXPECT_EQ(log.Count("Data/Question: element 2: id \"q1\" is used twice"), 1u);
}

TEST_F(QuestionDataTest, ShortLanguageDocumentLeavesTheRestOut)
{
    Engine::LogCapture log;
    QuestionData table;
    // The second argument is the name that the log line gives to the document. The records come
    // last here, so Init is the call that sets off the merge.
    table.ParseOptions({ "a,b", "c,d", "e,f" }, "Data/Question/Options_French");
    table.ParseQuestion({ "one", "two" }, "Data/Question/Question_French");
    table.Init(Records());
    // Three records and three option lines meet only two texts: elements 0 and 1 are complete,
    // element 2 has no text and q3 is left out.
    EXPECT_EQ(table.dataMap.size(), 2u);
    EXPECT_EQ(table.GetData("q3"), nullptr);
    EXPECT_EQ(log.Count("Data/Question/Question_French: element 2: missing"), 1u);
    // This counts the lines about any element, so it also proves that the other two documents,
    // which do have an element 2, are not reported.
    EXPECT_EQ(log.Count("element"), 1u);
}

TEST_F(QuestionDataTest, LaterDocumentsAfterTheMergeChangeNothing)
{
    QuestionData table;
    table.Init(Records());
    table.ParseQuestion(Texts());
    table.ParseOptions(Options());
    // A fourth document with different options: had it been merged, q1 would now show "p" and "q".
    table.ParseOptions({ "p,q", "p,q", "p,q" });
    EXPECT_EQ(table.GetData("q1")->Options, (std::vector<std::string> { "a", "b" }));
}

TEST_F(QuestionDataTest, BadRecordIsLeftOutWithOneErrorLineAndKeepsItsPlace)
{
    struct Case {
        const char* text;
        // Counts the returned elements with the bad ones included: the first case gives 3 although
        // one record is faulty. A fault of the whole document gives 0, and its log line has "-"
        // for the element number.
        size_t records;
        const char* error; // fragment of the one error line
    };
    const Case cases[] = {
        { R"([{"Id": "q1", "Video": "v", "AnswerId": 0}, {"Id": "q2", "AnswerId": 1}, {"Id": "q3", "Video": "v", "AnswerId": 0}])",
            3, "Data/Question: element 1: \"Video\" is missing; the question is left out" },
        { R"([{"Id": 7, "Video": "v", "AnswerId": 0}])", 1, "Data/Question: element 0: \"Id\" is 7, not a string" },
        { R"([{"Id": "", "Video": "v", "AnswerId": 0}])", 1, "Data/Question: element 0: \"Id\" is empty" },
        { R"([{"Id": "q1", "Video": "v", "AnswerId": "1"}])", 1,
            "element 0: \"AnswerId\" is \"1\", not a 32-bit integer" },
        { R"([{"Id": "q1", "Video": "v", "AnswerId": 1.5}])", 1, "element 0: \"AnswerId\" is 1.5" },
        { R"([{"Id": "q1", "Video": "v", "AnswerId": 0}, 5])", 2, "Data/Question: element 1: is a JSON number" },
        { R"({"Id": "q1"})", 0, "Data/Question: element -: the top level is a JSON object" },
        { R"([{"Id": "q1", "Vid)", 0, "Data/Question: element -: not JSON" },
        { "", 0, "Data/Question: element -: not JSON" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so that the count below holds the lines of this case alone.
        Engine::LogCapture log;
        EXPECT_EQ(QuestionData::ParseList(c.text).size(), c.records);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(log.Lines().size(), 1u);
    }

    // The questions after a bad record still get their own texts.
    QuestionData table;
    // Element 1 has no video. It still takes up its place, so q3 is joined with text 2, "three";
    // if the list closed up, q3 would get "two".
    table.Init(QuestionData::ParseList(cases[0].text));
    table.ParseQuestion({ "one", "two", "three" });
    table.ParseOptions({ "a,b", "c,d", "e,f" });
    EXPECT_EQ(table.dataMap.size(), 2u);
    EXPECT_EQ(table.GetData("q3")->Question, "three");
    EXPECT_EQ(table.GetData("q2"), nullptr);
}

TEST_F(QuestionDataTest, NoGroupMeansNoTable)
{
    // Without its group the table can't be stored, so GetInstance gives null, and GetQuestion has
    // to bear that and give null too.
    manager->RemoveGroup(GlobalDataGroup::Name);
    Engine::LogCapture log;
    EXPECT_EQ(QuestionData::GetInstance(), nullptr);
    EXPECT_EQ(QuestionData::GetQuestion("q1"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "GlobalData"));
}
