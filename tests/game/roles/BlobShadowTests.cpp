// The disc under a character stays on the ground while the character flies or falls, fading
// with height and gone below the ground, and is back in place under animation control.
#include "game/roles/BlobShadow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

class BlobShadowTest : public TestSupport::EngineTest { };

TEST_F(BlobShadowTest, StaysOnTheGroundFadingWithHeightWhileTheBodyFlies)
{
    GameObject* role = GameObject::Create("Role");
    role->transform()->SetPosition({ 2, 1, 5 });
    auto* body = role->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* blob = GameObject::Create("BlobShadow", role->transform());
    blob->transform()->SetLocalPosition({ 0, 0.02f, 0 });
    auto* r = blob->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>(Color { 0, 0, 0, 0.4f }, "Shadow"));
    auto* shadow = blob->AddComponent<BlobShadow>();
    shadow->fadeHeight = 2.0f;
    Step();
    EXPECT_EQ(shadow->opacity(), 1.0f);

    body->SetIsKinematic(false); // knocked into the air
    struct Case {
        Vector3 at;
        float opacity;
    };
    for (const Case c : { Case { { 3, 2.02f, 6 }, 0.5f }, Case { { 4, 4.0f, 6 }, 0.0f }, Case { { 4, 1.5f, 6 }, 0.76f },
             Case { { 4, 0.5f, 6 }, 0.0f } }) { // the last below the ground: in the water
        role->transform()->SetPosition(c.at);
        role->transform()->SetEulerAngles({ 40, 0, 70 }); // tumbling
        Step();
        SCOPED_TRACE(c.at.y);
        EXPECT_NEAR(blob->transform()->position().y, 1.02f, 1e-4f); // where the feet left the ground
        EXPECT_NEAR(blob->transform()->position().x, c.at.x, 1e-4f);
        EXPECT_NEAR(blob->transform()->position().z, c.at.z, 1e-4f);
        EXPECT_NEAR(glm::dot(blob->transform()->up(), Vector3(0, 1, 0)), 1.0f, 1e-4f); // lying flat
        EXPECT_NEAR(shadow->opacity(), c.opacity, 0.01f);
        EXPECT_EQ(r->enabled(), c.opacity > 0);
        if (c.opacity > 0)
            EXPECT_NEAR(r->material()->color().a, 0.4f * c.opacity, 0.005f);
    }

    body->SetIsKinematic(true); // revived, under animation again
    role->transform()->SetPosition({ 0, 1, 0 });
    role->transform()->SetEulerAngles({ 0, 0, 0 });
    Step();
    EXPECT_EQ(blob->transform()->localPosition(), Vector3(0, 0.02f, 0));
    EXPECT_EQ(shadow->opacity(), 1.0f);
    EXPECT_TRUE(r->enabled());
}

} // namespace
