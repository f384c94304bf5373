// The preference store against a hostile or unlucky world: kills mid-save, values out of
// range, invalid UTF-8, huge and deeply nested files, leftover temporaries and a data
// directory that cannot be written.
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SafeJson.h"
#include "platform/engine/SaveHealth.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillLoop.h"

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/stat.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Puts PreferenceStore, PlayerPrefs, SafeJson and SaveHealth to work on real files below the
// test's data folder. A test typically drops the runtime, places a file or an obstacle, and calls
// Boot so that a new store meets it. Step lets the running store write its changes, and another
// Boot shows what really reached the disk. A LogCapture has to exist before the step whose
// warnings it should hold.
class SaveSafetyTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        // Reset comes before the base set-up, so that what the new runtime reports starts from a
        // clean state.
        SaveHealth::Reset();
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        // The base goes first here, so a failure reported while it shuts down is wiped too and
        // does not reach the next test.
        EngineTest::TearDown();
        SaveHealth::Reset();
    }
    std::string File(const char* name = "prefs.json") const { return dataDir.path() + "/" + name; }
    static void Write(const std::string& path, const std::string& text)
    {
        // The stream closes when the function returns, so the whole text is in the file before the
        // next Boot reads it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static std::string Read(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string, not as an error.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Looks at the names directly in the folder, not in subfolders, and counts ".tmp" anywhere in
    // a name, as the pid follows it.
    static int CountTemporaries(const std::string& dir)
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().find(".tmp") != std::string::npos;
        return n;
    }
};

TEST_F(SaveSafetyTest, KilledSavesNeverTearLoseOrLeaveTemporaries)
{
    runtime.reset();
    TestSupport::ScratchDir dir;
    const std::string file = dir.path() + "/kill.json";
    // The fixed seed repeats the same random numbers in each run, though where a kill lands still
    // depends on scheduling.
    std::mt19937 rng(7);
    int torn = 0, lost = 0, stale = 0, leftBehind = 0;
    int64_t lastSaved = 0;
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        const int64_t reported = TestSupport::SaveUntilKilled(
            [&] {
                // These statics belong to the child that does the saving, so each new child opens
                // the file afresh and counts on from the n it finds there.
                static PreferenceStore* store = nullptr;
                static int n = 0;
                if (!store) {
                    store = new PreferenceStore(file);
                    n = store->GetInt("n");
                }
                ++n;
                store->SetInt("n", n);
                // Both strings follow from n, so a file mixing two saves gives itself away: n = 27
                // demands the copy "27" and 3000 times 'b'.
                store->SetString("copy", std::to_string(n));
                store->SetString("pad", std::string(3000, static_cast<char>('a' + n % 26)));
                store->Save(true);
                // The number is handed back after Save has returned, so a reported number stands
                // for a finished save.
                return static_cast<int64_t>(n);
            },
            rng, 6000);
        // A negative result carries no number, and the last known one stays the lower bound.
        if (reported >= 0)
            lastSaved = reported;
        // Counted before the store below opens, because opening it clears the temporaries a kill
        // left behind; the count for stale comes after.
        leftBehind += CountTemporaries(dir.path()) > 0;
        LogCapture log;
        PreferenceStore store(file);
        const int n = store.GetInt("n", 0);
        const bool complete = fs::exists(file) && store.GetString("copy") == std::to_string(n)
            && store.GetString("pad") == std::string(3000, static_cast<char>('a' + n % 26));
        // A missing file is not torn. A ".corrupt" file is, since the store has then put an
        // unreadable file aside and the fresh start would hide it.
        torn += (fs::exists(file) && !complete) || fs::exists(file + ".corrupt");
        // A larger n is fine: the kill may fall after a save but before its number was reported.
        lost += n < lastSaved;
        stale += CountTemporaries(dir.path());
    }
    PreferenceStore final(file);
    std::cout << "[ figures  ] preference store: " << kKills << " kills, " << final.GetInt("n") << " saves, " << torn
              << " torn, " << lost << " lost, " << stale << " stale temporaries (" << leftBehind
              << " kills left one behind before the reopen)\n";
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(stale, 0);
    EXPECT_GE(final.GetInt("n"), kKills) << "each child saves at least once before it is killed";
}

