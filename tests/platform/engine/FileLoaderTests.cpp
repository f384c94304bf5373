// The loader thread of file reads: a read nobody can finish yet leaves the caller free,
// and a failed read completes with the reason instead of escaping.
#include "platform/engine/detail/FileLoader.h"
#include "tests/support/EngineTest.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

using Engine::detail::FileLoader;
using Engine::detail::FileRead;

namespace {
bool WaitDone(const FileRead& read)
{
    for (int i = 0; i < 5000 && !read.done.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return read.done.load();
}

// A disk that holds the read of "slow" until the test lets it go.
std::atomic<bool> slowReleased { false };
void SlowDiskRead(FileRead& read)
{
    while (read.file.ends_with("/slow") && !slowReleased.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Engine::detail::ReadWholeFile(read);
}
} // namespace

TEST(FileLoaderTest, AReadThatCannotFinishYetHoldsNobodyAndTheOnesBehindItWait)
{
    TestSupport::TempDir dir;
    std::ofstream(dir.path() + "/slow") << "at last";
    std::ofstream(dir.path() + "/quick") << "quick";

    slowReleased = false;
    FileLoader loader(&SlowDiskRead);
    auto slow = loader.Read(dir.path() + "/slow"); // holds the worker until released
    auto quick = loader.Read(dir.path() + "/quick");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(slow->done.load());
    EXPECT_FALSE(quick->done.load()); // one worker, reads in order

    slowReleased = true;
    ASSERT_TRUE(WaitDone(*slow));
    ASSERT_TRUE(WaitDone(*quick));
    EXPECT_TRUE(slow->ok);
    EXPECT_EQ(std::string(slow->bytes.begin(), slow->bytes.end()), "at last");
    EXPECT_EQ(std::string(quick->bytes.begin(), quick->bytes.end()), "quick");
}

TEST(FileLoaderTest, AFailedReadCompletesWithItsReason)
{
    TestSupport::TempDir dir;
    FileLoader loader;
    auto gone = loader.Read(dir.path() + "/gone.json");
    ASSERT_TRUE(WaitDone(*gone));
    EXPECT_FALSE(gone->ok);
    EXPECT_TRUE(gone->bytes.empty());
    EXPECT_NE(gone->error.find("No such file"), std::string::npos) << gone->error;
}
