// Data groups: independent typed maps, the four files of a persisted group across a
// restart, damaged files, and the manager's registry.
#include "framework/data/DataGroup.h"
#include "framework/data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace TernFramework::Core;

namespace {

// Exercises data groups on their own and through a DataManager set up as at framework start.
// Groups built directly here stay in memory; persisted ones come from the manager, live in a
// directory under dataDir, and are checked both by parsing their files and by loading them again
// after Restart. Restart replaces the manager, so the pointer in the fixture must be used afresh
// afterwards, and a group held from before is not the one the new manager returns.
class DataGroupTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the manager is a component on an engine object and needs
        // the booted engine.
        EngineTest::SetUp();
        StartManager();
    }
    // What the data kit does at framework start.
    void StartManager()
    {
        auto* object = Engine::GameObject::Create("DataManager");
        manager = object->AddComponent<DataManager>();
        DataManager::instance = manager;
        // From here on the group "Default" exists, which the registry test relies on.
        manager->Create();
    }
    void Restart()
    {
        // A new manager starts with no knowledge of earlier groups, while dataDir keeps its files,
        // so whatever a group holds afterwards was read from disk.
        Boot();
        StartManager();
    }
    std::string GroupDir(const std::string& group) const { return dataDir.path() + "/" + group; }
    void WriteFile(const std::string& path, const std::string& text) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static nlohmann::json ReadJson(const std::string& path)
    {
        std::ifstream in(path);
        // Throws on a missing or malformed file, so a bad save fails the calling test instead of
        // comparing as empty.
        return nlohmann::json::parse(in);
    }

    DataManager* manager = nullptr;
};

} // namespace

TEST_F(DataGroupTest, TypedMapsAreIndependent)
{
    DataGroup group("g", false);
    group.Init();
    // The same key goes into all four maps; a shared key space would let the later calls replace
    // the earlier values.
    group.SetInt("a", 1);
    group.SetString("a", "x");
    group.SetBool("a", true);
    group.SetFloat("a", 2.5f);
    EXPECT_EQ(group.GetInt("a", 0), 1);
    EXPECT_EQ(group.GetString("a"), "x");
    EXPECT_TRUE(group.GetBool("a"));
    EXPECT_FLOAT_EQ(group.GetFloat("a"), 2.5f);
    EXPECT_EQ(group.GetInt("b", 9), 9);
    group.SetInt("a", 4); // overwrite
    EXPECT_EQ(group.GetInt("a"), 4);
}

TEST_F(DataGroupTest, RemoveAndClearLeaveNoValueInAnyMap)
{
    DataGroup group("g", false);
    auto fill = [&] {
        group.SetInt("k", 1);
        group.SetBool("k", true);
        group.SetFloat("k", 3);
        group.SetString("k", "s");
        group.SetObject("k", std::make_shared<int>(5));
    };
    fill();
    group.Remove("k");
    fill();
    group.Clear();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(group.GetInt("k", -1), -1);
        EXPECT_FALSE(group.GetBool("k", false));
        EXPECT_FLOAT_EQ(group.GetFloat("k", -1), -1);
        EXPECT_EQ(group.GetString("k", "none"), "none");
        EXPECT_FALSE(group.GetObject("k").has_value());
    }
}

TEST_F(DataGroupTest, ObjectsAreFoundByKindOnly)
{
    DataGroup group("g", false);
    // The lookup is by exact type, so the vector is found only when asked for as the same vector
    // type, and the pointer returned is the stored one.
    auto table = std::make_shared<std::vector<std::string>>(std::vector<std::string> { "a" });
    group.SetObject("Name", table);
    EXPECT_EQ(group.GetObject<std::vector<std::string>>("Name"), table);
    // A stored object of another type looks to the caller just like an absent key: both give null.
    EXPECT_EQ(group.GetObject<int>("Name"), nullptr);
    EXPECT_EQ(group.GetObject<int>("absent"), nullptr);
}

