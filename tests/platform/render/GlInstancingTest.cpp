// Instanced draws on the GL device: the instances land where the same meshes drawn one by
// one land, with the same lighting, and the storage-buffer and vertex-attribute paths
// give the same pixels.
#include "platform/render/CameraMath.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace Engine {
namespace {

constexpr int Size = 160;

// Draws the same three cubes by different paths and compares the pixels. Both frame builders start
// from BaseFrame and Instances, so a difference can only come from the way of drawing.
class GlInstancingTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlWindowOptions options;
        options.title = "instancing test";
        options.width = Size;
        options.height = Size;
        options.hidden = true;
        options.resizable = false;
        options.vsync = false;
        std::string error;
        // A machine without a GL window skips the test, but once there is a window a missing
        // device counts as a failure.
        window_ = GlWindow::Create(options, &error);
        if (window_ == nullptr)
            GTEST_SKIP() << "no GL window: " << error;
        device_ = GlRenderDevice::Create(&error);
        ASSERT_NE(device_, nullptr) << error;
        mesh_ = device_->CreateMesh(MakeCubeMesh());
    }
    void TearDown() override
    {
        // The device releases its GL objects while the window's context still exists, so it has to
        // go first. After a skip both pointers are null and the resets do nothing.
        device_.reset();
        window_.reset();
    }

    // The grey clear colour is what NonBackground compares against, so the two must change
    // together. The cubes are centred 5 to 7 ahead, past the fog start of 4, which brings fog into
    // the comparison along with the slanted light.
    static RenderFrame BaseFrame()
    {
        RenderFrame frame;
        PerspectiveCameraSettings settings;
        settings.fieldOfView = 60.0f;
        RenderCamera camera = MakePerspectiveCamera(settings);
        camera.clearColor = { 0.5f, 0.5f, 0.5f, 1.0f };
        frame.cameras.push_back(camera);
        frame.light.direction = { 0.3f, -0.5f, 1.0f };
        frame.fog.enabled = true;
        frame.fog.start = 4.0f;
        frame.fog.end = 30.0f;
        return frame;
    }

    struct Instance {
        glm::vec3 position;
        glm::vec3 scale;
        glm::quat rotation;
        glm::vec4 color;
    };
    // Uneven scales combined with rotations reveal normals that are transformed wrongly, and a
    // different colour for each cube reveals instance data read from the wrong index.
    static std::vector<Instance> Instances()
    {
        return {
            { { -1.5f, 0.8f, 6 }, { 1, 1, 1 }, glm::angleAxis(0.6f, glm::vec3 { 0, 1, 0 }), { 1, 0.2f, 0.2f, 1 } },
            { { 1.5f, 0.8f, 7 }, { 0.5f, 1.5f, 1 }, glm::angleAxis(0.9f, glm::normalize(glm::vec3 { 1, 1, 0 })),
                { 0.2f, 1, 0.3f, 1 } },
            { { 0, -1.2f, 5 }, { 2, 0.4f, 0.8f }, glm::angleAxis(-0.4f, glm::vec3 { 0, 0, 1 }), { 0.2f, 0.4f, 1, 1 } },
        };
    }

    // The instances as one instanced draw of the cube (tint halves the colour).
    RenderFrame InstancedFrame()
    {
        const std::vector<Instance> list = Instances();
        // One tightly packed array per attribute, all in the same instance order, since an
        // instance's index picks its values from each of them.
        std::vector<float> positions, scales, rotations, colors;
        for (const Instance& i : list) {
            positions.insert(positions.end(), { i.position.x, i.position.y, i.position.z });
            scales.insert(scales.end(), { i.scale.x, i.scale.y, i.scale.z });
            // Written as x, y, z, w, although glm's constructor takes w first. A different order
            // would turn the cubes wrongly.
            rotations.insert(rotations.end(), { i.rotation.x, i.rotation.y, i.rotation.z, i.rotation.w });
            colors.insert(colors.end(), { i.color.r, i.color.g, i.color.b, i.color.a });
        }
        const auto n = list.size();
        // The stride is in bytes and must match the packed floats: three positions are 9 floats or
        // 36 bytes, which is 3 elements of 12. Rotations and colours have four floats each, hence
        // 16.
        const auto make = [&](size_t stride, const std::vector<float>& values) {
            const BufferId id = device_->CreateBuffer(GpuBufferKind::Structured, n, stride);
            EXPECT_TRUE(device_->UpdateBuffer(id, values.data(), values.size() * 4));
            return id;
        };
        InstancedDrawItem item;
        item.mesh = mesh_;
        item.buffers = { { "positionBuffer", make(12, positions) }, { "scaleBuffer", make(12, scales) },
            { "rotationBuffer", make(16, rotations) }, { "colorBuffer", make(16, colors) } };
        item.argsBuffer = device_->CreateBuffer(GpuBufferKind::IndirectArguments, 1, 20);
        // 36 indices are the cube's 6 faces of 2 triangles each, followed by the instance count
        // and zero offsets. Five 32-bit values fill the 20 bytes of the argument buffer.
        const DrawArguments args { 36, static_cast<uint32_t>(n), 0, 0, 0 };
        EXPECT_TRUE(device_->UpdateBuffer(item.argsBuffer, args.data(), sizeof(args)));
        // These bounds reach from -5 to 5 in x and y and from 1 to 11 in z, so they hold all three
        // cubes. Moving an instance outside them could get the whole draw culled.
        item.boundsCenter = { 0, 0, 6 };
        item.boundsSize = { 10, 10, 10 };
        item.color = { 0.5f, 0.5f, 0.5f, 1.0f };
        RenderFrame frame = BaseFrame();
        frame.instanced.push_back(item);
        return frame;
    }

    // The same instances as ordinary items, one draw each.
    static RenderFrame OneByOneFrame()
    {
        RenderFrame frame = BaseFrame();
        for (const Instance& i : Instances()) {
            // The mesh is left at its default, so the comparison rests on that being the same cube
            // as mesh_.
            DrawItem item;
            // Scale is applied first, then rotation, then translation. This is the reference for
            // how the instanced path must combine its separate buffers; scaling after the rotation
            // would skew the cubes.
            item.world = glm::translate(glm::mat4(1.0f), i.position) * glm::mat4_cast(i.rotation)
                * glm::scale(glm::mat4(1.0f), i.scale);
            // Multiplies the tint in by hand, where the instanced item carries it separately: red
            // { 1, 0.2, 0.2 } becomes { 0.5, 0.1, 0.1 } either way.
            item.color = i.color * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
            frame.items.push_back(item);
        }
        return frame;
    }

    std::vector<uint8_t> Draw(const RenderFrame& frame)
    {
        device_->Render(frame, Size, Size);
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(device_->ReadPixels(pixels, w, h));
        return pixels;
    }

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderDevice> device_;
    MeshId mesh_ = 0;
};

