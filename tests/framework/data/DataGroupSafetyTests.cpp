// A persisted data group against kills mid-save, interrupted saves, damaged files and
// values out of range.
#include "framework/data/DataGroup.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillLoop.h"

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace TernFramework::Core;
namespace fs = std::filesystem;

namespace {

// Drives a persisted group directly against a scratch directory, with no manager and no running
// engine. Tests either plant raw files with Write or save through Dump, then call Open, which
// reads the directory into a fresh group, so the checks see what the disk holds rather than what
// memory held. The reopen is also the step that settles an interrupted save, which is why
// leftovers are judged after it. The kill test keeps one directory for all its rounds, so each
// round starts from whatever the previous kill left.
class DataGroupSafetyTest : public ::testing::Test {
protected:
    TestSupport::ScratchDir dir;
    DataGroup Open() const
    {
        DataGroup group("Saved", true);
        // Has to be set before Read, which loads from this directory.
        group.path = dir.path();
        group.Read();
        return group;
    }
    std::string At(const char* name) const { return dir.path() + "/" + name; }
    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty string, the same as an empty file.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Files of the directory other than the four maps (temporaries, marks, new sets).
    std::vector<std::string> Extras() const
    {
        std::vector<std::string> extras;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name != "intData" && name != "boolData" && name != "stringData" && name != "floatData")
                extras.push_back(name);
        }
        return extras;
    }
    // All four maps hold the same save number; -1 when they disagree.
    static int64_t SaveNumber(const DataGroup& g)
    {
        // For save 5 the maps must hold 5, true, "5" and 5.0. The fallback "0" lets a group that
        // was never saved agree with an int of 0, so it counts as save 0 and not as torn.
        const int32_t n = g.GetInt("n");
        const bool same = g.GetBool("odd") == (n % 2 == 1) && g.GetString("n", "0") == std::to_string(n)
            && g.GetFloat("n") == static_cast<float>(n);
        return same ? n : -1;
    }
};

TEST_F(DataGroupSafetyTest, AGroupWithItsOwnDirectoryNeedsNoRunningEngine)
{
    // The group's directory is set, so neither a read nor a save may ask for the data
    // path: with no engine running that is misuse (an abort in a debug build).
    ASSERT_EQ(Engine::Runtime::Current(), nullptr);
    Engine::LogCapture log;
    DataGroup group = Open();
    group.SetInt("n", 4);
    ASSERT_TRUE(group.Dump());
    EXPECT_EQ(Open().GetInt("n"), 4);
    EXPECT_EQ(group.FileOf("intData"), At("intData"));
    EXPECT_EQ(log.Count("Engine misuse"), 0u);
}

TEST_F(DataGroupSafetyTest, KilledSavesLoadAsTheWholeOldOrNewSet)
{
    std::mt19937 rng(11);
    // torn counts reopened sets whose maps disagree, lost counts whole sets older than the last
    // reported save, and stale counts extra files that survive the reopen. leftBehind is only
    // printed: leftovers before the reopen are allowed.
    int torn = 0, lost = 0, stale = 0, leftBehind = 0;
    int64_t lastSaved = 0;
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        const int64_t reported = TestSupport::SaveUntilKilled(
            [&] {
                // Static, so the first save opens the directory and later saves in the same
                // process reuse the group and count on from its number.
                static DataGroup* group = nullptr;
                if (!group) {
                    group = new DataGroup("Saved", true);
                    group->path = dir.path();
                    group->Read();
                }
                const int32_t n = group->GetInt("n") + 1;
                group->SetInt("n", n);
                group->SetBool("odd", n % 2 == 1);
                group->SetString("n", std::to_string(n));
                group->SetFloat("n", static_cast<float>(n));
                group->Dump();
                return static_cast<int64_t>(n);
            },
            rng, 6000);
        // A negative result carries no save number, so the last known one stays the lower bound.
        if (reported >= 0)
            lastSaved = reported;
        // Taken before Open, because the reopen clears these files away.
        leftBehind += !Extras().empty();
        Engine::LogCapture quiet;
        const DataGroup group = Open();
        const int64_t n = SaveNumber(group);
        torn += n < 0;
        // A set newer than the last report is fine, since the kill can fall between the finished
        // save and its report. With lastSaved at 41, reading 42 passes and reading 40 is a loss.
        lost += n >= 0 && n < lastSaved;
        stale += static_cast<int>(Extras().size());
    }
    const int64_t saves = SaveNumber(Open());
    std::cout << "[ figures  ] data group: " << kKills << " kills, " << saves << " saves, " << torn << " torn, " << lost
              << " lost, " << stale << " stale files (" << leftBehind
              << " kills left a temporary, a new set or a mark behind before the reopen)\n";
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(stale, 0);
    EXPECT_GE(saves, kKills) << "each child saves at least once before it is killed";
}

