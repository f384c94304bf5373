// A FIFO (or another file that is not a regular file) in the place of a saved file, a
// settings file or a packaged resource: every reader refuses it at once, naming it,
// instead of waiting for a writer that never comes.
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafeJson.h"
#include "platform/engine/detail/FileLoader.h"
#include "tests/support/EngineTest.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class NonRegularFileTest : public TestSupport::EngineTest {
protected:
    // Runs `read` with the FIFO at `path` in place; true when it returned within a few
    // seconds. A reader stuck in open() is released by opening the FIFO's other end.
    static bool ReturnsWithoutAWriter(const std::string& path, const std::function<void()>& read)
    {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        auto done = std::async(std::launch::async, read);
        const bool returned = done.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
        if (!returned) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        done.wait();
        fs::remove(path);
        return returned;
    }
};

TEST_F(NonRegularFileTest, AFifoIsRefusedAtOnceByEveryReader)
{
    const std::string prefs = dataDir.path() + "/fifo-prefs.json";
    std::string error;
    bool refused = false;
    EXPECT_TRUE(ReturnsWithoutAWriter(prefs, [&] { refused = !SafeJson::ReadFile(prefs, error); }));
    EXPECT_TRUE(refused);
    EXPECT_EQ(error, "not a regular file");

    LogCapture log;
    EXPECT_TRUE(ReturnsWithoutAWriter(prefs, [&] {
        PreferenceStore store(prefs);
        EXPECT_EQ(store.GetInt("a", 3), 3);
    }));
    EXPECT_TRUE(log.Contains("fifo-prefs.json"));

    // A resource file turned into a FIFO between the look-up and the read.
    const std::string root = dataDir.path() + "/res";
    fs::create_directories(root + "/Data");
    const std::string resource = root + "/Data/Doc.json";
    detail::FileRead read;
    read.file = resource;
    EXPECT_TRUE(ReturnsWithoutAWriter(resource, [&] { detail::ReadWholeFile(read); }));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "not a regular file");
}

} // namespace