// Pixels that differ by more than `tolerance` in some channel.
int Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance)
{
    int count = 0;
    // Steps over RGBA pixels and leaves alpha out. Only the shorter length is compared, so empty
    // input gives 0; the tests check NonBackground as well, to know that something was drawn.
    for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                ++count;
                // One channel is enough, so a pixel counts once even if all three differ.
                break;
            }
    return count;
}

// The background's 0.5 is stored as 127 or 128, within the tolerance of 2. Green is left out of
// the test: the tinted green cube has 0.5 there before lighting, the same as the background, but
// differs in red and blue.
int NonBackground(const std::vector<uint8_t>& pixels)
{
    int count = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        count += std::abs(int(pixels[i]) - 128) > 2 || std::abs(int(pixels[i + 2]) - 128) > 2 ? 1 : 0;
    return count;
}

} // namespace

TEST_F(GlInstancingTest, InstancesLookLikeTheSameMeshesDrawnOneByOne)
{
    const std::vector<uint8_t> reference = Draw(OneByOneFrame());
    // At least 5 percent of the picture, 1280 of 25600 pixels, must be covered, or two blank
    // pictures would pass as equal.
    ASSERT_GT(NonBackground(reference), Size * Size / 20);
    const RenderFrame instanced = InstancedFrame();
    for (bool storage : { true, false }) {
        // Returns whether the storage path is now in use, so false is the expected answer when the
        // attribute path is asked for. Only a refused request for storage is skipped.
        const bool used = device_->UseStorageBuffers(storage);
        if (storage && !used) {
            std::printf("storage-buffer path not available on %s\n", device_->Description().c_str());
            continue;
        }
        const std::vector<uint8_t> pixels = Draw(instanced);
        // A single draw call for three instances shows that the device did not fall back to
        // drawing them one by one.
        EXPECT_EQ(device_->Stats().drawCalls, 1u);
        EXPECT_EQ(device_->Stats().instances, 3u);
        // Edges may round the other way; the faces and their shading must agree.
        EXPECT_LT(Differences(reference, pixels, 3), Size * 2) << (storage ? "storage" : "attributes");
    }
}

TEST_F(GlInstancingTest, StorageAndAttributePathsGiveTheSamePixels)
{
    const RenderFrame frame = InstancedFrame();
    if (!device_->UseStorageBuffers(true))
        GTEST_SKIP() << "no storage-buffer path on " << device_->Description();
    const std::vector<uint8_t> storage = Draw(frame);
    ASSERT_TRUE(!device_->UseStorageBuffers(false));
    const std::vector<uint8_t> attributes = Draw(frame);
    ASSERT_GT(NonBackground(storage), Size * Size / 20);
    // No tolerance here: both paths read the same buffers and frame, so even edge pixels have to
    // match exactly, unlike in the comparison with separate draws.
    EXPECT_EQ(Differences(storage, attributes, 0), 0);
}

} // namespace Engine