TEST_F(SaveSafetyTest, ValuesOutOfRangeAreClampedAndTheRestKept)
{
    runtime.reset();
    // 4294967299 is 2^32 + 3 and would become 3 if cut to 32 bits. 1e300 fits a double but not a
    // float, while 1e999 is too large for both. The string section holds a number under "wrong",
    // which must not cost its neighbour "name".
    Write(File(),
        R"({"ints": {"wraps": 4294967299, "low": -9999999999, "half": 2.5, "ok": 5},
            "floats": {"big": 1e300, "overflow": 1e999, "down": -1e999, "fine": 0.25},
            "strings": {"name": "kept", "wrong": 3}})");
    LogCapture log;
    Boot();
    // A zero in i or f means that this type is not checked for the key.
    struct Case {
        const char* key;
        int i;
        float f;
    };
    for (const Case& c : { Case { "wraps", INT_MAX, 0 }, Case { "low", INT_MIN, 0 }, Case { "half", 3, 0 },
             Case { "ok", 5, 0 }, Case { "fine", 0, 0.25f }, Case { "big", 0, FLT_MAX },
             Case { "overflow", 0, FLT_MAX }, Case { "down", 0, -FLT_MAX } }) {
        SCOPED_TRACE(c.key);
        if (c.i != 0) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.i);
        }
        if (c.f != 0) {
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key), c.f);
        }
        // Each changed value must be warned about by its quoted key, the rounded 2.5 included;
        // "ok" and "fine" fit as they are.
        if (std::string(c.key) != "ok" && std::string(c.key) != "fine") {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("'") + c.key + "'"));
        }
    }
    EXPECT_EQ(PlayerPrefs::GetString("name"), "kept");
    EXPECT_FALSE(fs::exists(File() + ".corrupt"));

    // Code-set infinities and NaN: clamped or refused, never saved as null.
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // The NaN is refused rather than replaced, so "fine" keeps the 0.25 loaded from the file, as
    // the read after the next Boot shows.
    PlayerPrefs::SetFloat("fine", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'fine': NaN"));
    Step(); // the clamped values are written back
    // JSON has no infinity or NaN. An absent file would pass this check as well, so the reads
    // after Boot carry the proof.
    EXPECT_EQ(Read(File()).find("null"), std::string::npos);
    Boot();
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), FLT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("fine"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("overflow"), FLT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("wraps"), INT_MAX);
}

TEST_F(SaveSafetyTest, InvalidUtf8IsStoredReplacedAndTheFlushNeverThrows)
{
    LogCapture log;
    // 0xFF can never occur in UTF-8, and 0xC3 needs a continuation byte that '(' is not. Each
    // turns into one U+FFFD, the bytes EF BF BD, and the '(' survives.
    PlayerPrefs::SetString("name", "ab\xFF\xC3("); // a stray byte and a cut sequence
    PlayerPrefs::SetInt("bad\xFEkey", 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "invalid UTF-8"));
    EXPECT_NO_THROW(Step());
    // A store that is no longer dirty has got its changes to disk, so the bad bytes did not block
    // the save.
    EXPECT_FALSE(runtime->prefs().dirty()) << "the file was written";
    Boot();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ab\xEF\xBF\xBD\xEF\xBF\xBD(");
    EXPECT_EQ(PlayerPrefs::GetInt("bad\xEF\xBF\xBDkey"), 4);

    // A file of another program with invalid bytes loads, only those bytes replaced.
    runtime.reset();
    Write(File(), "{\"ints\": {\"level\": 9}, \"strings\": {\"s\": \"x\xFFy\"}}");
    Boot();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x\xEF\xBF\xBDy");
}

TEST_F(SaveSafetyTest, HugeAndDeepFilesAreRefusedNamingTheFile)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // The last case writes "[" and then stretches the file with zero bytes to one byte over the
    // limit; the comma expression does the write first and passes the path on.
    const Case cases[] = {
        { "20000 deep", [](const std::string& f) { Write(f, std::string(20000, '[') + std::string(20000, ']')); },
            "nested deeper" },
        { "deep inside a section",
            [](const std::string& f) {
                Write(f, "{\"strings\": {\"a\": " + std::string(300, '[') + std::string(300, ']') + "}}");
            },
            "nested deeper" },
        { "larger than the limit",
            [](const std::string& f) { fs::resize_file((Write(f, "["), f), SafeJson::kMaxFileBytes + 1); },
            "more than the limit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime.reset();
        // Removes what the case before it set aside, so the check for ".corrupt" below speaks for
        // this case.
        fs::remove(File() + ".corrupt");
        c.make(File());
        LogCapture log;
        Boot();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, File()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        EXPECT_TRUE(fs::exists(File() + ".corrupt"));
        // With the bad file out of the way, the store must be able to save and load again.
        PlayerPrefs::SetInt("after", 1);
        Step();
        Boot();
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    }
    // Deep values written by code cannot reach the file: the store holds flat values only,
    // and SafeJson refuses what it cannot serialise safely.
    const auto deep = SafeJson::Parse(std::string(SafeJson::kMaxDepth + 1, '['));
    // This text is one level too deep and also never closed; overLimit tells that the depth
    // stopped it and not the missing brackets.
    EXPECT_FALSE(deep.doc);
    EXPECT_TRUE(deep.overLimit);
    // Exactly kMaxDepth levels are still accepted.
    EXPECT_TRUE(SafeJson::Parse(std::string(SafeJson::kMaxDepth, '[') + std::string(SafeJson::kMaxDepth, ']')).doc);
    // A text already in memory (a packaged document) has the size limit of a file.
    const auto large = SafeJson::Parse("[" + std::string(SafeJson::kMaxFileBytes, ' ') + "]");
    // The two brackets bring this text to the limit plus 2 bytes; the one with kMaxFileBytes - 2
    // spaces lands exactly on the limit and must parse.
    EXPECT_FALSE(large.doc);
    EXPECT_TRUE(large.overLimit);
    EXPECT_NE(large.error.find("more than the limit"), std::string::npos) << large.error;
    EXPECT_TRUE(SafeJson::Parse("[" + std::string(SafeJson::kMaxFileBytes - 2, ' ') + "]").doc);
    EXPECT_FALSE(SafeJson::Parse("[").overLimit) << "a syntax error is not a limit";
}

