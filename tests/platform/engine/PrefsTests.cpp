// The preference store: typed values, persistence across restarts, corrupt files and
// atomic writes under a killed writer.
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {
using PrefsTest = TestSupport::EngineTest;
// Stores preferences, restarts the engine with Boot and reads them back, then tries a damaged file
// and a writer killed while saving. The data directory outlives a Boot within a test, so the new
// runtime finds the file the old one left. Read returns a file's bytes unchanged, or an empty
// string if the file cannot be opened.
std::string Read(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(PrefsTest, TypedValuesSurviveARestart)
{
    PlayerPrefs::SetInt("Level", 7);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("GDPR_store", "1,0,1");
    Step(); // flushed at the end of the frame that changed them
    Boot();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("GDPR_store"), "1,0,1");
    // A key read as another type gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "d"), "d");
    PlayerPrefs::DeleteKey("Level");
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
}

TEST_F(PrefsTest, PauseAndQuitFlush)
{
    PlayerPrefs::SetInt("Money", 40);
    runtime->SetPaused(true);
    // Pausing saves at once, with no Step in between.
    EXPECT_FALSE(runtime->prefs().dirty());
    PlayerPrefs::SetInt("Money", 41);
    // No frame runs after this change, so the end-of-frame save cannot be what keeps 41.
    runtime->Quit();
    Boot();
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 41);
}

TEST_F(PrefsTest, CorruptFileIsMovedAsideAndDefaultsUsed)
{
    // The runtime goes first, so that no live store shares the file while it is being damaged.
    runtime.reset();
    const std::string file = dataDir.path() + "/prefs.json";
    {
        std::ofstream out(file);
        // The JSON breaks off before its closing braces, as a half-written file would.
        out << "{\"ints\": {\"Level\": 3";
    }
    LogCapture log;
    Boot();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json"));
    EXPECT_TRUE(std::filesystem::exists(file + ".corrupt"));
    // The damaged bytes are kept as they were, not just replaced by defaults.
    EXPECT_EQ(Read(file + ".corrupt"), "{\"ints\": {\"Level\": 3");
}

TEST_F(PrefsTest, KilledWriterLeavesACompleteState)
{
    const std::string file = dataDir.path() + "/atomic.json";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop by itself, so it cannot return into the test runner; the
    // kill below ends it.
    if (child == 0) {
        // Each save writes a document whose fields all carry the same counter.
        for (int i = 0;; ++i) {
            nlohmann::json doc;
            doc["counter"] = i;
            // The letter follows from the counter, 27 giving 'b' for example, so the parent can
            // work out the expected payload.
            doc["payload"] = std::string(4096, static_cast<char>('a' + i % 26));
            doc["check"] = i;
            WriteFileAtomic(file, doc.dump());
        }
    }
    // Waits up to about a second (200 times 5 ms) for the first save.
    for (int attempt = 0; attempt < 200 && !std::filesystem::exists(file); ++attempt)
        usleep(5000);
    // Gives the child time for further saves, so that the kill comes while it is rewriting an
    // existing file.
    usleep(60000);
    kill(child, SIGKILL);
    int status = 0;
    // Reaps the child, so it is certainly gone before the file is read.
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto doc = nlohmann::json::parse(Read(file)); // throws if torn
    const int counter = doc["counter"].get<int>();
    EXPECT_EQ(doc["check"].get<int>(), counter);
    EXPECT_EQ(doc["payload"].get<std::string>(), std::string(4096, static_cast<char>('a' + counter % 26)));
    EXPECT_GT(counter, 0);
}
