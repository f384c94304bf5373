// The blending player: cross-fade weights, from-start restarts, events at normalized
// times, clip events as messages, masks and sampling.
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
// Most tests here step an AnimationPlayer by hand: Play returns a state, Evaluate(dt) advances it,
// and the test reads back the state's weight and time or the local positions of the body's parts.
// Slide supplies the clip for every test but the mask one: a single track moving one named part
// from the origin to x over the clip's length. Keys blend linearly, so x = 2 over 1 s puts the
// part at 0.5 after 0.25 s. A track reaches its part by name, so the names in SetUp and in the
// clips must match.
std::shared_ptr<AnimationClip> Slide(
    const char* name, const char* part, float x, float length = 1.0f, bool loop = false)
{
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    auto& track = clip->Track(part);
    track.position.Add(0, Vector3(0));
    track.position.Add(length, Vector3(x, 0, 0));
    return clip;
}

class AnimationTest : public TestSupport::EngineTest {
protected:
    // LeftArm hangs under Chest, not directly under the body, so posing it also proves that parts
    // are found below the first level of children.
    void SetUp() override
    {
        EngineTest::SetUp();
        body = GameObject::Create("Body");
        arm = GameObject::Create("LeftArm", GameObject::Create("Chest", body->transform())->transform());
        head = GameObject::Create("mixamorig:Head", body->transform());
        player = body->AddComponent<AnimationPlayer>();
    }
    // Plain pointers into the object tree, set again for each test. A test that destroys one of
    // these objects must not use its pointer afterwards.
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    GameObject* head = nullptr;
    AnimationPlayer* player = nullptr;
};
} // namespace

TEST_F(AnimationTest, CrossFadeMovesWeightFromOldToNew)
{
    auto a = player->Play(Slide("A", "LeftArm", 1), 0);
    player->Evaluate(0.1f);
    auto b = player->Play(Slide("B", "LeftArm", -1), 0.5f);
    // The fade lasts 0.5 s, so each 0.25 s step moves half of the weight: first 0.5 and 0.5, then
    // 0 and 1.
    struct Step {
        float dt, a, b;
    } steps[] = { { 0.25f, 0.5f, 0.5f }, { 0.25f, 0.0f, 1.0f } };
    for (auto& s : steps) {
        player->Evaluate(s.dt);
        EXPECT_NEAR(a->weight(), s.a, 1e-4);
        EXPECT_NEAR(b->weight(), s.b, 1e-4);
    }
    EXPECT_EQ(player->layers()[0].states.size(), 1u); // the faded-out state is gone
    EXPECT_EQ(player->CurrentState(), b);
}

TEST_F(AnimationTest, FromStartRestartsAPlayingClipWhileTheOldPlayFadesOut)
{
    auto clip = Slide("Run", "LeftArm", 1, 1.0f, true);
    auto first = player->Play(clip, 0);
    player->Evaluate(0.6f);
    // FromStart makes a second state for the clip already playing. The first keeps running while
    // it fades: after 0.1 s of the 0.2 s fade it is at weight 0.5 and time 0.6 + 0.1 = 0.7.
    auto again = player->Play(clip, 0.2f, FadeMode::FromStart);
    EXPECT_NE(again, first);
    EXPECT_FLOAT_EQ(again->time(), 0);
    player->Evaluate(0.1f);
    EXPECT_NEAR(first->weight(), 0.5f, 1e-4);
    EXPECT_NEAR(first->time(), 0.7f, 1e-4);
    // FixedSpeed keeps the time of the play in progress.
    auto same = player->Play(clip, 0.2f, FadeMode::FixedSpeed);
    // The state handed back is the newest play, at 0.1 s, not the one fading out at 0.7 s.
    EXPECT_EQ(same, again);
    EXPECT_NEAR(same->time(), 0.1f, 1e-4);
}

TEST_F(AnimationTest, StateEventsFireOncePerPassIncludingLoops)
{
    auto clip = Slide("Walk", "LeftArm", 1, 1.0f, true);
    auto state = player->Play(clip, 0);
    int at24 = 0, atEnd = 0;
    state->AddEvent(0.24f, [&] { ++at24; });
    state->AddEvent(1.0f, [&] { ++atEnd; });
    for (int i = 0; i < 25; ++i)
        player->Evaluate(0.1f); // 2.5 loops
    // Event times are fractions of the clip. In 2.5 passes 0.24 is crossed at 0.24, 1.24 and 2.24,
    // while the end is reached only at 1.0 and 2.0.
    EXPECT_EQ(at24, 3);
    EXPECT_EQ(atEnd, 2);
}

TEST_F(AnimationTest, ClipEventsArriveAsMessages)
{
    // The handler is registered in the constructor, so it is in place before the clip plays. The
    // any_cast throws unless the message carries exactly an int.
    struct Receiver : Behaviour {
        std::vector<int> got;
        Receiver()
        {
            OnMessage("FrameEvent", [this](const std::any& v) { got.push_back(std::any_cast<int>(v)); });
        }
    };
    auto* r = body->AddComponent<Receiver>();
    auto clip = Slide("Jump", "LeftArm", 1, 2.0f);
    // Clip events are placed in seconds, unlike state events: 1.0 is the middle of this 2 s clip.
    // The steps below stop at 0.9 s, before it, and then at 1.1 s, just past it.
    clip->AddEvent({ 1.0f, "FrameEvent", 7, "", true });
    player->Play(clip, 0);
    player->Evaluate(0.9f);
    EXPECT_TRUE(r->got.empty());
    player->Evaluate(0.2f);
    EXPECT_EQ(r->got, (std::vector<int> { 7 }));
    player->Evaluate(5.0f); // a clip that does not loop holds at its end
    EXPECT_EQ(r->got.size(), 1u);
    EXPECT_NEAR(arm->transform()->localPosition().x, 1.0f, 1e-5);
}

