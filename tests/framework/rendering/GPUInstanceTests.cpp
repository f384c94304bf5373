// Painters on the recording device: what is uploaded, under which names and strides, and
// what is drawn with which arguments, frame by frame.
#include "framework/rendering/GPUInstance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsBuffer.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/Mesh.h"
#include "platform/render/NullRenderDevice.h"
#include "tests/support/EngineTest.h"

#include <cstring>

using namespace Engine;
using namespace TernFramework::Core::Rendering;

namespace {

// Two sub-meshes: the first cube's 36 indices, then a second cube's 36 addressed from
// vertex 24 on.
std::shared_ptr<Mesh> TwoCubes()
{
    Mesh a = MakeCubeMesh();
    const Mesh b = MakeCubeMesh();
    // Read before b's vertices are appended, when it is still a's own count of 24. The indices
    // copied from b start again at 0, so the second range needs this offset to reach its own
    // vertices.
    const auto base = static_cast<int32_t>(a.positions.size());
    a.positions.insert(a.positions.end(), b.positions.begin(), b.positions.end());
    a.normals.insert(a.normals.end(), b.normals.begin(), b.normals.end());
    a.uvs.insert(a.uvs.end(), b.uvs.begin(), b.uvs.end());
    const auto first = static_cast<uint32_t>(a.indices.size());
    a.indices.insert(a.indices.end(), b.indices.begin(), b.indices.end());
    // Each range is start index, index count and base vertex: { 0, 36, 0 } and { 36, 36, 24 }.
    a.subMeshes = { { 0, first, 0 }, { first, static_cast<uint32_t>(b.indices.size()), base } };
    return std::make_shared<Mesh>(std::move(a));
}

class GPUInstanceTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // Drawing needs a camera. This one stands at z = -10 and looks towards +z, so painters
        // left at the origin are in view; the culling test relies on the same position.
        camera->transform()->SetPosition({ 0, 0, -10 });
    }
    void TearDown() override
    {
        // The drawer has been working with this fixture's device, so it is detached before the
        // base class takes the engine down and before the device member is destroyed.
        SceneDrawer::Current().DetachDevice();
        EngineTest::TearDown();
    }

    // One frame: logic, then the drawer's frame rendered on the recording device.
    void Frame()
    {
        // Logic comes first, because the draws that painters request during the step are what
        // Collect gathers into the frame.
        Step();
        RenderFrame frame;
        SceneDrawer::Collect(*runtime, device, frame, 64, 64);
        device.Render(frame, 64, 64);
    }

    // Sets mesh and material but does not call Init; each test does that itself, after any further
    // settings. Without a mesh argument each painter gets a cube of its own.
    template <class Painter>
    Painter* MakePainter(const char* name, std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(MakeCubeMesh()))
    {
        auto* painter = GameObject::Create(name)->AddComponent<Painter>();
        painter->instanceMesh = std::move(mesh);
        painter->instanceMaterial = std::make_shared<Material>(Color { 1, 1, 1, 1 });
        return painter;
    }

    // Position, scale and colour depend on the index, so streams that are swapped or shifted by
    // one item show up. Item 2, for example, sits at (2, 4, 1) with scale (3, 1, 1). Rotations are
    // all identity.
    static GPUInstanceObjects Items(int n)
    {
        GPUInstanceObjects objs;
        for (int i = 0; i < n; ++i)
            objs.push_back(std::make_shared<GPUInstance_Item>(Vector3 { float(i), float(2 * i), 1.0f },
                Vector3 { 1.0f + i, 1.0f, 1.0f }, Vector4 { 0, 0, 0, 1 }, Vector4 { 0.1f * i, 0.5f, 1.0f, 1.0f }));
        return objs;
    }

    // Reads the buffer's raw bytes back as typed values. T must have exactly the element layout
    // that was uploaded; bytes that don't fill a whole T are left out by the division.
    template <class T> std::vector<T> Contents(const std::shared_ptr<GraphicsBuffer>& buffer) const
    {
        std::vector<T> values(buffer->data().size() / sizeof(T));
        std::memcpy(static_cast<void*>(values.data()), buffer->data().data(), values.size() * sizeof(T));
        return values;
    }

    // The upload of the last frame with this stride and size.
    [[nodiscard]] size_t UploadsOf(size_t stride, size_t bytes) const
    {
        // Streams with equal stride and size can't be told apart here, so positions and scales of
        // one painter count as two.
        size_t n = 0;
        for (const auto& u : device.LastFrameUploads())
            n += u.stride == stride && u.bytes == bytes ? 1 : 0;
        return n;
    }

    // A new device for each test, so buffer counts start from zero.
    NullRenderDevice device;
};

} // namespace

