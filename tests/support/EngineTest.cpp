/*
 * Gives each test its own data directory and builds the engine runtime over it, with the same seed
 * at every boot.
 */
#include "tests/support/EngineTest.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace TestSupport {

TempDir::TempDir()
{
    static std::atomic<int> counter { 0 };
    auto base = std::filesystem::temp_directory_path()
        / ("qb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-"
            + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(base);
    path_ = base.string();
}

TempDir::~TempDir()
{
    // With an error_code a failed removal is ignored and does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ResourceRoot()
{
    return std::string(QB_SOURCE_DIR) + "/resources";
}

void EngineTest::Boot(std::string resourceRoot)
{
    // The old runtime goes first, so two never share the data directory.
    runtime.reset();
    Engine::RuntimeConfig config;
    config.dataDir = dataDir.path();
    config.resourceRoot = std::move(resourceRoot);
    config.seed = 1234;
    runtime = std::make_unique<Engine::Runtime>(config);
}

void EngineTest::StepSeconds(double seconds, double dt)
{
    // Adding 0.5 rounds to the nearest frame: 0.1 s at 1/60 gives 6 even if the quotient falls
    // just below it.
    int frames = static_cast<int>(seconds / dt + 0.5);
    StepFrames(frames, dt);
}

} // namespace TestSupport