TEST_F(DataGroupTest, PersistedGroupRoundTripsThroughItsFourFiles)
{
    auto group = manager->CreateGroup("Saved", true);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->path, dataDir.path() + "/Saved/");
    // CreateGroup makes the directory itself, before anything has been dumped.
    EXPECT_TRUE(std::filesystem::is_directory(GroupDir("Saved")));
    group->SetInt("i", -3);
    group->SetInt("big", INT32_MAX);
    group->SetBool("b", true);
    // Neither 0.1 nor 1e-7 has an exact binary form, so these two show whether enough digits are
    // written to get the same float back.
    group->SetFloat("f", 0.1f);
    group->SetFloat("g", -1e-7f);
    // The accented letter takes two bytes in UTF-8 and the quotes need escaping in JSON; both must
    // survive the trip.
    group->SetString("s", "héllo \"q\"");
    group->SetObject("o", std::make_shared<int>(1));
    ASSERT_TRUE(group->Dump());

    // The four files, each one JSON object; the object map is not written.
    EXPECT_EQ(ReadJson(GroupDir("Saved") + "/intData"), nlohmann::json({ { "i", -3 }, { "big", INT32_MAX } }));
    EXPECT_EQ(ReadJson(GroupDir("Saved") + "/boolData"), nlohmann::json({ { "b", true } }));
    EXPECT_EQ(ReadJson(GroupDir("Saved") + "/stringData"), nlohmann::json({ { "s", "héllo \"q\"" } }));
    // Only the count is compared here, because the parsed numbers are doubles and need not equal
    // the widened floats. The exact check follows after the restart.
    EXPECT_EQ(ReadJson(GroupDir("Saved") + "/floatData").size(), 2u);

    Restart();
    auto again = manager->CreateGroup("Saved", true);
    ASSERT_TRUE(again);
    // Comparing whole maps also shows that no extra key has crept in.
    EXPECT_EQ(again->intData, (DataGroup::Map<int32_t> { { "big", INT32_MAX }, { "i", -3 } }));
    EXPECT_EQ(again->boolData, (DataGroup::Map<bool> { { "b", true } }));
    EXPECT_EQ(again->floatData.at("f"), 0.1f); // exactly the float that was written
    EXPECT_EQ(again->floatData.at("g"), -1e-7f);
    EXPECT_EQ(again->GetString("s"), "héllo \"q\"");
    EXPECT_TRUE(again->objData.empty());
}

TEST_F(DataGroupTest, InvalidTextIsWrittenWithReplacementCharacters)
{
    auto group = manager->CreateGroup("Odd", true);
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the "b" would become part of the escape.
    group->SetString("bad",
        "a\xFF"
        "b");
    // A valid value next to the bad text shows that one bad string does not cost the group its
    // whole save.
    group->SetInt("i", 1);
    ASSERT_TRUE(group->Dump());
    Restart();
    group = manager->CreateGroup("Odd", true);
    // EF BF BD is the UTF-8 form of U+FFFD, here standing in for the single byte FF; the letters
    // around it are kept.
    EXPECT_EQ(group->GetString("bad"),
        "a\xEF\xBF\xBD"
        "b");
    EXPECT_EQ(group->GetInt("i"), 1);
}

TEST_F(DataGroupTest, EmptyGroupDumpsEmptyObjects)
{
    auto group = manager->CreateGroup("Empty", true);
    ASSERT_TRUE(group->Dump());
    // A map without entries is still written, as {} and not as null or as no file.
    for (const char* file : { "intData", "boolData", "stringData", "floatData" })
        EXPECT_EQ(ReadJson(GroupDir("Empty") + "/" + file), nlohmann::json::object()) << file;
}

