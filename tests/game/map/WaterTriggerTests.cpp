// The water: whatever falls in makes one ripple where it enters, on the surface.
#include "tests/game/map/MapFixture.h"

#include "game/map/Map_WaterTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace WorldTests {
namespace {

// A body with a sphere collider is dropped above a wide trigger volume, and the pool's list of
// effects in use shows what the trigger spawned. The ripple effect must be registered and pooled
// before the fall, since it is looked up by its path.
class WaterTriggerTest : public WorldTest { };

TEST_F(WaterTriggerTest, ACharacterFallingInMakesExactlyOneRippleAtItsPosition)
{
    runtime->resources().RegisterPrefab(
        "Effect/FX_WaterRipple_01", [](Engine::GameObject& r) { r.AddComponent<PoolNode>()->live = 0; });
    pools->LoadRes("Effect/FX_WaterRipple_01", 8, true);
    Engine::GameObject* faller = nullptr;
    {
        Engine::BuildScope scope;
        auto* water = Engine::GameObject::Create("Water");
        water->transform()->SetPosition({ 0, -3, 0 });
        auto* volume = water->AddComponent<Engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = { 100, 1, 100 };
        water->AddComponent<Map_WaterTrigger>();
        faller = Engine::GameObject::Create("Faller");
        faller->transform()->SetPosition({ 4, 2, 7 });
        faller->AddComponent<Engine::Rigidbody>();
        faller->AddComponent<Engine::SphereCollider>()->radius = 0.3f;
    }
    // Long enough for the body to drop from y = 2 through the volume, so a second ripple made on
    // the way would be counted too.
    StepSeconds(2.0);
    const auto& ripples = pools->DestoryPool->usingData["Effect/FX_WaterRipple_01"];
    ASSERT_EQ(ripples.size(), 1u);
    const Engine::Vector3 at = ripples.front()->transform()->position();
    EXPECT_NEAR(at.x, 4.0f, 0.05f);
    EXPECT_NEAR(at.z, 7.0f, 0.05f);
    // The volume is centred at y = -3 and is 1 high, so its top lies at -3 + 0.5 = -2.5.
    EXPECT_NEAR(at.y, -2.5f, 1e-4f) << "not on the water's surface (the volume's top)";
}

} // namespace
} // namespace WorldTests
