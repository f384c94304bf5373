// A timing run of the real boot: the game is started as a new process (`--headless
// --boot-report`) several times and each start is timed from the spawn to the line the
// game prints at its first level frame, so the dynamic loading before main counts too.
// The game steps frames until the level is shown rather than for a fixed count, and
// its file reads finish at fixed frames, so a loaded machine makes a run slower but never
// a different run. The first start is on an empty data folder (a new player), the
// others on the folder it left (a returning player). Prints each figure's median and
// the spread; the launcher's start delay, a fixed wait, is taken out.
//
//   boot_load_run [game executable] [runs]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    bool ok = false;
    double spawnToLevelMs = 0; // spawn to the level's first frame, start delay taken out
    double mainToLevelMs = 0; // as the game measured it, from main, start delay taken out
};

// Runs one boot; the game's line is "boot: first level frame F at T ms from main, U ms
// without the start delay (N frames, D ms)".
Start RunOnce(const std::string& game, const std::string& dataDir)
{
    Start result;
    int out[2];
    if (::pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args { game, "--headless", "--boot-report", "--data-dir", dataDir };
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto spawned = Clock::now();
    const int failed = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed != 0) {
        ::close(out[0]);
        std::fprintf(stderr, "boot_load_run: cannot start %s\n", game.c_str());
        return result;
    }
    std::string text, line;
    std::array<char, 4096> chunk {};
    double seen = -1;
    for (;;) {
        const ssize_t n = ::read(out[0], chunk.data(), chunk.size());
        if (n <= 0)
            break;
        text.append(chunk.data(), static_cast<size_t>(n));
        const size_t at = text.find("boot: first level frame");
        if (seen < 0 && at != std::string::npos && text.find('\n', at) != std::string::npos) {
            seen = std::chrono::duration<double, std::milli>(Clock::now() - spawned).count();
            line = text.substr(at, text.find('\n', at) - at);
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    long frame = 0, delayFrames = 0;
    double fromMain = 0, withoutDelay = 0, delay = 0;
    if (seen < 0
        || std::sscanf(line.c_str(),
               "boot: first level frame %ld at %lf ms from main, %lf ms without the start delay (%ld frames, %lf ms)",
               &frame, &fromMain, &withoutDelay, &delayFrames, &delay)
            != 5) {
        std::fprintf(stderr, "boot_load_run: the game did not reach a level frame (exit status %d)\n", status);
        return result;
    }
    result.ok = true;
    result.spawnToLevelMs = seen - delay;
    result.mainToLevelMs = withoutDelay;
    return result;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : "app/quiz-bridge";
    const int runs = argc > 2 ? std::max(2, std::atoi(argv[2])) : 11;
    char pattern[] = "/tmp/quiz-bridge-boot-run-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) {
        std::fprintf(stderr, "boot_load_run: no temporary folder\n");
        return 1;
    }
    const std::string dataDir = std::string(made) + "/data";
    const Start first = RunOnce(game, dataDir);
    std::vector<double> spawn, main;
    for (int i = 1; i < runs; ++i) {
        const Start s = RunOnce(game, dataDir);
        if (!s.ok)
            break;
        spawn.push_back(s.spawnToLevelMs);
        main.push_back(s.mainToLevelMs);
    }
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
    if (!first.ok || spawn.size() != static_cast<size_t>(runs - 1))
        return 1;
    std::printf("boot to the first level frame, start delay taken out:\n");
    std::printf(
        "  new player:       %.1f ms from the spawn (%.1f ms from main)\n", first.spawnToLevelMs, first.mainToLevelMs);
    std::printf("  returning player: median %.1f ms from the spawn (min %.1f, max %.1f), median %.1f ms from main, "
                "%zu runs\n",
        Median(spawn), *std::min_element(spawn.begin(), spawn.end()), *std::max_element(spawn.begin(), spawn.end()),
        Median(main), spawn.size());
    return 0;
}
