// The sandbox drawn offscreen by the desktop host, then the same scene state drawn again
// through the other instancing path: the storage-buffer and the vertex-attribute paths
// must give the same pixels. The pictures go to <test binary dir>/painter_sandbox_*.png.
#include "content/scenery/PainterSandbox.h"
#include "framework/rendering/GPUInstance.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Screenshot.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GlShot.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

std::vector<uint8_t> DrawAgain(Host& host, GlRenderDevice& device, int width, int height)
{
    // The painters' per-frame step without the clock moving: the same instances again.
    TernFramework::Core::Rendering::GPUInstance::I->LateUpdate();
    RenderFrame frame;
    SceneDrawer::Collect(host.runtime(), device, frame, width, height);
    device.Render(frame, width, height);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(device.ReadPixels(rgba, w, h));
    EXPECT_EQ(w, width);
    return rgba;
}

} // namespace

TEST(PainterSandboxShot, StorageAndAttributePathsDrawTheSamePixels)
{
    TestSupport::TempDir dir;
    HostOptions o;
    o.dataDir = dir.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    o.width = 270;
    o.height = 480;
    o.realAudio = false;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(o);
    if (!host)
        GTEST_SKIP() << "no GL window in this environment";
    auto* device = dynamic_cast<GlRenderDevice*>(host->renderDevice());
    if (!device)
        GTEST_SKIP() << "no GL device";
    Content::RegisterPainterSandboxScene();
    host->runtime().scenes().LoadScene("PainterSandbox");
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(host->StepFrame());

    if (!device->UseStorageBuffers(true))
        GTEST_SKIP() << "no storage-buffer path on " << device->Description();
    const std::vector<uint8_t> storage = DrawAgain(*host, *device, o.width, o.height);
    const RenderStats storageStats = device->Stats();
    ASSERT_FALSE(device->UseStorageBuffers(false));
    const std::vector<uint8_t> attributes = DrawAgain(*host, *device, o.width, o.height);
    const RenderStats attributeStats = device->Stats();

    const std::string out = QB_TEST_BINARY_DIR;
    EXPECT_TRUE(WritePng(out + "/painter_sandbox_storage.png", storage, o.width, o.height));
    EXPECT_TRUE(WritePng(out + "/painter_sandbox_attributes.png", attributes, o.width, o.height));

    // Five painters, one draw each, the sparkles' 10,000 among their instances.
    EXPECT_EQ(storageStats.instancedDraws, 5u);
    EXPECT_EQ(attributeStats.instancedDraws, 5u);
    EXPECT_GE(storageStats.instances, static_cast<size_t>(Content::PainterSandboxSparkles));
    EXPECT_EQ(storageStats.instances, attributeStats.instances);
    ASSERT_EQ(storage.size(), attributes.size());
    size_t differing = 0;
    for (size_t i = 0; i < storage.size(); ++i)
        differing += storage[i] != attributes[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // Not a blank picture: a good share of it is instances (bright sparkles on the water).
    size_t sparkly = 0;
    for (size_t i = 0; i + 3 < storage.size(); i += 4)
        sparkly += storage[i] > 150 && storage[i + 1] > 190 && storage[i + 2] > 240 ? 1 : 0;
    EXPECT_GT(sparkly, storage.size() / 4 / 100);
}

namespace {
class PainterContextParity : public TestSupport::EngineTest {
protected:
    void TearDown() override
    {
        SceneDrawer::Current().DetachDevice();
        EngineTest::TearDown();
    }
};
} // namespace

// The attribute path on the ES 3.0 context a phone has against the desktop context's
// picture (drawn through storage buffers where the context has them).
TEST_F(PainterContextParity, DesktopAndEsPicturesAgree)
{
    constexpr int width = 270, height = 480;
    runtime->app().screenWidth = width;
    runtime->app().screenHeight = height;
    Content::RegisterPainterSandboxScene();
    runtime->scenes().LoadScene("PainterSandbox");
    StepFrames(30);

    TestSupport::GlShot desktop, es;
    std::string reason;
    TernFramework::Core::Rendering::GPUInstance::I->LateUpdate();
    if (!TestSupport::DrawOnContext(*runtime, GlContextKind::Desktop, width, height, desktop, reason))
        GTEST_SKIP() << reason;
    TernFramework::Core::Rendering::GPUInstance::I->LateUpdate();
    ASSERT_TRUE(TestSupport::DrawOnContext(*runtime, GlContextKind::Es, width, height, es, reason)) << reason;
    const std::string base = std::string(QB_TEST_BINARY_DIR) + "/painter_sandbox";
    EXPECT_TRUE(WritePng(base + "_desktop.png", desktop.rgba, desktop.width, desktop.height));
    EXPECT_TRUE(WritePng(base + "_es.png", es.rgba, es.width, es.height));
    const TestSupport::ShotDifference d = TestSupport::Compare(desktop, es, 0);
    EXPECT_EQ(d.largest, 0) << "share " << d.share << "\n" << desktop.description << "\n" << es.description;
}