TEST_F(AnimationTest, MaskedUpperLayerOverridesOnlyItsParts)
{
    // Each track has one key, so it holds a constant pose and the results depend only on layers,
    // masks and weights, not on time.
    auto base = std::make_shared<AnimationClip>("Base", 1.0f, true);
    base->Track("LeftArm").position.Add(0, Vector3(1, 0, 0));
    base->Track("mixamorig:Head").position.Add(0, Vector3(0, 1, 0));
    auto blow = std::make_shared<AnimationClip>("Blow", 1.0f, false);
    blow->Track("LeftArm").position.Add(0, Vector3(5, 0, 0));
    blow->Track("mixamorig:Head").position.Add(0, Vector3(0, 5, 0));
    player->Play(base, 0, FadeMode::FixedSpeed, 0);
    player->SetLayerMask(1, { "LeftArm" });
    player->Play(blow, 0, FadeMode::FixedSpeed, 1);
    player->Evaluate(0.1f);
    EXPECT_NEAR(arm->transform()->localPosition().x, 5.0f, 1e-5);
    // Blow also moves the head, to y = 5, but the mask on layer 1 leaves the head out, so the base
    // layer's 1 stands.
    EXPECT_NEAR(head->transform()->localPosition().y, 1.0f, 1e-5);
    player->SetLayerWeight(1, 0.5f);
    player->Evaluate(0.1f);
    // Half weight blends from the base pose towards the upper one: 1 + (5 - 1) * 0.5 = 3.
    EXPECT_NEAR(arm->transform()->localPosition().x, 3.0f, 1e-5);
}

TEST_F(AnimationTest, SampleAnimationPosesPartsAtATime)
{
    auto clip = Slide("S", "LeftArm", 2, 1.0f);
    // Sampling poses the parts under the given object directly, with no Play or Evaluate.
    clip->SampleAnimation(*body, 0.25f);
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.5f, 1e-5);
    // A time past the end of a clip that does not loop is held at the last key, so x is the full
    // 2.
    clip->SampleAnimation(*body, 9.0f);
    EXPECT_NEAR(arm->transform()->localPosition().x, 2.0f, 1e-5);
}

TEST_F(AnimationTest, PlayerRunsInTheFrameLoopAndStopsWithItsObject)
{
    auto state = player->Play(Slide("A", "LeftArm", 1), 0);
    StepFrames(30);
    // Thirty frames make half a second, so a frame here is 1/60 s.
    EXPECT_NEAR(state->time(), 0.5f, 1e-3);
    body->SetActive(false);
    StepFrames(30);
    EXPECT_NEAR(state->time(), 0.5f, 1e-3);
}

// Parts are found by name when a clip is bound, not every frame; the binding must still
// follow a destroyed part's replacement, tracks added to a bound clip, and Rebind.
TEST_F(AnimationTest, BoundPartsFollowReplacedPartsAddedTracksAndRebind)
{
    auto clip = Slide("A", "LeftArm", 2, 1.0f, true);
    player->Play(clip, 0);
    player->Evaluate(0.5f);
    EXPECT_NEAR(arm->transform()->localPosition().x, 1.0f, 1e-4);

    // A costume change puts a new part of the same name in the old one's place.
    Transform* chest = arm->transform()->parent();
    // The old part has to be gone before its namesake is created, or two parts called LeftArm
    // would exist at once.
    DestroyImmediate(arm);
    auto* newArm = GameObject::Create("LeftArm", chest);
    player->Evaluate(0.25f);
    // The clip is now at 0.5 + 0.25 = 0.75 s, and 0.75 * 2 = 1.5.
    EXPECT_NEAR(newArm->transform()->localPosition().x, 1.5f, 1e-4);

    // A track added to the playing clip reaches its part.
    auto& headTrack = clip->Track("mixamorig:Head");
    headTrack.position.Add(0, Vector3(0, 0, 0));
    headTrack.position.Add(1, Vector3(0, 4, 0));
    player->Evaluate(0.25f); // t = 0
    player->Evaluate(0.5f);
    EXPECT_NEAR(head->transform()->localPosition().y, 2.0f, 1e-4);

    // A part missing when the clip was bound is posed once the player is rebound.
    auto late = Slide("Late", "Tail", 3);
    // Playing binds the clip while there is no Tail, and Evaluate does not look for the name
    // again, so the part created next stays at 0.
    player->Play(late, 0);
    auto* tail = GameObject::Create("Tail", body->transform());
    player->Evaluate(0.5f);
    EXPECT_EQ(tail->transform()->localPosition().x, 0.0f);
    player->Rebind();
    // Time ran on while the part was unbound: 0.5 s before the rebind and 0.5 s after reach the
    // end of the clip, hence the full 3.
    player->Evaluate(0.5f);
    EXPECT_NEAR(tail->transform()->localPosition().x, 3.0f, 1e-4);
}