TEST_F(GPUInstanceTest, ThreeInstancesUploadThreePositionsAndColoursAndDrawWithCountThree)
{
    auto* painter = MakePainter<GPUInstance_Painter_Position_Color>("Painter");
    GPUInstanceObjects objs = Items(3);
    painter->Init(objs);
    EXPECT_EQ(painter->instanceCount, 3);
    Frame();

    // Sizes are stride times instances: 12 * 3 = 36 for three floats and 16 * 3 = 48 for four. The
    // arguments are a single record of five 4-byte integers, 20 bytes.
    EXPECT_EQ(UploadsOf(12, 36), 1u); // positions
    EXPECT_EQ(UploadsOf(16, 48), 1u); // colours
    EXPECT_EQ(UploadsOf(20, 20), 1u); // arguments
    ASSERT_EQ(device.LastFrameInstancedDraws().size(), 1u);
    const auto& draw = device.LastFrameInstancedDraws()[0];
    // The order is index count, instance count, start index, base vertex, start instance.
    EXPECT_EQ(draw.args, (DrawArguments { 36, 3, 0, 0, 0 }));
    // Bound buffers are listed by name in alphabetical order, and the fixed positions used below
    // depend on that.
    ASSERT_EQ(draw.buffers.size(), 2u);
    EXPECT_EQ(draw.buffers[0].name, "colorBuffer");
    EXPECT_EQ(draw.buffers[1].name, "positionBuffer");
    EXPECT_TRUE(draw.castShadows);
    EXPECT_TRUE(draw.receiveShadows);

    // Moving and recolouring an instance object shows in the next frame without a call.
    objs[2]->SetPosition({ 7, 8, 9 });
    // The painter shares these objects with the test and reads them again for each frame, which is
    // why a plain setter is enough.
    objs[0]->SetColor({ 0.25f, 0, 0, 1 });
    Frame();
    const auto positions = Contents<Vector3>(painter->positionBuffer);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[1], (Vector3 { 1, 2, 1 }));
    EXPECT_EQ(positions[2], (Vector3 { 7, 8, 9 }));
    EXPECT_EQ(Contents<Vector4>(painter->colorBuffer)[0], (Vector4 { 0.25f, 0, 0, 1 }));
    // The device holds what the painter holds.
    const BufferId positionId = device.LastFrameInstancedDraws()[0].buffers[1].buffer;
    // Contents looked only at the painter's side; this compares it byte for byte with what the
    // device received.
    EXPECT_EQ(*device.BufferBytes(positionId), painter->positionBuffer->data());
}

TEST_F(GPUInstanceTest, TransformPainterUploadsEveryStreamUnderItsName)
{
    auto* painter = MakePainter<GPUInstance_Painter_Transform_Color>("Painter");
    GPUInstanceObjects objs = Items(4);
    // A quarter turn about y, as (0, sin 45°, 0, cos 45°). It differs from the identity of the
    // other items, so the rotation stream can be checked at index 3.
    objs[3]->SetRotate({ 0, 0.7071068f, 0, 0.7071068f });
    painter->Init(objs);
    Frame();
    ASSERT_EQ(device.LastFrameInstancedDraws().size(), 1u);
    const auto& draw = device.LastFrameInstancedDraws()[0];
    EXPECT_EQ(draw.args[1], 4u);
    std::vector<std::string> names;
    for (const auto& b : draw.buffers)
        names.push_back(b.name);
    // The field rotateBuffer is bound as "rotationBuffer"; a shader has to use the bound name.
    EXPECT_EQ(names, (std::vector<std::string> { "colorBuffer", "positionBuffer", "rotationBuffer", "scaleBuffer" }));
    EXPECT_EQ(UploadsOf(12, 48), 2u); // positions and scales
    EXPECT_EQ(UploadsOf(16, 64), 2u); // rotations and colours
    EXPECT_EQ(Contents<Vector3>(painter->scaleBuffer)[2], (Vector3 { 3, 1, 1 }));
    EXPECT_EQ(Contents<Vector4>(painter->rotateBuffer)[3], (Vector4 { 0, 0.7071068f, 0, 0.7071068f }));
}

