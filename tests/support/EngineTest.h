// Test fixture: a fresh engine runtime with a private data directory, and helpers to
// run frames at a fixed frame time.
#pragma once

#include "platform/engine/Runtime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace TestSupport {

// A unique, empty temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The repository's packaged resources folder.
std::string ResourceRoot();

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { Boot(); }
    void TearDown() override { runtime.reset(); }

    // Recreates the runtime; the data directory is kept (a restart of the app).
    void Boot(std::string resourceRoot = ResourceRoot());
    // Each step first lets the file reads asked for so far finish, so a load completes in
    // the next frame as it does on a device whose disk keeps up with its frames.
    void Step(double dt = kFrame)
    {
        runtime->resources().WaitForReads();
        runtime->Step(dt);
    }
    void StepFrames(int frames, double dt = kFrame)
    {
        for (int i = 0; i < frames; ++i)
            Step(dt);
    }
    // Steps until `seconds` of real time have passed.
    void StepSeconds(double seconds, double dt = kFrame);

    TempDir dataDir;
    std::unique_ptr<Engine::Runtime> runtime;
};

} // namespace TestSupport
