// The shared clip set: one clip per animation kind, keyed on parts the rig has, posing
// every part to finite, plausible places at any time, looping where the game loops.
#include "content/roles/HumanoidClips.h"
#include "content/roles/HumanoidRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <set>

using namespace Engine;
using Content::Joint;

namespace {
// The tests here pose the rig by hand: they build it, call SampleAnimation with a time and read
// the part transforms back. No frame is stepped in between, so each reading belongs to the time
// just sampled.
class HumanoidClips : public TestSupport::EngineTest {
protected:
    GameObject* Rig()
    {
        GameObject* root = GameObject::Create("Rig");
        Content::BuildHumanoidRig(*root, Content::BodyLook {}, "Test");
        return root;
    }
};

// isfinite rejects NaN as well as both infinities. The caller asserts on it, so one broken sample
// ends the test before the range checks repeat the failure.
bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Labels a failure by kind, which also works when the clip is null and has no name to print.
std::string KindName(int i)
{
    return Content::AniTypeName(static_cast<PlayerAniType>(i));
}
} // namespace

TEST_F(HumanoidClips, EveryKindHasANamedClipOfSensibleLengthLoopingWhereTheGameLoops)
{
    // A kind that is not in this set is expected to be a one-shot, so a new looping kind has to be
    // added here too.
    const std::set<PlayerAniType> loops { PlayerAniType::Stand, PlayerAniType::Run, PlayerAniType::Walk,
        PlayerAniType::Dance, PlayerAniType::RushRun };
    const auto clips = Content::BuildHumanoidClips();
    // The clip list is indexed by the enum's value. The loop below relies on this size, so a
    // mismatch must stop the test.
    ASSERT_EQ(clips.size(), static_cast<size_t>(PlayerAniTypeCount));
    std::set<std::string> names;
    for (int i = 0; i < PlayerAniTypeCount; ++i) {
        const auto kind = static_cast<PlayerAniType>(i);
        const auto& clip = clips[static_cast<size_t>(i)];
        ASSERT_TRUE(clip) << KindName(i);
        EXPECT_EQ(clip->loop, loops.count(kind) == 1) << KindName(i);
        EXPECT_GE(clip->length, 0.4f) << KindName(i);
        EXPECT_LE(clip->length, 2.0f) << KindName(i);
        EXPECT_EQ(clip->tracks.size(), static_cast<size_t>(Content::JointCount)) << KindName(i);
        names.insert(clip->name);
    }
    // Equal names collapse in the set, so two clips sharing one name would leave it one short of
    // the number of kinds.
    EXPECT_EQ(names.size(), static_cast<size_t>(PlayerAniTypeCount));
    EXPECT_EQ(Content::ClipPath(PlayerAniType::Jump_Back), "Role/Animation/Jump_Back");
    EXPECT_EQ(Content::ClipPath(PlayerAniType::Stand), "Role/Animation/Stand");
}

TEST_F(HumanoidClips, TracksNameExistingPartsAndKeyEveryJointAtEveryKey)
{
    GameObject* rig = Rig();
    for (const auto& clip : Content::BuildHumanoidClips()) {
        for (const auto& track : clip->tracks) {
            EXPECT_NE(FindPart(rig->transform(), track.part), nullptr) << clip->name << ": " << track.part;
            EXPECT_FALSE(track.part.empty()) << clip->name << " moves the model root";
            // Fatal, because front() and back() below are undefined on an empty key list.
            ASSERT_FALSE(track.rotation.empty()) << clip->name << ": " << track.part;
            EXPECT_EQ(track.rotation.times.front(), 0.0f);
            // With the first key at 0 and the last at the clip's length, no time within the clip
            // falls outside the keys.
            EXPECT_FLOAT_EQ(track.rotation.times.back(), clip->length);
        }
        const PartTrack* hips = clip->FindTrack("Hips");
        ASSERT_NE(hips, nullptr);
        EXPECT_FALSE(hips->position.empty()) << clip->name;
        // Each hips key carries a place and a turn together, so the two lists must have equally
        // many times.
        EXPECT_EQ(hips->position.times.size(), hips->rotation.times.size());
    }
}

// Samples each clip densely: parts stay finite, the body stays around the model (no
// part thrown metres away, no head through the floor), rotations never jump between
// neighbouring samples (a key step over 180 degrees would make slerp turn the wrong way).
TEST_F(HumanoidClips, SamplingKeepsThePartsFiniteNearTheBodyAndTurningSmoothly)
{
    GameObject* rig = Rig();
    Transform* head = FindPart(rig->transform(), "mixamorig:Head");
    for (const auto& clip : Content::BuildHumanoidClips()) {
        // Starts afresh for each clip, so the last pose of one clip is never compared with the
        // first of the next. The identity is only a placeholder: the check below skips k = 0.
        Quaternion previousHips = QuaternionIdentity();
        for (int k = 0; k <= 60; ++k) {
            // 61 samples with both ends included: a 2.0 s clip is read every 1/30 s, a 0.4 s clip
            // about every 0.007 s.
            const float t = clip->length * static_cast<float>(k) / 60.0f;
            clip->SampleAnimation(*rig, t);
            for (int j = 0; j < Content::JointCount; ++j) {
                Transform* part = FindPart(rig->transform(), Content::JointName(static_cast<Joint>(j)));
                const Vector3 p = part->position();
                ASSERT_TRUE(Finite(p)) << clip->name << " t=" << t << " " << part->gameObject()->name();
                // The limits are in world space and assume that the rig still stands where it was
                // created. Height gets its own range, since feet may dip a little below the floor
                // and a jump or a raised hand goes above the head.
                EXPECT_LT(std::abs(p.x), 1.2f) << clip->name << " t=" << t << " " << part->gameObject()->name();
                EXPECT_LT(std::abs(p.z), 1.2f) << clip->name << " t=" << t << " " << part->gameObject()->name();
                EXPECT_GT(p.y, -0.25f) << clip->name << " t=" << t << " " << part->gameObject()->name();
                EXPECT_LT(p.y, 2.2f) << clip->name << " t=" << t << " " << part->gameObject()->name();
            }
            EXPECT_GT(head->position().y, 0.05f) << clip->name << " t=" << t;
            const Quaternion hips = FindPart(rig->transform(), "Hips")->localRotation();
            if (k > 0) {
                EXPECT_LT(QuaternionAngle(previousHips, hips), 90.0f) << clip->name << " t=" << t;
            }
            previousHips = hips;
        }
    }
}

