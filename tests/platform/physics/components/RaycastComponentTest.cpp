// Picking with Physics ray casts: a camera ray through a screen point against a layer
// mask, as a tap on an answer board does, with the world synced from the scene first, and
// through the camera's world bend.
#include "platform/graphics/Camera.h"
#include "tests/platform/physics/components/PhysicsComponentTest.h"

namespace PhysicsComponentTests {
namespace {

class Board : public Behaviour { };

class RaycastTest : public PhysicsComponentTest {
protected:
    void SetUp() override
    {
        PhysicsComponentTest::SetUp();
        runtime->app().screenWidth = 1080;
        runtime->app().screenHeight = 1920;
        camera = Make("Main Camera", { 0, 1, -10 })->AddComponent<Camera>();
        wall = Make("Wall", { 0, 1, 0 }); // nearer, on layer 0
        AddBox(wall, { 4, 4, 0.2f });
        board = Make("Board", { 0, 1, 5 })->AddComponent<Board>();
        surface = Make("Surface", { 0, 1, 5 }, board->transform());
        surface->SetLayer(13);
        surface->SetTag("OptionSelect");
        surfaceCollider = AddBox(surface, { 2, 2, 0.2f });
    }

    [[nodiscard]] bool Tap(Vector2 point, RayHit& hit, uint32_t mask = 8192)
    {
        return Physics::RaycastFromScreen(camera, point, 1000.0f, mask, hit);
    }

    static constexpr Vector2 kCentre { 540, 960 };
    Camera* camera = nullptr;
    GameObject* wall = nullptr;
    Board* board = nullptr;
    GameObject* surface = nullptr;
    BoxCollider* surfaceCollider = nullptr;
};

TEST_F(RaycastTest, TapHitsOnlyTheMaskedLayerBehindANearerBoxAndFindsItsBoard)
{
    // No frame has run: the query brings the world up to date itself.
    RayHit hit;
    ASSERT_TRUE(Tap(kCentre, hit));
    EXPECT_EQ(hit.collider, surfaceCollider);
    EXPECT_TRUE(hit.collider->CompareTag("OptionSelect"));
    EXPECT_EQ(hit.collider->GetComponentInParent<Board>(), board);
    EXPECT_EQ(hit.transform, surface->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.9f - (-10.0f + camera->nearClipPlane), 1e-2f);

    ASSERT_TRUE(Tap(kCentre, hit, Physics::AllLayers));
    EXPECT_EQ(hit.collider, wall->GetComponent<BoxCollider>());
}

TEST_F(RaycastTest, AMissLeavesAnEmptyHit)
{
    RayHit hit;
    ASSERT_TRUE(Tap(kCentre, hit));
    EXPECT_FALSE(Tap({ 5, 5 }, hit)); // bottom-left corner: beside every box
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.transform, nullptr);
    EXPECT_FALSE(Tap(kCentre, hit, 1u << 12));
    EXPECT_FALSE(Physics::RaycastFromScreen(nullptr, kCentre, 1000.0f, 8192, hit));
}

TEST_F(RaycastTest, TheRayFollowsMovesLayersAndSwitchesOfTheSceneAtOnce)
{
    RayHit hit;
    board->transform()->SetPosition({ 3, 1, 5 }); // the surface moves along with its parent
    EXPECT_FALSE(Tap(kCentre, hit));
    board->transform()->SetPosition({ 0, 1, 5 });
    Fixed();
    EXPECT_TRUE(Tap(kCentre, hit));

    surface->SetLayer(0);
    EXPECT_FALSE(Tap(kCentre, hit));
    surface->SetLayer(13);
    EXPECT_TRUE(Tap(kCentre, hit));

    surface->transform()->SetLocalScale({ 0.2f, 0.2f, 1 }); // shrinks to 0.4 x 0.4 around its centre
    EXPECT_TRUE(Tap(kCentre, hit));
    surface->transform()->SetPosition({ 0, 1.5f, 5 });
    EXPECT_FALSE(Tap(kCentre, hit));
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryIgnoresThem)
{
    surfaceCollider->isTrigger = true;
    RayHit hit;
    EXPECT_TRUE(Tap(kCentre, hit));
    EXPECT_FALSE(Physics::RaycastFromScreen(camera, kCentre, 1000.0f, 8192, hit, TriggerQuery::Ignore));
}

TEST_F(RaycastTest, OriginAndDirectionFormStopsAtMaxDistance)
{
    RayHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3 { 0, 1, -10 }, Vector3 { 0, 0, 1 }, 9.0f, Physics::AllLayers, hit));
    EXPECT_TRUE(Physics::Raycast(Vector3 { 0, 1, -10 }, Vector3 { 0, 0, 1 }, 9.95f, Physics::AllLayers, hit));
    EXPECT_TRUE(Physics::Raycast(Ray { { 0, 1, -10 }, { 0, 0, 1 } }, hit));
    EXPECT_NEAR(hit.distance, 9.9f, 1e-3f);
}

TEST_F(RaycastTest, UnderAWorldBendATapFindsTheBoardWhereItIsDrawn)
{
    // About 4.4 units to the right at the board's distance: off the centre altogether.
    RenderSettings::Current().worldBend = { 0.02f, 0.0f, 0.0f };
    const Vector3 front { 0.3f, 1.4f, 4.9f };
    const Vector3 drawn = camera->WorldToScreenPoint(front);
    EXPECT_GT(drawn.x, kCentre.x + 200.0f);
    RayHit hit;
    EXPECT_FALSE(Tap(kCentre, hit)) << "the straight ray goes where the board is not drawn";
    ASSERT_TRUE(Tap({ drawn.x, drawn.y }, hit));
    EXPECT_EQ(hit.collider, surfaceCollider);
    EXPECT_NEAR(hit.point.x, front.x, 0.03f);
    EXPECT_NEAR(hit.point.y, front.y, 0.03f);
    EXPECT_NEAR(hit.point.z, front.z, 1e-3f);
    // Measured along the ray as drawn.
    const Ray ray = camera->ScreenPointToRay({ drawn.x, drawn.y });
    EXPECT_NEAR(hit.distance, glm::length(BendPoint(camera->worldBend(), front) - ray.origin), 0.05f);
    // A bent ray stops at the far plane.
    camera->farClipPlane = 10.0f;
    EXPECT_FALSE(Tap({ drawn.x, drawn.y }, hit));
    RenderSettings::Current().worldBend = {};
}

} // namespace
} // namespace PhysicsComponentTests