TEST_F(DataGroupTest, DamagedFileEmptiesOnlyItsOwnMap)
{
    struct Case {
        const char* file;
        const char* text; // null: the file is missing
        // Entries expected in each map after loading; an undamaged file contributes one.
        size_t ints, bools, floats, strings;
        bool warns;
    };
    // In the last case the 2 counts "i" and the clamped "l", while "j" and "k" are dropped. Empty
    // and missing files mean no data and give no warning, unlike text that is present but
    // unusable.
    const Case cases[] = {
        { "intData", "{\"i\": 1", 0, 1, 1, 1, true }, // torn
        { "boolData", "[true]", 1, 0, 1, 1, true }, // not an object
        { "floatData", "", 1, 1, 0, 1, false }, // empty
        { "stringData", nullptr, 1, 1, 1, 0, false }, // missing
        // A byte-order mark is fine; members of the wrong kind are skipped one by one, one out
        // of range is clamped.
        { "intData", "\xEF\xBB\xBF{\"i\": 1, \"j\": \"two\", \"k\": 1.5, \"l\": 9999999999}", 2, 1, 1, 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + (c.text ? c.text : "(missing)"));
        // The first case runs before any group has made this directory; for the later ones the
        // call does nothing.
        std::filesystem::create_directories(GroupDir("Saved"));
        // All four files are written anew for each case, so the damage of one case does not reach
        // the next.
        WriteFile(GroupDir("Saved") + "/intData", R"({"i": 1})");
        WriteFile(GroupDir("Saved") + "/boolData", R"({"b": true})");
        WriteFile(GroupDir("Saved") + "/floatData", R"({"f": 2.0})");
        WriteFile(GroupDir("Saved") + "/stringData", R"({"s": "x"})");
        const std::string path = GroupDir("Saved") + "/" + c.file;
        if (c.text)
            WriteFile(path, c.text);
        else
            std::filesystem::remove(path);

        // Set up before CreateGroup, since the warning is logged while the group loads.
        Engine::LogCapture log;
        // Without a new manager the name "Saved" would still be taken from the previous case, and
        // CreateGroup would return null.
        Restart();
        auto group = manager->CreateGroup("Saved", true);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->intData.size(), c.ints);
        EXPECT_EQ(group->boolData.size(), c.bools);
        EXPECT_EQ(group->floatData.size(), c.floats);
        EXPECT_EQ(group->stringData.size(), c.strings);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, c.file), c.warns);
        // The other files are still on disk, untouched.
        for (const char* other : { "intData", "boolData", "floatData", "stringData" }) {
            if (std::string(other) != c.file) {
                EXPECT_TRUE(std::filesystem::exists(GroupDir("Saved") + "/" + other)) << other;
            }
        }
    }
}

TEST_F(DataGroupTest, ExistingDirectoryWithoutFilesGivesEmptyMaps)
{
    std::filesystem::create_directories(GroupDir("Bare"));
    auto group = manager->CreateGroup("Bare", true);
    ASSERT_TRUE(group);
    EXPECT_TRUE(
        group->intData.empty() && group->boolData.empty() && group->floatData.empty() && group->stringData.empty());
}

TEST_F(DataGroupTest, ManagerRegistry)
{
    ASSERT_TRUE(manager->Default);
    EXPECT_EQ(manager->Default->name, "Default");
    EXPECT_FALSE(manager->Default->isDump);
    // A taken name gives null and not the existing group; GetGroup is the way to reach that one.
    EXPECT_EQ(manager->CreateGroup("Default", false), nullptr);
    EXPECT_EQ(manager->GetGroup("Default"), manager->Default);
    EXPECT_EQ(DataManager::Find("Default"), manager->Default);

    auto cache = manager->CreateGroup("SkinTexCache", false);
    ASSERT_TRUE(cache);
    EXPECT_FALSE(std::filesystem::exists(GroupDir("SkinTexCache"))); // memory only
    cache->SetInt("x", 1);
    // Asking for a persisted group under the name of a memory-only one is refused too, and the
    // first group keeps its kind and its values.
    EXPECT_EQ(manager->CreateGroup("SkinTexCache", true), nullptr);
    EXPECT_EQ(manager->GetGroup("SkinTexCache")->GetInt("x"), 1); // unchanged

    // Drops only the manager's hold on the group. The shared pointer in cache keeps the object
    // alive with its values.
    manager->RemoveGroup("SkinTexCache");
    EXPECT_EQ(manager->GetGroup("SkinTexCache"), nullptr);
    EXPECT_EQ(cache->GetInt("x"), 1); // a holder keeps its group
    EXPECT_EQ(manager->GetGroup("Nope"), nullptr);

    // A persisted group removed and created again reads back what was dumped.
    auto saved = manager->CreateGroup("Saved", true);
    saved->SetString("k", "v");
    ASSERT_TRUE(saved->Dump());
    // Removal leaves the files on disk, so creating the group again loads them.
    manager->RemoveGroup("Saved");
    EXPECT_EQ(manager->CreateGroup("Saved", true)->GetString("k"), "v");
}

TEST_F(DataGroupTest, InstanceIsNullAfterTheManagerGoes)
{
    EXPECT_EQ(DataManager::instance.Get(), manager);
    Engine::Destroy(manager->gameObject());
    Step();
    // Nothing here resets instance, yet it has to read as null, and Find has to answer null
    // instead of reaching for the destroyed manager.
    EXPECT_FALSE(DataManager::instance);
    EXPECT_EQ(DataManager::Find("Default"), nullptr);
}
