// The particle bursts: paper strips and stars are flat shapes seen from both sides, lit when
// asked, each piece in a colour of the palette; every piece falls, tumbles and fades; sparks
// point along their flight; and a burst leaves the game's random sequence alone.
#include "game/map/BurstEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace Engine;

// Each test builds an inactive burst with Make, sets the remaining fields, activates its object
// and then reads the pieces, which are the children of the burst's transform. Time moves only
// through Step and StepSeconds, so the checks on colour, turn and position hold for a known age.
// The burst from Make has 12 pieces, lives one second and goes from opaque to transparent white
// unless a test gives it a palette.
class BurstEffectTest : public TestSupport::EngineTest {
protected:
    BurstEffect* Make(BurstEffect::Shape shape)
    {
        GameObject* go = GameObject::Create("Burst");
        // Inactive until the test has set its fields; the pieces are expected to exist as soon as
        // SetActive(true) returns, so later changes could miss them.
        go->SetActive(false);
        auto* burst = go->AddComponent<BurstEffect>();
        burst->shape = shape;
        burst->count = 12;
        burst->lifetime = 1.0f;
        burst->startColor = { 1, 1, 1, 1 };
        burst->endColor = { 1, 1, 1, 0 };
        return burst;
    }
    static std::vector<Transform*> Pieces(BurstEffect* burst)
    {
        std::vector<Transform*> out;
        for (size_t i = 0; i < burst->transform()->childCount(); ++i)
            out.push_back(burst->transform()->GetChild(i));
        return out;
    }
};

TEST_F(BurstEffectTest, PaperAndStarsAreLitTwoSidedShapesInThePaletteColoursThatFallTumbleAndFade)
{
    const std::vector<Color> palette { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 } };
    for (const auto shape : { BurstEffect::Shape::Strip, BurstEffect::Shape::Star }) {
        BurstEffect* burst = Make(shape);
        burst->lit = true;
        burst->palette = palette;
        burst->drag = 1.0f;
        burst->gameObject()->SetActive(true);
        const auto pieces = Pieces(burst);
        ASSERT_EQ(pieces.size(), 12u);
        std::vector<Quaternion> turns;
        for (Transform* t : pieces) {
            const auto* r = t->gameObject()->GetComponent<MeshRenderer>();
            ASSERT_TRUE(r->mesh && IsValid(*r->mesh));
            // Both faces: as many triangles face -z as +z.
            size_t back = 0;
            // The normal of a triangle's first vertex stands for the whole triangle. Those facing
            // +z are counted, and they must be exactly half.
            for (size_t i = 0; i < r->mesh->indices.size(); i += 3)
                back += r->mesh->normals[r->mesh->indices[i]].z > 0 ? 1 : 0;
            EXPECT_EQ(back * 2, r->mesh->TriangleCount());
            EXPECT_FALSE(r->sharedMaterial()->unlit);
            // Only red, green and blue are compared with the palette, because alpha belongs to the
            // fade.
            const Color c = const_cast<MeshRenderer*>(r)->material()->color();
            EXPECT_TRUE(std::any_of(palette.begin(), palette.end(),
                [&](const Color& p) { return p.r == c.r && p.g == c.g && p.b == c.b; }));
            turns.push_back(t->localRotation());
        }
        // Half of the one-second lifetime: alpha runs from 1 to 0, so it should be near 0.5, and
        // the tolerance absorbs the frame step.
        StepSeconds(0.5);
        for (size_t i = 0; i < pieces.size(); ++i) {
            auto* r = pieces[i]->gameObject()->GetComponent<MeshRenderer>();
            EXPECT_NEAR(r->material()->color().a, 0.5f, 0.05f);
            EXPECT_NE(pieces[i]->localRotation(), turns[i]);
        }
        // That makes 1.1 s in all, past the lifetime of 1.0 s, so no piece may be left alive.
        StepSeconds(0.6);
        EXPECT_EQ(burst->aliveCount(), 0);
        EXPECT_FALSE(burst->isPlaying());
    }
}

TEST_F(BurstEffectTest, SparksPointAlongTheirFlight)
{
    BurstEffect* burst = Make(BurstEffect::Shape::Spark);
    // Without gravity the path is not bent, so the displacement over one step gives the direction
    // of flight.
    burst->gravity = 0;
    burst->stretch = 5;
    burst->gameObject()->SetActive(true);
    const Vector3 start = Pieces(burst).front()->localPosition();
    Step();
    Transform* t = Pieces(burst).front();
    const Vector3 flight = glm::normalize(t->localPosition() - start);
    EXPECT_GT(glm::dot(t->localRotation() * Vector3(0, 0, 1), flight), 0.999f);
    EXPECT_NEAR(t->localScale().z / t->localScale().x, 5.0f, 1e-3f);
}

TEST_F(BurstEffectTest, ABurstDrawsNothingFromTheGamesRandomNumbers)
{
    Random::InitState(7);
    const float expected = Random::value();
    // Seeding again replays the sequence from its start. A single draw by the burst would shift
    // it, and the last value would differ from the expected one.
    Random::InitState(7);
    Make(BurstEffect::Shape::Strip)->gameObject()->SetActive(true);
    StepSeconds(0.2);
    EXPECT_EQ(Random::value(), expected);
}

} // namespace
