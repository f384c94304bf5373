// The analytics stand-ins' log file: a record is in the file whole or not at all, also
// when the disk fills in the middle of one, and the next record starts a line of its own.
#include "platform/engine/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "tests/support/EngineTest.h"

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>

namespace {

std::vector<std::string> Lines(const std::string& path, bool& endsWithNewline)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    endsWithNewline = text.empty() || text.back() == '\n';
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The process may write files up to `bytes` long (a full disk, as far as a writer can
// tell: the write that crosses it is short).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
    void (*previous_)(int) = nullptr;
};

TEST(AnalyticsLog, ARecordCutShortByAFullDiskLeavesNoHalfLine)
{
    TestSupport::TempDir dir;
    const std::string path = dir.path() + "/events.jsonl";
    Engine::LogCapture log;
    {
        Engine::Sdk::AnalyticsLog events(path, [] { return int64_t { 1 }; });
        events.Add("first", { { "n", 1 } });
        const auto size = std::filesystem::file_size(path);
        {
            FileSizeLimit full(size + 12);
            events.Add("second", { { "padding", std::string(200, 'x') } });
        }
        events.Add("third", { { "n", 3 } });
        EXPECT_EQ(events.records().size(), 3u);
    }
    // A torn line left by an earlier run (killed in a write) is cut before appending.
    {
        std::ofstream(path, std::ios::app) << R"({"time":1,"name":"torn)";
        Engine::Sdk::AnalyticsLog events(path, [] { return int64_t { 1 }; });
        events.Add("fourth");
    }
    bool endsWithNewline = false;
    const auto lines = Lines(path, endsWithNewline);
    EXPECT_TRUE(endsWithNewline);
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        const auto doc = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << line;
        names.push_back(doc.value("name", ""));
    }
    EXPECT_EQ(names, (std::vector<std::string> { "first", "third", "fourth" }));
    EXPECT_EQ(log.Count("Analytics: cannot write \"events.jsonl\""), 1u);
}

} // namespace
