// Shared set-up of the fuzz targets: one engine runtime with a private data directory,
// quiet logs (they would dominate the run time), and a check that aborts so the fuzzer
// keeps the input.
#pragma once

#include "platform/engine/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spdlog/spdlog.h>
#include <string>
#include <unistd.h>

namespace FuzzSupport {

inline std::string ScratchDir(const char* what)
{
    auto dir
        = std::filesystem::temp_directory_path() / ("qb-fuzz-" + std::string(what) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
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