TEST_F(GPUInstanceTest, SubMeshIndexIsClampedIntoTheMesh)
{
    struct Case {
        int index;
        int clamped;
        DrawArguments args;
    };
    // For index 1 the draw starts at index 36 with base vertex 24, the second cube's range.
    // Anything outside 0..1 falls back to the nearer end.
    const Case cases[] = {
        { 0, 0, { 36, 2, 0, 0, 0 } },
        { 1, 1, { 36, 2, 36, 24, 0 } },
        { 7, 1, { 36, 2, 36, 24, 0 } }, // past the end: the last range
        { -3, 0, { 36, 2, 0, 0, 0 } },
    };
    auto* painter = MakePainter<GPUInstance_Painter_Position_Color>("Painter", TwoCubes());
    painter->Init(Items(2));
    for (const Case& c : cases) {
        // Changed after Init and without calling it again: the next frame rebuilds the arguments
        // and also writes the clamped index back into the field.
        painter->subMeshIndex = c.index;
        Frame();
        EXPECT_EQ(painter->subMeshIndex, c.clamped) << c.index;
        ASSERT_EQ(device.LastFrameInstancedDraws().size(), 1u) << c.index;
        EXPECT_EQ(device.LastFrameInstancedDraws()[0].args, c.args) << c.index;
    }
}

TEST_F(GPUInstanceTest, DisablingRemovesThePainterAndEnablingAppendsIt)
{
    auto* a = MakePainter<GPUInstance_Painter_Position_Color>("A");
    auto* b = MakePainter<GPUInstance_Painter_Position_Color>("B");
    auto* c = MakePainter<GPUInstance_Painter_Position_Color>("C");
    for (auto* p : { a, b, c })
        p->Init(Items(1));
    // Reads the list anew at each call, so the checks follow the order as painters come and go.
    const auto order = [] {
        std::vector<GPUInstance_Painter*> list;
        for (const auto& p : GPUInstance::I->painters)
            list.push_back(p.Get());
        return list;
    };
    // No test code adds a GPUInstance here; the painters bring it into being. Asserted because
    // order() dereferences it.
    ASSERT_TRUE(GPUInstance::I);
    EXPECT_EQ(order(), (std::vector<GPUInstance_Painter*> { a, b, c }));
    a->SetEnabled(false);
    EXPECT_EQ(order(), (std::vector<GPUInstance_Painter*> { b, c }));
    Frame();
    EXPECT_EQ(device.LastFrameInstancedDraws().size(), 2u); // a disabled painter is not drawn
    a->SetEnabled(true);
    // An enabled painter goes to the back instead of returning to its former place, so code must
    // not hold on to list positions.
    EXPECT_EQ(order(), (std::vector<GPUInstance_Painter*> { b, c, a }));
    Frame();
    EXPECT_EQ(device.LastFrameInstancedDraws().size(), 3u);
}

TEST_F(GPUInstanceTest, DestroyingAndInitialisingAgainReleaseTheBuffers)
{
    auto* painter = MakePainter<GPUInstance_Painter_Transform_Color>("Painter");
    painter->Init(Items(5));
    Frame();
    EXPECT_EQ(device.Stats().buffers, 5u); // arguments + four streams
    // Keeping a reference to the old buffer lets the test ask it directly whether it was released,
    // instead of only seeing that the painter dropped it.
    const std::shared_ptr<GraphicsBuffer> first = painter->positionBuffer;

    painter->Init(Items(2)); // a second Init must not keep the first one's buffers
    EXPECT_FALSE(first->IsValid());
    Frame();
    // Still five: the first set is gone from the device as well. Leftover buffers would make it
    // ten.
    EXPECT_EQ(device.Stats().buffers, 5u);
    EXPECT_EQ(device.LastFrameInstancedDraws().at(0).args[1], 2u);

    Destroy(painter->gameObject());
    // The counts are read after another frame, once the device has seen the removal.
    Frame();
    EXPECT_EQ(device.Stats().buffers, 0u);
    EXPECT_TRUE(device.LastFrameInstancedDraws().empty());
}

