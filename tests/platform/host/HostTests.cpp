// Hosts: the headless frame loop, and the desktop host drawing the sandbox scene
// offscreen, checked at known pixels so the axis and rotation conventions stay put.
#include "content/scenes/TestScene.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/RenderDevice.h"
#include "tests/support/EngineTest.h"

#include <glm/glm.hpp>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {
// Creates hosts through CreateHost with the small picture size set here and advances them with Run
// or StepFrame, then checks frame counts, timing, exits and the pixels read back. A frame count of
// -1 sets no end, so a signal or quitRequested has to stop such a run. Tests that draw hand
// SceneDrawer::Collect to Host before creating one and load TestScene between creation and Run.
// The desktop tests are skipped where CreateHost returns no host.
HostOptions Options(const TestSupport::TempDir& dir, bool headless, int frames)
{
    HostOptions o;
    o.headless = headless;
    o.frames = frames;
    o.dataDir = dir.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    o.width = 270;
    o.height = 480;
    return o;
}

// Expects tightly packed rows of four bytes per pixel and drops the alpha. With w = 270, pixel (5,
// 2) starts at byte (2 * 270 + 5) * 4 = 2180. Nothing checks the range, so x and y must lie inside
// the picture.
glm::vec3 Pixel(const std::vector<uint8_t>& rgba, int w, int x, int y)
{
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return { rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f };
}
} // namespace

TEST(HeadlessHost, RunsTheRequestedFramesAtAFixedFrameTime)
{
    TestSupport::TempDir dir;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(Options(dir, true, 30));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->Run(), 0);
    EXPECT_EQ(host->framesRun(), 30);
    EXPECT_EQ(Time::frameCount(), 30);
    // Half a second for 30 frames means 1/60 s per frame, however fast the loop really ran.
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 1e-4);
    EXPECT_EQ(host->renderDevice()->Stats().frames, 30u);
}

TEST(HeadlessHost, FrameStatsCoverEveryFrameOfTheRun)
{
    TestSupport::TempDir dir;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    HostOptions o = Options(dir, true, 40);
    // Set before CreateHost, which receives the options.
    o.stats = true;
    auto host = CreateHost(o);
    ASSERT_TRUE(host);
    Content::RegisterTestScene();
    host->runtime().scenes().LoadScene("TestScene");
    ASSERT_EQ(host->Run(), 0);
    const FrameStatsSummary s = host->FrameStats();
    EXPECT_EQ(s.frames, 40);
    EXPECT_GT(s.logicP99Ms, 0.0);
    // Times vary between machines, so only their order and sign are checked: a median can never
    // exceed the 99th percentile of the same samples.
    EXPECT_LE(s.logicMedianMs, s.logicP99Ms);
    EXPECT_GT(s.renderP99Ms, 0.0);
    EXPECT_LE(s.renderMedianMs, s.renderP99Ms);
    EXPECT_GT(s.peakRssKb, 0);
    const std::string text = s.ToString();
    for (const char* line : { "frames: 40", "logic ms: median", "render ms: median", "peak RSS:" })
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// A SIGINT or SIGTERM (Ctrl-C, a supervisor stopping the bot) ends the run at the next
// frame boundary, headless too, and the preference store is flushed on the way out.
TEST(HeadlessHost, AStopSignalEndsTheRunAndSavesOnTheWayOut)
{
    // The second round also shows that a stop does not carry over: its new host must still run a
    // first frame.
    for (int signal : { SIGTERM, SIGINT }) {
        TestSupport::TempDir dir;
        auto host = CreateHost(Options(dir, true, -1));
        ASSERT_TRUE(host);
        ASSERT_TRUE(host->StepFrame());
        PlayerPrefs::SetInt("stopped", 1);
        // raise returns after the handler has run, so the very next StepFrame must already see the
        // stop.
        std::raise(signal);
        EXPECT_FALSE(host->StepFrame()) << signal;
        EXPECT_EQ(host->Run(), 0);
        // The file is looked for after the host is destroyed, so a flush made during its
        // destruction counts.
        host.reset();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path()) / "prefs.json")) << signal;
    }
}

