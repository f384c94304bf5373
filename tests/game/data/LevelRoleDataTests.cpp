// The level table's wrap-around and the role table's ownership status.
#include "GameDataFixture.h"
#include "framework/data/StoreTools.h"
#include "game/data/DataPaths.h"
#include "game/data/LevelData.h"
#include "game/data/RoleData.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <fmt/format.h>

using TernFramework::Core::StoreTools;

namespace {

using LevelRoleDataTest = GameDataFixture;

// Builds level and role documents in code, loads them into tables and checks lookups, ownership
// and faults. The generated texts carry their own index, so a result shows which element it came
// from. LevelData becomes reachable through its static lookup when Parse is given true, RoleData
// through Init, and both wrap a number that runs past the end. Init also merges the stored
// ownership list into Status, so the prefs and the default skin must be set before it; changes
// stay in memory until SaveStatus.
std::string LevelDocument(int levels)
{
    std::string text = "[";
    // The comma goes before each element but the first, since JSON allows none after the last.
    for (int i = 0; i < levels; ++i)
        text += fmt::format("{0}[\"L{1}a\", \"L{1}b\", \"L{1}c\"]", i ? "," : "", i);
    return text + "]";
}

// Role i gets Id i and price i * 100, so role 2 costs 200. Doubled braces in the format text are
// literal ones, and {1} is used again for the model, texture and name.
std::string RoleDocument(int roles)
{
    std::string text = "[";
    for (int i = 0; i < roles; ++i)
        text += fmt::format(R"({0}{{"Id": {1}, "Model": "Role/Model/Role_{1}", "Texture": "Texture/Skin/Skin_{1}", )"
                            R"("Price": {2}, "Name": "R{1}"}})",
            i ? "," : "", i, i * 100);
    return text + "]";
}

// Init runs here, so a stored "RoleStatus" has to be in place before the call.
std::shared_ptr<RoleData> LoadRoles(int roles)
{
    auto table = std::make_shared<RoleData>();
    table->Init(RoleDocument(roles));
    return table;
}

} // namespace

TEST_F(LevelRoleDataTest, LevelsWrapAround)
{
    auto table = std::make_shared<LevelData>();
    table->Parse(LevelDocument(30), true);
    ASSERT_EQ(table->dataList.size(), 30u);
    struct Case {
        int32_t level;
        int played;
    };
    // 61 is 2 * 30 + 1 and plays level 1. -1 plays 29, although % alone would give -1 in C++ and
    // index before the table. INT32_MAX plays 7.
    for (Case c : { Case { 0, 0 }, Case { 29, 29 }, Case { 30, 0 }, Case { 61, 1 }, Case { -1, 29 },
             Case { INT32_MAX, INT32_MAX % 30 } }) {
        const LevelDataNode* node = LevelData::GetLevel(c.level);
        ASSERT_TRUE(node) << c.level;
        EXPECT_EQ(node->Questions.front(), fmt::format("L{0}a", c.played)) << c.level;
    }
    // GetData on the table itself finds the same rows, with the three questions in document order.
    EXPECT_EQ(table->GetData(5)->Questions, (std::vector<std::string> { "L5a", "L5b", "L5c" }));
}

TEST_F(LevelRoleDataTest, LevelTableWithoutCacheStaysPrivateAndEmptyTableFindsNothing)
{
    auto table = std::make_shared<LevelData>();
    table->Parse(LevelDocument(2), false);
    // The table holds two levels, but without the cache flag the static lookup does not see them.
    EXPECT_EQ(LevelData::GetLevel(0), nullptr);
    Engine::LogCapture log;
    table->Parse("[]", true);
    // With no rows there is nothing to wrap by: a remainder with size 0 would be undefined, so the
    // empty table must be handled first.
    EXPECT_EQ(table->GetData(0), nullptr);
    EXPECT_EQ(LevelData::GetLevel(3), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));
}

TEST_F(LevelRoleDataTest, BadLevelElementEndsTheTable)
{
    struct Case {
        const char* text;
        size_t levels;
        const char* error;
    };
    // In the first row the third element is good but comes after the fault, so 1 level is kept. In
    // the second, "q4" was already read when the 5 turned up, yet the half-read level is dropped.
    // Question numbers in the messages count from 0.
    const Case cases[] = {
        { R"([["q1","q2","q3"], "q4", ["q5","q6","q7"]])", 1, "Data/Level/Other: element 1: is a JSON string" },
        { R"([["q1","q2","q3"], ["q4", 5, "q6"]])", 1, "Data/Level/Other: element 1: question 1 is 5" },
        { R"([["q1")", 0, "Data/Level/Other: element -: not JSON" },
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        auto table = std::make_shared<LevelData>();
        // The path is passed in only to name the document in the error line.
        table->Parse(c.text, true, "Data/Level/Other");
        EXPECT_EQ(table->dataList.size(), c.levels) << c.text;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.text;
        EXPECT_EQ(log.Lines().size(), 1u) << c.text;
    }
}

TEST_F(LevelRoleDataTest, LanguageSelectsTheDocuments)
{
    // The question and option paths carry the language name, while the level path only chooses
    // between two documents: Traditional Chinese goes with Korean, Simplified Chinese with
    // English.
    EXPECT_EQ(DataPaths::QuestionPath("ChineseTraditional"), "Data/Question/Question_ChineseTraditional");
    EXPECT_EQ(DataPaths::OptionsPath("Korean"), "Data/Question/Options_Korean");
    EXPECT_EQ(DataPaths::LevelPath("ChineseTraditional"), "Data/Level/Other");
    EXPECT_EQ(DataPaths::LevelPath("Korean"), "Data/Level/Other");
    EXPECT_EQ(DataPaths::LevelPath("English"), "Data/Level/Default");
    EXPECT_EQ(DataPaths::LevelPath("Chinese"), "Data/Level/Default");
}

