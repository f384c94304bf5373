// The game executable's streams and start-up: results on stdout and logs on stderr (colour
// tags removed off a terminal, the shown level chosen with --log-level), and a copy of the
// program with no resource folder anywhere stopping at once with one line.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every scratch folder of these runs is named after them.
struct TempDir : TestSupport::TempDir {
    TempDir()
        : TestSupport::TempDir("qb-cli")
    {
    }
};

using TestSupport::ReadAll;

struct GameRun {
    int status = -1; // the exit code; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args` in the folder `cwd`, its two streams kept apart.
GameRun RunGame(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir, const fs::path& cwd)
{
    std::vector<std::string> argv { program.string() };
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    GameRun run;
    // posix_spawn has no portable working-directory action: the child changes into it.
    const fs::path before = fs::current_path();
    fs::current_path(cwd);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), environ);
    fs::current_path(before);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        run.err = "could not start " + argv[0];
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(GameCommandLine, AnAutoplayRunPrintsOnlyItsResultsOnStdoutAndLogsOnStderr)
{
    static const std::regex result(R"((level \d+ (won|lost) round=.*|lottery .*|skin bought .*|summary levels=.*))");
    struct Case {
        const char* name;
        std::vector<std::string> level;
        bool infoShown;
    };
    const Case cases[] = {
        { "the bot's default", {}, false },
        { "--log-level info", { "--log-level", "info" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_FALSE(dir.path.empty());
        std::vector<std::string> args { "--headless", "--autoplay", "--levels", "1", "--seed", "1", "--offline",
            "--data-dir", (dir.path / "data").string() };
        args.insert(args.end(), c.level.begin(), c.level.end());
        const GameRun run = RunGame(QB_GAME_BINARY, args, dir.path, fs::current_path());
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_GE(lines.size(), 2u) << run.out;
        for (const std::string& line : lines)
            EXPECT_TRUE(std::regex_match(line, result)) << "not a result: " << line;
        EXPECT_EQ(run.err.find("[Info]") != std::string::npos, c.infoShown) << run.err.substr(0, 2000);
        // Off a terminal the console's colour tags are gone.
        EXPECT_EQ(run.err.find("<color="), std::string::npos) << run.err.substr(0, 2000);
    }
}

TEST(GameCommandLine, NoResourceFolderAnywhereStopsAtOnceWithOneLine)
{
    // A copy of the program outside its build tree, run in an empty folder, finds none.
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path bin = dir.path / "bin";
    fs::create_directories(bin);
    const fs::path copy = bin / "quiz-bridge";
    fs::copy_file(QB_GAME_BINARY, copy);
    const GameRun run = RunGame(copy, { "--headless", "--frames", "600" }, dir.path, dir.path);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("--resources"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find((bin / "resources").string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find((dir.path / "resources").string()), std::string::npos) << lines[0];
    EXPECT_TRUE(run.out.empty()) << run.out;

    // A folder named with --resources that holds no data is refused the same way.
    const GameRun named = RunGame(QB_GAME_BINARY, { "--headless", "--resources", bin.string() }, dir.path, dir.path);
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(Lines(named.err).size(), 1u) << named.err;
    EXPECT_NE(named.err.find(bin.string()), std::string::npos) << named.err;
}

} // namespace
