// The game executable's `--stats` figures: printed at the end of a run however it ends
// (the autoplay bot's last level, or a stop signal in the middle of a run), after
// everything else the run printed.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every scratch folder of these runs is named after them.
struct TempDir : TestSupport::TempDir {
    TempDir()
        : TestSupport::TempDir("qb-stats")
    {
    }
};

using TestSupport::ReadAll;

struct GameRun {
    int status = -1; // the exit code; -1 when it did not exit normally
    std::string output;
};

// Runs the game with `args`, its output (both streams) going to a file. With `stopAfter`
// set, a SIGTERM is sent once that text has been printed (within two minutes).
GameRun RunGame(const std::vector<std::string>& args, const fs::path& dir, const char* stopAfter)
{
    const fs::path log = dir / "run.log";
    std::vector<std::string> argv { QB_GAME_BINARY };
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    GameRun run;
    if (spawned != 0) {
        run.output = "could not start " + argv[0];
        return run;
    }
    int status = 0;
    bool exited = false;
    if (stopAfter) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (ReadAll(log).find(stopAfter) == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!exited)
            kill(pid, SIGTERM);
    }
    if (!exited)
        waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadAll(log);
    return run;
}

TEST(GameStats, PrintedLastAfterAnAutoplayRunAndAfterAStopSignal)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* stopAfter; // null: the run ends by itself
        int status;
        const char* before; // printed before the figures
    };
    const std::vector<std::string> bot { "--headless", "--autoplay", "--seed", "1", "--offline", "--stats" };
    const auto with = [&bot](std::vector<std::string> more) {
        more.insert(more.begin(), bot.begin(), bot.end());
        return more;
    };
    const Case cases[] = {
        { "autoplay to the end", with({ "--levels", "1" }), nullptr, 0, "summary levels=1 won=1" },
        // The bot stops at the next frame; it played fewer levels than asked: status 1.
        { "autoplay stopped", with({ "--levels", "50" }), "level 1 won", 1, "summary levels=1 " },
        { "a plain run stopped", { "--headless", "--offline", "--stats" }, "Level pre-load took", 0,
            "Level pre-load took" },
    };
    static const std::regex figures(
        R"(frames: ([0-9]+)\nlogic ms: median [0-9.]+, p99 [0-9.]+\nrender ms: median [0-9.]+, p99 [0-9.]+\n)"
        R"(draw calls: median [0-9]+, max [0-9]+\n)"
        R"(peak RSS: [0-9.]+ MB\n$)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_FALSE(dir.path.empty());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), { "--data-dir", (dir.path / "data").string() });
        const GameRun run = RunGame(args, dir.path, c.stopAfter);
        const std::string tail = run.output.substr(run.output.size() > 1500 ? run.output.size() - 1500 : 0);
        EXPECT_EQ(run.status, c.status) << tail;
        std::smatch m;
        const bool printed = std::regex_search(run.output, m, figures);
        EXPECT_TRUE(printed) << tail;
        if (!printed)
            continue;
        EXPECT_GT(std::stoll(m[1].str()), 0);
        const size_t before = run.output.find(c.before);
        EXPECT_NE(before, std::string::npos) << tail;
        EXPECT_LT(before, static_cast<size_t>(m.position(0))) << tail;
    }
}

// True once some process holds the data folder's lock.
bool FolderInUse(const fs::path& data)
{
    const int fd = ::open((data / ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Two games on one data folder would overwrite each other's progress: the second says so
// and exits with status 3, and the folder is free again once the first has gone.
TEST(GameRuns, ASecondGameOnADataFolderInUseSaysSoAndExitsWithStatus3)
{
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path data = dir.path / "data";
    std::vector<std::string> argv { QB_GAME_BINARY, "--headless", "--offline", "--data-dir", data.string() };
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (dir.path / "first.log").c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, cargv[0], &files, nullptr, cargv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!FolderInUse(data) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(FolderInUse(data));

    const std::vector<std::string> shortRun { "--headless", "--offline", "--frames", "5", "--data-dir", data.string() };
    const GameRun second = RunGame(shortRun, dir.path, nullptr);
    EXPECT_EQ(second.status, 3) << second.output;
    EXPECT_NE(second.output.find("is in use by another running game; this one exits"), std::string::npos)
        << second.output;

    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const GameRun third = RunGame(shortRun, dir.path, nullptr);
    EXPECT_EQ(third.status, 0) << third.output;
}

} // namespace