// Loops join up; one-shots start from the standing pose (a cut from Stand never pops)
// and, except those that end the character's turn (a held pose, a fall, a knock-off),
// end there too, so the Stand that the game queues after them follows smoothly.
TEST_F(HumanoidClips, LoopsJoinUpAndOneShotsStartAndEndStanding)
{
    GameObject* rig = Rig();
    const auto clips = Content::BuildHumanoidClips();
    // Returns local rotations in joint order. Being local, they don't let a turned parent count
    // again in its children. They are copied out, so sampling the same rig again leaves an earlier
    // pose intact.
    auto poseAt = [&](const std::shared_ptr<AnimationClip>& clip, float t) {
        clip->SampleAnimation(*rig, t);
        std::vector<Quaternion> pose;
        for (int j = 0; j < Content::JointCount; ++j)
            pose.push_back(FindPart(rig->transform(), Content::JointName(static_cast<Joint>(j)))->localRotation());
        return pose;
    };
    // The worst joint decides, so one popping limb can't hide in an average. Both poses come from
    // poseAt and so have the same length.
    auto maxAngle = [](const std::vector<Quaternion>& a, const std::vector<Quaternion>& b) {
        float worst = 0;
        for (size_t j = 0; j < a.size(); ++j)
            worst = std::max(worst, QuaternionAngle(a[j], b[j]));
        return worst;
    };
    const std::set<PlayerAniType> endsElsewhere { PlayerAniType::ShowPose, PlayerAniType::Fail,
        PlayerAniType::FlyRoll };
    // The reference for all one-shots: the first instant of Stand, taken before the other clips
    // pose the rig.
    const auto stand = poseAt(clips[static_cast<size_t>(PlayerAniType::Stand)], 0);
    for (int i = 0; i < PlayerAniTypeCount; ++i) {
        const auto kind = static_cast<PlayerAniType>(i);
        const auto& clip = clips[static_cast<size_t>(i)];
        const auto start = poseAt(clip, 0);
        // Just before the end: a looping clip wraps exactly at its length.
        const auto end = poseAt(clip, clip->length - 1e-4f);
        // A loop only has to meet itself. It may begin in mid-stride, so it skips the comparisons
        // with Stand.
        if (clip->loop) {
            EXPECT_LT(maxAngle(start, end), 2.0f) << clip->name;
            continue;
        }
        EXPECT_LT(maxAngle(start, stand), 4.0f) << clip->name;
        // The kinds in endsElsewhere are excused from the end check only; their start was still
        // compared with Stand above.
        if (!endsElsewhere.count(kind)) {
            EXPECT_LT(maxAngle(end, stand), 4.0f) << clip->name;
        }
    }
}

TEST_F(HumanoidClips, TheLeftBlowMirrorsTheRightOne)
{
    const float t = 0.3f; // the strike
    const auto right = Content::AuthoredPose(PlayerAniType::FaceAttack_Right, t);
    const auto left = Content::AuthoredPose(PlayerAniType::FaceAttack_Left, t);
    // Mirroring left and right keeps the turn about x and reverses those about y and z: a right
    // arm at (10, 20, 30) requires a left arm at (10, -20, -30).
    EXPECT_EQ(left[Joint::LeftArm],
        (Vector3 { right[Joint::RightArm].x, -right[Joint::RightArm].y, -right[Joint::RightArm].z }));
    // The signs are checked as well, because two chests that never turned would also be mirror
    // images of each other.
    EXPECT_GT(right[Joint::Chest].y, 0.0f); // turns towards +x
    EXPECT_LT(left[Joint::Chest].y, 0.0f);
}

TEST_F(HumanoidClips, RegisteredAtTheirPaths)
{
    const auto clips = Content::BuildHumanoidClips();
    // Registers the very objects held in clips, so the comparisons below are of pointers: loading
    // must give back the same clip, not an equal one.
    Content::RegisterHumanoidClips(clips);
    for (int i = 0; i < PlayerAniTypeCount; ++i)
        EXPECT_EQ(Resources::Load<AnimationClip>(Content::ClipPath(static_cast<PlayerAniType>(i))),
            clips[static_cast<size_t>(i)]);
    auto pkg = Content::BuildAnimationPkg(clips);
    ASSERT_EQ(pkg->pkgNodes.size(), static_cast<size_t>(PlayerAniTypeCount));
    // Each node is matched through its own aniType, so the order of the nodes in the package
    // doesn't matter.
    for (const auto& node : pkg->pkgNodes)
        EXPECT_EQ(node.clip, clips[static_cast<size_t>(node.aniType)]);
}