TEST_F(SaveSafetyTest, StaleTemporariesGoWhenTheStoreOpens)
{
    runtime.reset();
    // A finished child gives a pid that no longer runs; the parent's runs.
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    // The child has to be reaped, as an ended but unreaped process still holds its pid and would
    // look alive.
    waitpid(dead, nullptr, 0);
    const std::string staleFile = File() + ".tmp" + std::to_string(dead);
    const std::string liveFile = File() + ".tmp" + std::to_string(getppid());
    // The same dead pid behind another file's name, so only the name can save it.
    const std::string otherFile = dataDir.path() + "/notes.json.tmp" + std::to_string(dead);
    Write(staleFile, "{");
    Write(liveFile, "{");
    Write(otherFile, "kept");
    Boot();
    EXPECT_FALSE(fs::exists(staleFile));
    EXPECT_TRUE(fs::exists(liveFile)) << "another running process may be saving";
    EXPECT_TRUE(fs::exists(otherFile)) << "only the store's own temporaries";
}

// The data folder a run creates is its owner's only, whatever the umask; one that
// exists keeps its mode.
TEST_F(SaveSafetyTest, ANewDataFolderIsForItsOwnerOnly)
{
    runtime.reset();
    RuntimeConfig config;
    config.dataDir = dataDir.path() + "/new/quiz-bridge";
    config.resourceRoot = TestSupport::ResourceRoot();
    // With no umask the folder's mode comes from the runtime alone; a strict umask such as 077
    // would hide a mode that is too wide.
    const mode_t umask = ::umask(0);
    runtime = std::make_unique<Runtime>(config);
    ::umask(umask);
    EXPECT_EQ(fs::status(config.dataDir).permissions(), fs::perms::owner_all);
    runtime.reset();
    // Widens the mode to 0750, which the second runtime has to leave alone.
    fs::permissions(config.dataDir, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
    runtime = std::make_unique<Runtime>(config);
    EXPECT_EQ(
        fs::status(config.dataDir).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(SaveSafetyTest, UnwritableDirectoryIsLoggedOnceRetriedAndReported)
{
    // A file where the data directory should be.
    runtime.reset();
    const std::string dir = dataDir.path() + "/blocked";
    Write(dir, "not a directory");
    RuntimeConfig config;
    config.dataDir = dir;
    config.resourceRoot = TestSupport::ResourceRoot();
    std::vector<SaveState> heard;
    // Added before the runtime exists, so that a failure during its construction is heard as well.
    const int listener = SaveHealth::AddListener([&](SaveState s) { heard.push_back(s); });
    LogCapture log;
    runtime = std::make_unique<Runtime>(config);

    PlayerPrefs::SetInt("coins", 10);
    // Long enough for repeated attempts, yet each message may be logged only once and the listener
    // hears the change of state, not every failure.
    StepFrames(600);
    EXPECT_EQ(log.Count("Cannot create the data directory"), 1u);
    EXPECT_EQ(log.Count("Cannot write"), 1u);
    EXPECT_EQ(SaveHealth::State(), SaveState::Failing);
    EXPECT_NE(SaveHealth::Reason().find(dir), std::string::npos);
    EXPECT_EQ(heard, std::vector<SaveState> { SaveState::Failing });
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10) << "kept in memory, the game goes on";

    // The directory comes back: a retry within the longest back-off saves and says so.
    fs::remove(dir);
    fs::create_directories(dir);
    // The back-off is counted in frames; the extra one leaves room for the attempt after the
    // longest wait.
    StepFrames(PreferenceStore::kMaxBackOff + 1);
    EXPECT_FALSE(runtime->prefs().dirty());
    EXPECT_EQ(SaveHealth::State(), SaveState::Ok);
    EXPECT_EQ(heard, (std::vector<SaveState> { SaveState::Failing, SaveState::Ok }));
    // The listener writes to the local vector heard, so it must go before the test returns.
    SaveHealth::RemoveListener(listener);
    // The old runtime has to end first: a plain assignment would construct the new one on the same
    // folder while the old still lived.
    runtime.reset();
    runtime = std::make_unique<Runtime>(config);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
}

} // namespace