TEST_F(DataGroupSafetyTest, AnInterruptedSaveIsFinishedOnlyWhenItsSetIsComplete)
{
    // Both rounds use the same directory, so the old set is written again each time; otherwise the
    // 2 taken over in the marked round would still be there in the second.
    for (bool marked : { true, false }) {
        SCOPED_TRACE(marked ? "marked complete" : "not marked");
        Write(At("intData"), R"({"n": 1})");
        Write(At("stringData"), R"({"n": "1"})");
        Write(At("intData.new"), R"({"n": 2})");
        Write(At("stringData.new"), R"({"n": "2"})");
        if (marked)
            Write(At(".commit"), "complete\n");
        Write(At("floatData.tmp999999999"), "{"); // a pid that cannot run
        // With the mark the new set replaces the old and 2 is read; without it the old 1 stays.
        // Either way the new files, the mark and the temporary must be gone.
        const DataGroup group = Open();
        EXPECT_EQ(group.GetInt("n"), marked ? 2 : 1);
        EXPECT_EQ(group.GetString("n"), marked ? "2" : "1");
        EXPECT_TRUE(Extras().empty());
    }
}

TEST_F(DataGroupSafetyTest, ADamagedFileIsMovedAsideBeforeTheNextSave)
{
    // The closing brace is missing, so the text does not parse although its one member is intact.
    Write(At("intData"), R"({"coins": 12)");
    Write(At("boolData"), R"({"music": true})");
    Engine::LogCapture log;
    DataGroup group = Open();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, At("intData")));
    EXPECT_TRUE(group.GetBool("music"));
    group.SetInt("coins", 1);
    // This writes a new intData, which would destroy the damaged text if that still lay under the
    // same name.
    ASSERT_TRUE(group.Dump());
    EXPECT_EQ(Read(At("intData.corrupt")), R"({"coins": 12)") << "kept for inspection";
    EXPECT_EQ(Open().GetInt("coins"), 1);
}

TEST_F(DataGroupSafetyTest, ValuesOutOfRangeAreClampedAndSaveReadsBackTheSame)
{
    // 4294967299 is 2^32 + 3, so cutting it to 32 bits would give a harmless-looking 3; expecting
    // INT_MAX tells clamping from wrapping.
    Write(At("intData"), R"({"big": 4294967299, "low": -9999999999, "huge": 99999999999999999999, "ok": 3})");
    // 1e300 fits a double but not a float, while 1e999 is too large even for a double, so both
    // kinds of overflow are covered.
    Write(At("floatData"), R"({"big": 1e300, "overflow": 1e999, "ok": 0.5})");
    Engine::LogCapture log;
    DataGroup group = Open();
    EXPECT_EQ(group.GetInt("big"), INT_MAX);
    EXPECT_EQ(group.GetInt("low"), INT_MIN);
    EXPECT_EQ(group.GetInt("huge", 7), 7) << "beyond 64 bits the number is a float: the wrong type";
    EXPECT_EQ(group.GetInt("ok"), 3);
    EXPECT_EQ(group.GetFloat("big"), FLT_MAX);
    EXPECT_EQ(group.GetFloat("overflow"), FLT_MAX);
    EXPECT_EQ(group.GetFloat("ok"), 0.5f);
    for (const char* key : { "'big'", "'low'", "'overflow'" })
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, key)) << key;

    // JSON has no notation for infinity or NaN. The first comes back as the nearest finite float,
    // the second leaves no entry at all.
    group.SetFloat("inf", -std::numeric_limits<float>::infinity());
    group.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    group.SetString("utf", "a\xFF");
    ASSERT_TRUE(group.Dump());
    const DataGroup again = Open();
    // The clamped values are already in memory after the first load, so saving and loading again
    // must not change them.
    EXPECT_EQ(again.intData, group.intData);
    EXPECT_EQ(again.GetFloat("inf"), -FLT_MAX);
    EXPECT_FALSE(again.floatData.count("nan"));
    EXPECT_EQ(again.GetString("utf"), "a\xEF\xBF\xBD");
}

} // namespace