TEST_F(GPUInstanceTest, NoMeshOrNoInstancesDrawNothing)
{
    auto* noMesh = MakePainter<GPUInstance_Painter_Position_Color>("NoMesh", nullptr);
    // Set explicitly so that the all-zero comparison below doesn't depend on this slot's initial
    // value.
    noMesh->args[4] = 0;
    noMesh->Init(Items(3));
    // Without a mesh even the instance count stays 0, although three items were passed in.
    EXPECT_EQ(noMesh->args, (std::array<uint32_t, 5> { 0, 0, 0, 0, 0 }));
    auto* empty = MakePainter<GPUInstance_Painter_Transform_Color>("Empty");
    empty->Init({ nullptr }); // dropped with a warning
    EXPECT_EQ(empty->instanceCount, 0);
    MakePainter<GPUInstance_Painter_Position_Color>("NeverInitialised");
    Frame();
    // Zero-instance draws are allowed as well as no draw at all; what matters is that nothing
    // visible is requested, also for the painter that had no Init.
    for (const auto& draw : device.LastFrameInstancedDraws())
        EXPECT_EQ(draw.args[1], 0u) << "only empty draws";
    EXPECT_EQ(Contents<uint32_t>(noMesh->argsBuffer), (std::vector<uint32_t> { 0, 0, 0, 0, 0 }));
}

TEST_F(GPUInstanceTest, CullingBoxIsCentredOnThePainterAndTestedAgainstTheCamera)
{
    auto* painter = MakePainter<GPUInstance_Painter_Position_Color>("Painter");
    // An edge of 4 means 2 units to each side of the painter. The items' own positions play no
    // part in the test against the camera.
    painter->boundsSize = { 4, 4, 4 };
    painter->Init(Items(2));
    struct Case {
        Vector3 at;
        bool drawn;
    };
    // At z = -30 the box is behind the camera, and at x = 200 far off to the side. At z = -10.5
    // its centre is behind the camera too, but it spans -12.5 to -8.5 and so contains z = -10.
    const Case cases[] = { { { 0, 0, 5 }, true }, { { 0, 0, -30 }, false }, { { 200, 0, 5 }, false },
        { { 0, 0, -10.5f }, true } }; // the box holds the camera
    for (const Case& c : cases) {
        // Moved after Init, so the box has to be placed afresh for each frame.
        painter->transform()->SetPosition(c.at);
        Frame();
        EXPECT_EQ(device.LastFrameInstancedDraws().size(), c.drawn ? 1u : 0u) << c.at.x << "," << c.at.z;
        EXPECT_EQ(device.LastFrameCulled(), c.drawn ? 0u : 1u);
    }
}

TEST_F(GPUInstanceTest, PaintersSharingAMaterialEachDrawTheirOwnInstances)
{
    auto* a = MakePainter<GPUInstance_Painter_Position_Color>("A");
    auto* b = MakePainter<GPUInstance_Painter_Position_Color>("B");
    b->instanceMaterial = a->instanceMaterial;
    a->Init(Items(2));
    b->Init(Items(5));
    Frame();
    const auto& draws = device.LastFrameInstancedDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args[1], 2u);
    EXPECT_EQ(draws[1].args[1], 5u);
    // Index 1 is the position buffer. Buffers belong to the draw, not to the shared material;
    // otherwise the painter set last would supply the instances for both.
    EXPECT_NE(draws[0].buffers[1].buffer, draws[1].buffers[1].buffer);
}

TEST_F(GPUInstanceTest, TheFirstSingletonStaysAndShadowModesReachTheDraw)
{
    auto* first = GameObject::Create("First")->AddComponent<GPUInstance>();
    // A second component must not take over the singleton, or painters would be split between two
    // lists.
    GameObject::Create("Second")->AddComponent<GPUInstance>();
    EXPECT_EQ(GPUInstance::I.Get(), first);

    auto* painter = MakePainter<GPUInstance_Painter_Position_Color>("Painter");
    painter->Init(Items(1));
    // Both shadow settings are changed after Init and still reach the next draw.
    painter->castingMode = ShadowCastingMode::Off;
    painter->isReciveShadow = false;
    Frame();
    ASSERT_EQ(device.LastFrameInstancedDraws().size(), 1u); // drawn once, by the first
    EXPECT_FALSE(device.LastFrameInstancedDraws()[0].castShadows);
    EXPECT_FALSE(device.LastFrameInstancedDraws()[0].receiveShadows);
    painter->castingMode = ShadowCastingMode::ShadowsOnly;
    Frame();
    // A painter that only casts shadows leaves no instanced draw in the frame.
    EXPECT_TRUE(device.LastFrameInstancedDraws().empty());

    // A scene load takes the painter, not the singleton.
    runtime->scenes().Register("Empty", [](Scene&) {});
    runtime->scenes().LoadScene("Empty");
    Frame();
    Frame();
    EXPECT_EQ(GPUInstance::I.Get(), first);
    // The painter went with its scene and must be out of the list, as the surviving singleton
    // would otherwise go on holding a dead entry.
    EXPECT_TRUE(first->painters.empty());
}