TEST_F(LevelRoleDataTest, FreshInstallOwnsOnlyTheDefaultSkin)
{
    auto table = LoadRoles(12);
    EXPECT_EQ(RoleData::GetInstance(), table);
    std::vector<int32_t> expected(12, 0);
    // The default skin is role 0 here, and it is owned without having been stored.
    expected[0] = 1;
    EXPECT_EQ(table->Status, expected);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("RoleStatus")); // not saved until SaveStatus
}

TEST_F(LevelRoleDataTest, StoredStatusIsExtendedButNeverShortened)
{
    struct Case {
        std::vector<int32_t> stored;
        int roles;
        int32_t defaultSkin;
        std::vector<int32_t> status;
    };
    // Three stored entries with five roles are padded with zeros. Seven with five roles stay
    // seven, so ownership of entry 6 is not lost when the table is shorter. In the last row the
    // default skin 2 lies past the two stored entries, so the list has to be extended before the
    // skin is marked.
    const Case cases[] = {
        { { 0, 1, 1 }, 5, 0, { 1, 1, 1, 0, 0 } },
        { { 0, 0, 0, 0, 0, 0, 1 }, 5, 0, { 1, 0, 0, 0, 0, 0, 1 } },
        { { 0, 0 }, 3, 2, { 0, 0, 1 } },
    };
    for (const Case& c : cases) {
        // Set before the table is loaded, because Init marks this skin as owned.
        GameDefine::PlayerDefaultSkinId = c.defaultSkin;
        StoreTools::SetIntArray("RoleStatus", c.stored);
        auto table = LoadRoles(c.roles);
        EXPECT_EQ(table->Status, c.status);
        table->SaveStatus();
        EXPECT_EQ(StoreTools::GetIntArray("RoleStatus"), c.status);
    }
}

TEST_F(LevelRoleDataTest, StatusSurvivesARestart)
{
    auto table = LoadRoles(5);
    // Changes the list in memory only; the SaveStatus below is what carries it over the restart.
    table->SetStatus(3, 1);
    EXPECT_EQ(table->GetStatus(3), 1);
    table->SaveStatus();
    Restart();
    table = LoadRoles(5);
    EXPECT_EQ(table->Status, (std::vector<int32_t> { 1, 0, 0, 1, 0 }));
    // Stored as one comma-separated text, so the number of entries is saved along with them.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("RoleStatus"), "1,0,0,1,0");
}

TEST_F(LevelRoleDataTest, RoleLookupWrapsAndStatusBoundsAreSafe)
{
    auto table = LoadRoles(4);
    EXPECT_EQ(RoleData::GetRole(4), RoleData::GetRole(0));
    EXPECT_EQ(RoleData::GetRole(0)->Model, "Role/Model/Role_0");
    // 6 wraps to role 2 in a table of four, at price 200.
    EXPECT_EQ(RoleData::GetRole(6)->Price, 200);
    EXPECT_EQ(table->GetStatus(-1), 0);
    // Ownership does not wrap as the role lookup does: wrapping 4 to 0 would return the 1 of the
    // default skin.
    EXPECT_EQ(table->GetStatus(4), 0);
    Engine::LogCapture log;
    // An unknown role is logged and ignored; the list does not grow to make room for it.
    table->SetStatus(9, 1);
    EXPECT_EQ(table->Status.size(), 4u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no role 9"));
}

TEST_F(LevelRoleDataTest, BadRoleElementEndsTheTable)
{
    Engine::LogCapture log;
    auto table = std::make_shared<RoleData>();
    table->Init(R"([{"Id": 0, "Model": "m", "Texture": "Texture/Skin/a", "Price": 0, "Name": "A"},
                   {"Id": 1, "Model": "m", "Texture": "Texture/Skin/b", "Price": "cheap", "Name": "B"},
                   {"Id": 2, "Model": "m", "Texture": "Texture/Skin/c", "Price": 9, "Name": "C"}])");
    EXPECT_EQ(table->dataList.size(), 1u);
    // Status is sized by the roles that were kept, so only the default skin has an entry.
    EXPECT_EQ(table->Status, (std::vector<int32_t> { 1 }));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/Role: element 1: \"Price\" is \"cheap\""));
    EXPECT_EQ(log.Lines().size(), 1u);

    // A negative price would pay the buyer: refused like any bad member.
    log.Clear();
    table->Init(R"([{"Id": 0, "Model": "m", "Texture": "Texture/Skin/a", "Price": 0, "Name": "A"},
                   {"Id": 1, "Model": "m", "Texture": "Texture/Skin/b", "Price": -40, "Name": "B"}])");
    // The same table is loaded again and still has one role: Init starts over instead of
    // appending.
    EXPECT_EQ(table->dataList.size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Data/Role: element 1: \"Price\" is -40, below 0"));
    EXPECT_EQ(log.Lines().size(), 1u);

    log.Clear();
    // Text that is not JSON leaves no rows at all, not even the role from the load before, and
    // both lookups then give null.
    table->Init("not json");
    EXPECT_TRUE(table->dataList.empty());
    EXPECT_EQ(table->GetData(0), nullptr);
    EXPECT_EQ(RoleData::GetRole(0), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}
