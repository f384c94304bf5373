// Shared set-up of the fuzz targets: one engine runtime with a private data directory,
// quiet logs (they would dominate the run time), and a check that aborts so the fuzzer
// keeps the input.
//
// Scratch folders are in memory when the machine offers it (/dev/shm): the targets that
// save per input then cost no disk flushes. They are removed when the target exits, and
// those of targets that died (a crash, a kill) go when the next one starts.
#pragma once

#include "platform/engine/Runtime.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <spdlog/spdlog.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace FuzzSupport {

inline std::vector<std::string>& MadeFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

inline void RemoveMadeFolders()
{
    std::error_code ec;
    for (const std::string& folder : MadeFolders())
        std::filesystem::remove_all(folder, ec);
}

inline std::filesystem::path ScratchBase()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// "qb-fuzz-<what>-<pid>" folders of processes that no longer run.
inline void RemoveDeadFolders(const std::filesystem::path& base)
{
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(base, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with("qb-fuzz-"))
            continue;
        const size_t dash = name.rfind('-');
        const std::string digits = name.substr(dash + 1);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto pid = static_cast<pid_t>(std::stol(digits));
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
            std::error_code removeError;
            std::filesystem::remove_all(it->path(), removeError);
        }
    }
}

inline std::string ScratchDir(const char* what)
{
    static std::once_flag once;
    const std::filesystem::path base = ScratchBase();
    std::call_once(once, [&] {
        RemoveDeadFolders(base);
        // The list exists before the handler is registered, so it is still there when the
        // handler runs at exit.
        (void)MadeFolders();
        std::atexit(&RemoveMadeFolders);
    });
    auto dir = base / ("qb-fuzz-" + std::string(what) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    MadeFolders().push_back(dir.string());
    return dir.string();
}

inline Engine::Runtime& Runtime(const std::string& resourceRoot = {})
{
    static std::unique_ptr<Engine::Runtime> runtime = [&] {
        spdlog::set_level(spdlog::level::off);
        Engine::RuntimeConfig config;
        config.dataDir = ScratchDir("data");
        config.resourceRoot = resourceRoot;
        config.seed = 1;
        return std::make_unique<Engine::Runtime>(config);
    }();
    return *runtime;
}

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                        \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

} // namespace FuzzSupport