// A frame that never ends (a read that blocks, a loop) does not swallow the stop signal:
// a few seconds after it the signal's default action ends the process.
TEST(HeadlessHost, AStopSignalEndsAFrameThatNeverEnds)
{
    TestSupport::TempDir dir;
    // The signal is meant to kill the process that receives it, so the host runs in a child and
    // the parent watches.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto host = CreateHost(Options(dir, true, -1));
        struct Stuck : Behaviour {
            void Update() override
            {
                // The first frames pass normally; from frame 3 on Update never returns, so no
                // frame boundary is reached where the stop could be noticed.
                if (Time::frameCount() == 3)
                    while (true)
                        ::usleep(10'000);
            }
        };
        GameObject::Create("Stuck")->AddComponent<Stuck>();
        host->Run();
        ::_exit(0);
    }
    ::usleep(300'000);
    ::kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    // Polls up to 200 times with 50 ms between, about 10 seconds, so a swallowed signal fails the
    // test instead of hanging it.
    for (int i = 0; i < 200 && ended == 0; ++i) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0)
            ::usleep(50'000);
    }
    // The stuck child is killed and reaped before the failure is reported, so it does not outlive
    // the test.
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the stop signal was swallowed by a frame that never ends";
    }
    // A normal exit, such as the _exit(0) after Run, would not satisfy this: the child must have
    // died of SIGTERM itself.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST(HeadlessHost, QuitEndsTheLoop)
{
    TestSupport::TempDir dir;
    auto host = CreateHost(Options(dir, true, -1));
    struct Quitter : Behaviour {
        void Update() override
        {
            // The frame that asks to quit is still completed and counted, hence 5 frames run.
            if (Time::frameCount() == 5)
                Runtime::Current()->app().quitRequested = true;
        }
    };
    GameObject::Create("Q")->AddComponent<Quitter>();
    EXPECT_EQ(host->Run(), 0);
    EXPECT_EQ(host->framesRun(), 5);
}

TEST(DesktopHost, DrawsTheSandboxSceneAsTheCameraSeesIt)
{
    TestSupport::TempDir dir;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(Options(dir, false, 3));
    if (!host)
        GTEST_SKIP() << "no GL window in this environment";
    Content::RegisterTestScene();
    host->runtime().scenes().LoadScene("TestScene");
    ASSERT_EQ(host->Run(), 0);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // The size comes back with the pixels, and the sampling below uses these values instead of the
    // requested ones.
    ASSERT_TRUE(host->renderDevice()->ReadPixels(rgba, w, h));
    ASSERT_EQ(w, 270);
    // Rows start at the bottom. The sky is at the top, the ground below the middle.
    glm::vec3 sky = Pixel(rgba, w, 5, h - 5);
    EXPECT_GT(sky.b, sky.r);
    glm::vec3 ground = Pixel(rgba, w, 5, h / 3);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
    // The red box stands on +x: right of centre, and nothing red on the left half.
    auto isRed = [](glm::vec3 c) { return c.r > 0.4f && c.g < 0.3f && c.b < 0.3f; };
    auto isGreenBall = [](glm::vec3 c) { return c.g > 0.5f && c.r < 0.35f && c.b < 0.5f && c.b > 0.15f; };
    // Counting over the whole picture tolerates small shifts and soft edges, which single sample
    // points would not.
    int redRight = 0, redLeft = 0, ballTop = 0, ballBottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec3 c = Pixel(rgba, w, x, y);
            if (isRed(c))
                (x > w / 2 ? redRight : redLeft)++;
            // Only columns within w / 6 of the centre count, 91 to 179 at a width of 270, which
            // keeps green at the sides out.
            if (isGreenBall(c) && std::abs(x - w / 2) < w / 6)
                (y > h / 2 ? ballTop : ballBottom)++;
        }
    EXPECT_GT(redRight, 50);
    EXPECT_EQ(redLeft, 0);
    // The sphere is above the origin (+y): in the upper half of the picture.
    EXPECT_GT(ballTop, 50);
    // Some matching pixels in the lower half are tolerated, as long as they stay below a quarter
    // of those above.
    EXPECT_LT(ballBottom, ballTop / 4);
}

TEST(DesktopHost, WithGlesTheGameRunsAndShootsOnAnEsContext)
{
    TestSupport::TempDir dir;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    HostOptions o = Options(dir, false, 3);
    o.gles = true;
    o.screenshotPath = dir.path() + "/es.png";
    auto host = CreateHost(o);
    if (!host)
        GTEST_SKIP() << "no GL window in this environment";
    auto* device = dynamic_cast<GlRenderDevice*>(host->renderDevice());
    // The cast gives null for another kind of device, and the lines below dereference it, so the
    // test must stop here.
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->Features().es) << device->Description();
    Content::RegisterTestScene();
    host->runtime().scenes().LoadScene("TestScene");
    // Run's result also covers the screenshot, so a failed write shows up as a non-zero value.
    ASSERT_EQ(host->Run(), 0) << "the screenshot was not written";
    // A lower bound on the size catches an empty or stub file without tying the test to exact
    // image bytes.
    EXPECT_GT(std::filesystem::file_size(o.screenshotPath), 1000u);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(device->ReadPixels(rgba, w, h));
    const glm::vec3 sky = Pixel(rgba, w, 5, h - 5);
    EXPECT_GT(sky.b, sky.r);
}
