/*
 * Builds the animation clips for the humanoid rig from poses computed in code. Each pose function
 * maps a time in seconds to joint angles and a hip offset, either from sine waves or by easing
 * between a few hand-set key poses, and AuthoredPose picks the source by kind and adds whole-body
 * turns where a clip flips or rolls. BuildHumanoidClip samples that pose at even steps and stores
 * quaternion keys, with lengths, names and looping taken from one table indexed by the enum value.
 * The clip list that results is also indexed by kind, and both the package and the resource
 * registration rely on that position to know which clip they hold.
 */
#include "content/roles/HumanoidClips.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

// Section index: [authoring helpers] [locomotion] [keyed clips] [table and baking]

namespace Content {
using namespace Engine;

namespace {
constexpr float kPi = 3.14159265358979f;
// Baking density, not playback speed: a 2 s clip gets 60 steps and so 61 keys.
constexpr float kKeysPerSecond = 30.0f;

using J = Joint;

// ---- [authoring helpers] -------------------------------------------------------------

float Smooth(float x)
{
    // The clamp lets callers pass raw, out-of-range progress: before a move starts it yields 0 and
    // after the end it stays at 1. Inside the range the slope is zero at both ends, for example
    // 0.25 gives 0.156 and 0.5 gives 0.5.
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Phase is in radians. In a looping clip, hz times the clip length must be a whole number, or the
// last key will not meet the first: 1 Hz over the 2 s dance closes after two waves.
float Wave(float t, float hz, float phase = 0.0f)
{
    return std::sin(2.0f * kPi * hz * t + phase);
}

// Arms slightly away from the body and the elbows soft: every clip starts from here.
HumanoidPose Base()
{
    HumanoidPose p;
    p[J::LeftArm] = { 0, 0, -7 };
    p[J::RightArm] = { 0, 0, 7 };
    p[J::LeftForeArm] = { -10, 0, 0 };
    p[J::RightForeArm] = { -10, 0, 0 };
    return p;
}

// Base with some joints replaced, and the hips moved.
HumanoidPose P(std::initializer_list<std::pair<Joint, Vector3>> joints, Vector3 hips = { 0, 0, 0 })
{
    HumanoidPose p = Base();
    // Each entry replaces the whole vector, so an arm given here loses the 7 degree spread from
    // Base unless its z is written out again.
    for (const auto& [j, e] : joints)
        p[j] = e;
    p.hipsOffset = hips;
    return p;
}

// Blends the raw degrees with no wrap-around, so 170 to -170 passes through 0. Full turns are
// therefore kept out of the keyed poses and added afterwards.
HumanoidPose Lerp(const HumanoidPose& a, const HumanoidPose& b, float t)
{
    HumanoidPose p;
    for (size_t i = 0; i < p.euler.size(); ++i)
        p.euler[i] = a.euler[i] + (b.euler[i] - a.euler[i]) * t;
    p.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
    return p;
}

// Times are seconds from the clip start and must ascend within a list, because Keyed takes the
// first key that is not before t.
struct PoseKey {
    float time;
    HumanoidPose pose;
};

// Eased in and out between neighbouring keys, held outside them: the way an animator's
// curves with flat tangents move.
HumanoidPose Keyed(const std::vector<PoseKey>& keys, float t)
{
    // The list must hold at least one key, since front() on an empty vector is undefined.
    if (t <= keys.front().time)
        return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Earlier keys have been ruled out by now, so t lies between key i-1 and key i. In the
            // attack, t = 0.325 is halfway from 0.25 to 0.4 and gives an even mix of windup and
            // punch. The easing restarts in each span, so motion comes to rest at each key.
            return Lerp(keys[i - 1].pose, keys[i].pose, Smooth(span > 0 ? (t - keys[i - 1].time) / span : 1.0f));
        }
    return keys.back().pose;
}

// Sets a pair of joints: the left one as given, the right one mirrored.
void Both(HumanoidPose& p, Joint left, Vector3 e)
{
    p[left] = e;
    // Mirroring keeps the pitch about x and reverses y and z: a left arm of { -35, 0, -45 } gives
    // a right arm of { -35, 0, 45 }.
    p[MirrorJoint(left)] = { e.x, -e.y, -e.z };
}

// Starts from a copy of p and applies the symmetric pairs first, named by their left joint, then
// the single joints, so a single entry can override one side of a pair. The hip offset is
// replaced, not added to, even when the argument is omitted.
HumanoidPose With(HumanoidPose p, std::initializer_list<std::pair<Joint, Vector3>> symmetric,
    std::initializer_list<std::pair<Joint, Vector3>> single = {}, Vector3 hips = { 0, 0, 0 })
{
    for (const auto& [j, e] : symmetric)
        Both(p, j, e);
    for (const auto& [j, e] : single)
        p[j] = e;
    p.hipsOffset = hips;
    return p;
}

// Turns the hips about a point above them (the middle of the body) instead of about the
// hip joint, so rolls and flips spin in place rather than swinging the head through the
// floor: the hips move by pivot - R * pivot.
void SpinAboutBody(HumanoidPose& p)
{
    const Vector3 pivot { 0, 0.35f, 0 };
    // Needs the final hip rotation, so call it after any turn has been applied. Half a turn about
    // x sends the pivot to -0.35, which raises the hips by 0.7; no turn or a full one adds
    // nothing.
    p.hipsOffset += pivot - QuaternionFromEuler(p[J::Hips]) * pivot;
}

// ---- [locomotion] --------------------------------------------------------------------

struct Gait {
    // Seconds for one full cycle of two steps. It must match the clip's length in kClips, or the
    // loop will jump at the seam.
    float period;
    float leg; // thigh swing, degrees each way
    float knee; // knee bend throughout
    float kneeLift; // extra bend while the leg passes forward
    // Upper arm swing, degrees each way, opposite to the leg on the same side.
    float arm;
    // Resting elbow angle; negative bends it, and the forward swing adds up to 0.3 of the arm
    // swing on top.
    float elbow;
    float lean;
    // Full height of the vertical travel, from lowest to highest point.
    float bob;
    float twist;
    bool flight; // running: the body is highest with the legs apart
};

// One sine drives the whole body: s is how far the left leg is forward, and c is positive while
// that leg is travelling forward. The right side uses the same values with the sign turned, half a
// cycle apart.
HumanoidPose GaitPose(float t, const Gait& g)
{
    const float ph = 2.0f * kPi * t / g.period;
    const float s = std::sin(ph), c = std::cos(ph);
    HumanoidPose p = Base();
    p[J::LeftLeg].x = -g.leg * s;
    p[J::RightLeg].x = g.leg * s;
    // The extra bend peaks as the leg passes under the body, so the foot clears the ground. At the
    // start of the walk the left knee is at 6 + 35 = 41 degrees while the right one stays at 6.
    p[J::LeftShin].x = g.knee + g.kneeLift * std::max(0.0f, c);
    p[J::RightShin].x = g.knee + g.kneeLift * std::max(0.0f, -c);
    // Undoes 60 % of the combined thigh and shin pitch to keep the sole closer to level. It reads
    // the angles set just above, so it must follow them.
    p[J::LeftFoot].x = -0.6f * (p[J::LeftLeg].x + p[J::LeftShin].x);
    p[J::RightFoot].x = -0.6f * (p[J::RightLeg].x + p[J::RightShin].x);
    p[J::LeftArm].x = g.arm * s;
    p[J::RightArm].x = -g.arm * s;
    // The left arm is forward when s is negative, and the elbow closes further then: in the run
    // from -80 to -95.
    p[J::LeftForeArm].x = g.elbow - 0.3f * g.arm * std::max(0.0f, -s);
    p[J::RightForeArm].x = g.elbow - 0.3f * g.arm * std::max(0.0f, s);
    p[J::Hips].y = g.twist * s;
    p[J::Spine].x = g.lean;
    // The chest turns against the hips, and the head takes back part of the lean so the face stays
    // nearer level.
    p[J::Chest].y = -1.2f * g.twist * s;
    p[J::Head] = { -0.6f * g.lean, 0.6f * g.twist * s, 0 };
    // Both forms repeat twice per cycle, once per step. The run moves between -0.02 with the legs
    // together and +0.02 with them apart; the walk is at rest height with the legs together and
    // sinks to -0.025 with them apart.
    p.hipsOffset.y = g.flight ? g.bob * (s * s - 0.5f) : 0.5f * g.bob * (std::cos(2.0f * ph) - 1.0f);
    return p;
}

// Periods repeat the lengths of Walk, Run and RushRun in kClips; change both together.
const Gait kWalk { 1.0f, 28, 6, 35, 24, -15, 4, 0.025f, 6, false };
const Gait kRun { 0.6f, 48, 14, 80, 50, -80, 12, 0.04f, 8, true };
const Gait kRush { 0.44f, 60, 18, 95, 65, -95, 22, 0.05f, 10, true };

HumanoidPose StandPose(float t)
{
    const float s = std::sin(kPi * t); // one breath in two seconds
    HumanoidPose p = Base();
    p[J::Spine].x = 1.0f * s;
    p[J::Chest].x = 2.0f * s;
    // The sideways tilt runs one radian ahead of the breath, so the head does not move in lockstep
    // with the chest.
    p[J::Head] = { -2.0f * s, 0, 3.0f * std::sin(kPi * t + 1.0f) };
    p[J::LeftArm].z = -7.0f - 2.0f * s;
    p[J::RightArm].z = 7.0f + 2.0f * s;
    p[J::LeftForeArm].x = p[J::RightForeArm].x = -10.0f - 3.0f * s;
    // Ranges from -0.016 to 0, so breathing out sinks the body and breathing in never lifts it
    // above rest.
    p.hipsOffset.y = -0.008f * (1.0f - s);
    return p;
}

HumanoidPose DancePose(float t)
{
    const float sway = std::sin(kPi * t); // once per loop
    const float wave = Wave(t, 1.0f); // twice per loop
    const float beat = std::cos(4.0f * kPi * t); // four bounces per loop
    // Runs from 0 when upright to 1 at the bottom of each bounce, and drives both the hip drop and
    // the leg bend so they stay in step.
    const float down = 0.5f + 0.5f * beat;
    HumanoidPose p = Base();
    p.hipsOffset = { 0.05f * sway, -0.035f * down, 0 };
    p[J::Hips] = { 0, 18.0f * sway, 4.0f * wave };
    // Thigh -12, shin 24 and foot -12 add up to zero at full depth, and scale together, so the
    // soles stay level through the bounce.
    Both(p, J::LeftLeg, { -12.0f * down, 0, -4 });
    Both(p, J::LeftShin, { 24.0f * down, 0, 0 });
    Both(p, J::LeftFoot, { -12.0f * down, 0, 0 });
    // Both arms add the same signed wave instead of a mirrored one, so they swing to the same
    // side: at the peak the right is at 160 and the left at -110.
    p[J::RightArm] = { -15, 0, 135.0f + 25.0f * wave };
    p[J::LeftArm] = { -15, 0, -135.0f + 25.0f * wave };
    p[J::RightForeArm] = { -20, 0, 25.0f * Wave(t, 2.0f) };
    p[J::LeftForeArm] = { -20, 0, 25.0f * Wave(t, 2.0f) };
    p[J::Spine] = { 0, -8.0f * sway, 0 };
    p[J::Chest] = { 0, 0, 8.0f * wave };
    p[J::Head] = { -5, 0, -10.0f * wave };
    return p;
}

// The waves use frequencies that do not all fit the clip's 1.5 s, which makes the flailing look
// irregular. That works because the clip does not loop; a looping version would jump at the seam.
HumanoidPose FailPose(float t)
{
    HumanoidPose flail = Base();
    flail[J::RightArm] = { -30.0f + 40.0f * Wave(t, 2.6f), 0, 120.0f + 35.0f * Wave(t, 3.2f) };
    flail[J::LeftArm] = { -30.0f + 40.0f * Wave(t, 2.6f, kPi), 0, -120.0f - 35.0f * Wave(t, 3.2f, 2.0f) };
    flail[J::RightForeArm] = { -25.0f - 25.0f * Wave(t, 3.0f), 0, 0 };
    flail[J::LeftForeArm] = { -25.0f - 25.0f * Wave(t, 3.0f, 1.5f), 0, 0 };
    flail[J::LeftLeg] = { -20.0f - 30.0f * Wave(t, 2.2f), 0, -8 };
    flail[J::RightLeg] = { -20.0f + 30.0f * Wave(t, 2.2f), 0, 8 };
    flail[J::LeftShin] = { 40.0f + 30.0f * Wave(t, 2.2f, 1.0f), 0, 0 };
    flail[J::RightShin] = { 40.0f - 30.0f * Wave(t, 2.2f, 1.0f), 0, 0 };
    flail[J::Spine] = { -15, 0, 0 };
    flail[J::Chest] = { 0, 10.0f * Wave(t, 1.3f), 0 };
    flail[J::Head] = { -25, 0, 12.0f * Wave(t, 1.7f) };
    // Fades in from the base pose over 0.2 s, since the waves are already away from it at t = 0.
    return Lerp(Base(), flail, Smooth(t / 0.2f));
}

HumanoidPose FlyRollPose(float t)
{
    // The spin is spread over the length in the table, so changing it there retimes the turns as
    // well.
    const float length = ClipLength(PlayerAniType::FlyRoll);
    const float u = std::clamp(t / length, 0.0f, 1.0f);
    // Half of the time already covers 540 of the 720 degrees. Ending on whole turns leaves the
    // body upright in its spin.
    const float spin = 720.0f * (1.0f - (1.0f - u) * (1.0f - u)); // two turns, slowing down
    const float open = Smooth(t / 0.15f);
    HumanoidPose spread = Base();
    Both(spread, J::LeftArm, { -10, 0, -100.0f - 15.0f * Wave(t, 4.0f) });
    Both(spread, J::LeftForeArm, { -10, 0, 0 });
    Both(spread, J::LeftLeg, { 0, 0, -25.0f - 8.0f * Wave(t, 3.0f) });
    Both(spread, J::LeftShin, { 15, 0, 0 });
    spread[J::Spine] = { -10, 0, 0 };
    spread[J::Head] = { -20, 0, 0 };
    HumanoidPose p = Lerp(Base(), spread, open);
    p[J::Hips] = { 20.0f * open, 0, spin };
    // Set the lift before the call below, which adds its correction to the offset already there.
    p.hipsOffset = { 0, 0.25f * open, 0 };
    SpinAboutBody(p);
    return p;
}

// ---- [keyed clips] -------------------------------------------------------------------

std::vector<PoseKey> AttackKeys()
{
    HumanoidPose windup
        = P({ { J::Chest, { 0, -30, 0 } }, { J::Spine, { -4, 0, 0 } }, { J::RightArm, { 35, 0, 25 } },
                { J::RightForeArm, { -100, 0, 0 } }, { J::LeftArm, { -40, 0, -10 } }, { J::LeftForeArm, { -90, 0, 0 } },
                { J::LeftLeg, { -12, 0, 0 } }, { J::RightLeg, { 10, 0, 0 } }, { J::LeftShin, { 12, 0, 0 } },
                { J::RightShin, { 10, 0, 0 } } },
            { 0, -0.03f, 0 });
    HumanoidPose punch
        = P({ { J::Hips, { 0, 12, 0 } }, { J::Chest, { 0, 35, 0 } }, { J::Spine, { 12, 0, 0 } },
                { J::RightArm, { -95, 0, 8 } }, { J::RightForeArm, { -5, 0, 0 } }, { J::LeftArm, { 25, 0, -15 } },
                { J::LeftForeArm, { -80, 0, 0 } }, { J::LeftLeg, { -22, 0, 0 } }, { J::LeftShin, { 20, 0, 0 } },
                { J::RightLeg, { 18, 0, 0 } }, { J::RightShin, { 8, 0, 0 } } },
            { 0, -0.05f, 0.04f });
    // Same stance as the punch with the arm pulled back slightly, so the blow reads as an impact
    // and not a freeze.
    HumanoidPose hold = punch;
    hold[J::RightArm] = { -88, 0, 10 };
    hold[J::RightForeArm] = { -15, 0, 0 };
    // The last key time equals the clip length in kClips. Baking stops at that length, so a longer
    // list would be cut off and a shorter one would hold its final pose.
    return { { 0, Base() }, { 0.25f, windup }, { 0.4f, punch }, { 0.62f, hold }, { 0.9f, Base() } };
}

std::vector<PoseKey> HitKeys()
{
    HumanoidPose struck = With(Base(),
        { { J::LeftArm, { -35, 0, -45 } }, { J::LeftForeArm, { -30, 0, 0 } }, { J::LeftShin, { 18, 0, 0 } },
            { J::LeftLeg, { -8, 0, 0 } } },
        { { J::Spine, { -22, 0, 0 } }, { J::Chest, { -8, 0, 0 } }, { J::Head, { -20, 0, 8 } } }, { 0, -0.04f, -0.06f });
    HumanoidPose recover = With(Base(), { { J::LeftArm, { -15, 0, -25 } } },
        { { J::Spine, { -10, 0, 0 } }, { J::Head, { -8, 0, 4 } } }, { 0, -0.02f, -0.03f });
    // The blow lands within 0.1 s and the recovery takes the remaining 0.5 s, which keeps the hit
    // sharp.
    return { { 0, Base() }, { 0.1f, struck }, { 0.3f, recover }, { 0.6f, Base() } };
}

// Depth scales the leg bend, arm swing, lean and hip drop together. Thigh, shin and foot (-40, 75,
// -35) cancel at any depth, so the feet stay flat; half depth gives -20, 37.5, -17.5 and hips at
// -0.07.
HumanoidPose Crouch(float depth = 1.0f)
{
    return With(Base(),
        { { J::LeftLeg, { -40 * depth, 0, 0 } }, { J::LeftShin, { 75 * depth, 0, 0 } },
            { J::LeftFoot, { -35 * depth, 0, 0 } }, { J::LeftArm, { 45 * depth, 0, -12 } },
            { J::LeftForeArm, { -20, 0, 0 } } },
        { { J::Spine, { 25 * depth, 0, 0 } }, { J::Head, { -15 * depth, 0, 0 } } }, { 0, -0.14f * depth, 0 });
}

// Shared by both jumps. The leg angles sum to zero here too, so the soles meet the ground level.
HumanoidPose Landing()
{
    return With(Base(),
        { { J::LeftLeg, { -35, 0, 0 } }, { J::LeftShin, { 65, 0, 0 } }, { J::LeftFoot, { -30, 0, 0 } },
            { J::LeftArm, { 20, 0, -30 } } },
        { { J::Spine, { 22, 0, 0 } } }, { 0, -0.12f, 0 });
}

// Length 1.16 s: the game starts the jump itself at 24 % (0.28 s) and flies for 0.88 s,
// so take-off lines up with that point and the landing with the end.
std::vector<PoseKey> JumpKeys()
{
    HumanoidPose takeoff = With(Base(),
        { { J::LeftLeg, { 5, 0, 0 } }, { J::LeftShin, { 5, 0, 0 } }, { J::LeftFoot, { 30, 0, 0 } },
            { J::LeftArm, { -165, 0, -15 } }, { J::LeftForeArm, { -10, 0, 0 } } },
        { { J::Spine, { -5, 0, 0 } }, { J::Head, { -10, 0, 0 } } }, { 0, 0.03f, 0 });
    HumanoidPose tuck = With(Base(),
        { { J::LeftLeg, { -60, 0, 0 } }, { J::LeftShin, { 85, 0, 0 } }, { J::LeftFoot, { 10, 0, 0 } },
            { J::LeftArm, { -120, 0, -35 } }, { J::LeftForeArm, { -30, 0, 0 } } },
        { { J::Spine, { 12, 0, 0 } }, { J::Head, { -5, 0, 0 } } }, { 0, 0.06f, 0 });
    HumanoidPose reach = With(Base(),
        { { J::LeftLeg, { -25, 0, 0 } }, { J::LeftShin, { 30, 0, 0 } }, { J::LeftFoot, { -5, 0, 0 } },
            { J::LeftArm, { -60, 0, -40 } } },
        { { J::Spine, { 5, 0, 0 } } });
    // The crouch is deepest at 0.22 s and the body fully stretched at 0.32 s, so it is already
    // extending when the game lifts it off.
    return { { 0, Base() }, { 0.22f, Crouch() }, { 0.32f, takeoff }, { 0.55f, tuck }, { 0.88f, reach },
        { 1.0f, Landing() }, { 1.16f, Base() } };
}

// Length 0.83 s with take-off at 20 %: a back flip over the 0.67 s jump.
std::vector<PoseKey> JumpBackKeys()
{
    HumanoidPose takeoff = With(Base(),
        { { J::LeftLeg, { 0, 0, 0 } }, { J::LeftShin, { 5, 0, 0 } }, { J::LeftFoot, { 25, 0, 0 } },
            { J::LeftArm, { -160, 0, -15 } } },
        { { J::Spine, { -10, 0, 0 } }, { J::Head, { -20, 0, 0 } } }, { 0, 0.05f, 0 });
    HumanoidPose tuck = With(Base(),
        { { J::LeftLeg, { -95, 0, 0 } }, { J::LeftShin, { 120, 0, 0 } }, { J::LeftArm, { -70, 0, -20 } },
            { J::LeftForeArm, { -60, 0, 0 } } },
        { { J::Spine, { 30, 0, 0 } }, { J::Head, { 20, 0, 0 } } }, { 0, 0.45f, 0 });
    HumanoidPose open = With(Base(),
        { { J::LeftLeg, { -30, 0, 0 } }, { J::LeftShin, { 30, 0, 0 } }, { J::LeftArm, { -120, 0, -60 } } },
        { { J::Spine, { 5, 0, 0 } } }, { 0, 0.2f, 0 });
    HumanoidPose land = Landing();
    Both(land, J::LeftArm, { -30, 0, -45 });
    // These keys hold only the body shape; AuthoredPose adds the backward turn. The tuck at 0.42 s
    // is the exact middle of that turn, when the body is upside down, and the landing at 0.72 s
    // comes after the turn has ended at 0.66 s.
    return { { 0, Base() }, { 0.15f, Crouch() }, { 0.2f, takeoff }, { 0.42f, tuck }, { 0.62f, open }, { 0.72f, land },
        { 0.83f, Base() } };
}

// Length 1.167 s: the game starts the roll 1.167 s before arrival and stands afterwards.
std::vector<PoseKey> RollKeys()
{
    // The curled upper body is the same for the whole roll; only the legs, shins and hip position
    // vary between its keys.
    auto tucked = [](float legs, float shins, Vector3 hips) {
        return With(Base(),
            { { J::LeftLeg, { legs, 0, 0 } }, { J::LeftShin, { shins, 0, 0 } }, { J::LeftArm, { -60, 0, -15 } },
                { J::LeftForeArm, { -80, 0, 0 } } },
            { { J::Spine, { 55, 0, 0 } }, { J::Chest, { 20, 0, 0 } }, { J::Head, { 35, 0, 0 } } }, hips);
    };
    HumanoidPose dive = With(Base(),
        { { J::LeftLeg, { -70, 0, 0 } }, { J::LeftShin, { 110, 0, 0 } }, { J::LeftFoot, { -30, 0, 0 } },
            { J::LeftArm, { -80, 0, -20 } }, { J::LeftForeArm, { -40, 0, 0 } } },
        { { J::Spine, { 45, 0, 0 } }, { J::Chest, { 15, 0, 0 } }, { J::Head, { 25, 0, 0 } } }, { 0, -0.25f, 0.05f });
    HumanoidPose rising = With(Base(),
        { { J::LeftLeg, { -35, 0, 0 } }, { J::LeftShin, { 55, 0, 0 } }, { J::LeftArm, { -40, 0, -25 } } },
        { { J::Spine, { 25, 0, 0 } } }, { 0, -0.1f, 0 });
    // The forward turn is added in AuthoredPose and ends at 0.86 s, the time of the last tucked
    // key, so the body opens up only once it is upright again.
    return { { 0, Base() }, { 0.22f, dive }, { 0.4f, tucked(-115, 135, { 0, -0.36f, 0.1f }) },
        { 0.55f, tucked(-115, 135, { 0, -0.34f, 0.12f }) }, { 0.72f, tucked(-110, 130, { 0, -0.36f, 0.1f }) },
        { 0.86f, tucked(-90, 120, { 0, -0.3f, 0.05f }) }, { 1.0f, rising }, { 1.167f, Base() } };
}

std::vector<PoseKey> ShowPoseKeys()
{
    HumanoidPose pose
        = P({ { J::RightArm, { -25, 0, 150 } }, { J::RightForeArm, { -25, 0, 0 } }, { J::LeftArm, { 10, 0, -45 } },
                { J::LeftForeArm, { 0, 0, 95 } }, { J::LeftLeg, { -8, 0, -12 } }, { J::RightLeg, { 4, 0, 8 } },
                { J::LeftShin, { 10, 0, 0 } }, { J::Spine, { 0, 0, -6 } }, { J::Chest, { 0, 10, 0 } },
                { J::Head, { -6, 0, 12 } } },
            { 0.03f, -0.02f, 0 });
    // Reached before the pose itself: the arm goes to 165 degrees and then drops to 150, which
    // gives the gesture a snap.
    HumanoidPose overshoot = pose;
    overshoot[J::RightArm] = { -25, 0, 165 };
    overshoot[J::Head] = { -8, 0, 16 };
    HumanoidPose settle = pose;
    settle[J::Chest] = { 2, 10, 0 };
    // Does not return to the base pose. The clip plays once and ends on a nearly still stance.
    return { { 0, Base() }, { 0.35f, overshoot }, { 0.5f, pose }, { 1.6f, settle } };
}

// Uses P with left and right written separately, because a stumble has one leg forward and the
// other behind.
std::vector<PoseKey> FallSmallKeys()
{
    HumanoidPose trip
        = P({ { J::Spine, { 35, 0, 0 } }, { J::Head, { -25, 0, 0 } }, { J::LeftArm, { -75, 0, -35 } },
                { J::RightArm, { -60, 0, 40 } }, { J::LeftForeArm, { -30, 0, 0 } }, { J::RightForeArm, { -30, 0, 0 } },
                { J::LeftLeg, { -40, 0, 0 } }, { J::LeftShin, { 45, 0, 0 } }, { J::RightLeg, { 22, 0, 0 } },
                { J::RightShin, { 35, 0, 0 } } },
            { 0, -0.1f, 0.06f });
    HumanoidPose catchIt
        = P({ { J::Spine, { 22, 0, 0 } }, { J::Head, { -12, 0, 0 } }, { J::LeftArm, { -40, 0, -45 } },
                { J::RightArm, { -40, 0, 45 } }, { J::LeftLeg, { -30, 0, 0 } }, { J::LeftShin, { 35, 0, 0 } },
                { J::RightLeg, { 15, 0, 0 } }, { J::RightShin, { 25, 0, 0 } } },
            { 0, -0.07f, 0.04f });
    return { { 0, Base() }, { 0.18f, trip }, { 0.42f, catchIt }, { 0.8f, Base() } };
}

std::vector<PoseKey> AnswerRightKeys()
{
    // Spread is the sideways lift in degrees, negated here for the left arm and mirrored back for
    // the right, so callers give one positive number.
    auto armsUp = [](float spread, float elbow, Vector3 hips) {
        return With(Base(), { { J::LeftArm, { -15, 0, -spread } }, { J::LeftForeArm, { elbow, 0, 0 } } },
            { { J::Head, { -14, 0, 0 } }, { J::Spine, { -6, 0, 0 } } }, hips);
    };
    HumanoidPose crouch = With(Base(),
        { { J::LeftLeg, { -20, 0, 0 } }, { J::LeftShin, { 40, 0, 0 } }, { J::LeftFoot, { -20, 0, 0 } },
            { J::LeftArm, { 30, 0, -20 } } },
        { { J::Spine, { 10, 0, 0 } } }, { 0, -0.08f, 0 });
    HumanoidPose leap = armsUp(150, -15, { 0, 0.12f, 0 });
    Both(leap, J::LeftLeg, { -10, 0, 0 });
    Both(leap, J::LeftShin, { 25, 0, 0 });
    Both(leap, J::LeftFoot, { 25, 0, 0 });
    // After the leap the arms pump between 130 and 155 degrees while the elbows fold and open,
    // making two cheers before the return to base.
    return { { 0, Base() }, { 0.15f, crouch }, { 0.35f, leap }, { 0.55f, armsUp(130, -40, { 0, -0.03f, 0 }) },
        { 0.72f, armsUp(155, -10, { 0, 0.02f, 0 }) }, { 0.9f, armsUp(130, -40, { 0, -0.02f, 0 }) },
        { 1.05f, armsUp(150, -15, { 0, 0, 0 }) }, { 1.3f, Base() } };
}

// A swat that sweeps the right arm from across the chest out to the right (+x): the
// struck character flies off to the right.
std::vector<PoseKey> FaceAttackRightKeys()
{
    HumanoidPose windup
        = P({ { J::Chest, { 0, -28, 0 } }, { J::Spine, { 0, -8, 0 } }, { J::RightArm, { -80, -45, 10 } },
            { J::RightForeArm, { -50, 0, 0 } }, { J::LeftArm, { -30, 0, -15 } }, { J::LeftForeArm, { -85, 0, 0 } } });
    // The arm's y goes from -45 in the windup to 75 here, a 120 degree sweep in 0.14 s. The left
    // version of the clip is this one mirrored, so edits here change both.
    HumanoidPose strike = P({ { J::Chest, { 0, 32, 0 } }, { J::Spine, { 6, 10, 0 } }, { J::Head, { 0, 15, 0 } },
        { J::RightArm, { -88, 75, 0 } }, { J::RightForeArm, { -5, 0, 0 } }, { J::LeftArm, { -20, 0, -25 } },
        { J::LeftForeArm, { -85, 0, 0 } } });
    HumanoidPose follow = strike;
    follow[J::Chest] = { 0, 28, 0 };
    follow[J::RightArm] = { -70, 70, 5 };
    follow[J::RightForeArm] = { -15, 0, 0 };
    return { { 0, Base() }, { 0.16f, windup }, { 0.3f, strike }, { 0.42f, follow }, { 0.6f, Base() } };
}

// ---- [table and baking] --------------------------------------------------------------

struct ClipInfo {
    // Labels the row for the reader; lookups go by position and do not compare it.
    PlayerAniType type;
    const char* name;
    // Seconds. Sets where baking stops, so it must agree with the key lists and the periods of the
    // looping poses.
    float length;
    bool loop;
};

// Rows must stand in the order of the enum values, since Find uses the value as the index. A row
// left out at the end would still compile but have a null name and zero length.
constexpr std::array<ClipInfo, PlayerAniTypeCount> kClips { {
    { PlayerAniType::Stand, "Stand", 2.0f, true },
    { PlayerAniType::Run, "Run", 0.6f, true },
    { PlayerAniType::Walk, "Walk", 1.0f, true },
    { PlayerAniType::Attack, "Attack", 0.9f, false },
    { PlayerAniType::Hit, "Hit", 0.6f, false },
    { PlayerAniType::Jump, "Jump", 1.16f, false },
    { PlayerAniType::Jump_Back, "Jump_Back", 0.83f, false },
    { PlayerAniType::Dance, "Dance", 2.0f, true },
    { PlayerAniType::ShowPose, "ShowPose", 1.6f, false },
    { PlayerAniType::FallSmall, "FallSmall", 0.8f, false },
    { PlayerAniType::Fail, "Fail", 1.5f, false },
    { PlayerAniType::Roll, "Roll", 1.167f, false },
    { PlayerAniType::AnswerRight, "AnswerRight", 1.3f, false },
    { PlayerAniType::FaceAttack_Left, "FaceAttack_Left", 0.6f, false },
    { PlayerAniType::FaceAttack_Right, "FaceAttack_Right", 0.6f, false },
    { PlayerAniType::FlyRoll, "FlyRoll", 1.2f, false },
    { PlayerAniType::RushRun, "RushRun", 0.44f, true },
} };

const ClipInfo* Find(PlayerAniType type)
{
    // A negative value turns into a huge unsigned one, so this single comparison rejects values
    // off either end.
    const auto i = static_cast<size_t>(type);
    return i < kClips.size() ? &kClips[i] : nullptr;
}
} // namespace

HumanoidPose HumanoidPose::Mirrored() const
{
    HumanoidPose m;
    for (int i = 0; i < JointCount; ++i) {
        const Vector3& e = euler[static_cast<size_t>(i)];
        // A right arm at { -88, 75, 0 } becomes a left arm at { -88, -75, 0 }. Results go into a
        // fresh pose, because writing in place would overwrite the partner joint before it is
        // read.
        m[MirrorJoint(static_cast<Joint>(i))] = { e.x, -e.y, -e.z };
    }
    m.hipsOffset = { -hipsOffset.x, hipsOffset.y, hipsOffset.z };
    return m;
}

const char* AniTypeName(PlayerAniType type)
{
    const ClipInfo* info = Find(type);
    return info ? info->name : "Unknown";
}

std::string ClipPath(PlayerAniType type)
{
    // An unknown kind gives "Role/Animation/Unknown", not an empty path.
    return std::string("Role/Animation/") + AniTypeName(type);
}

float ClipLength(PlayerAniType type)
{
    const ClipInfo* info = Find(type);
    // The fallback is nonzero so that callers can divide by the length.
    return info ? info->length : 1.0f;
}

bool ClipLoops(PlayerAniType type)
{
    const ClipInfo* info = Find(type);
    return info && info->loop;
}

// Time is not clamped here: keyed clips hold their end poses outside their range, while the
// wave-driven loops simply continue. Key lists are rebuilt on each call, which suits baking but is
// costly to do per frame.
HumanoidPose AuthoredPose(PlayerAniType type, float t)
{
    switch (type) {
    case PlayerAniType::Stand:
        return StandPose(t);
    case PlayerAniType::Run:
        return GaitPose(t, kRun);
    case PlayerAniType::Walk:
        return GaitPose(t, kWalk);
    case PlayerAniType::RushRun:
        return GaitPose(t, kRush);
    case PlayerAniType::Attack:
        return Keyed(AttackKeys(), t);
    case PlayerAniType::Hit:
        return Keyed(HitKeys(), t);
    case PlayerAniType::Jump:
        return Keyed(JumpKeys(), t);
    case PlayerAniType::Jump_Back: {
        HumanoidPose p = Keyed(JumpBackKeys(), t);
        // Added after the key blend so the full turn survives. Negative x tips the head backwards,
        // and the turn runs from 0.18 s to 0.66 s, ending at -360 degrees, the same orientation it
        // started from.
        p[J::Hips].x -= 360.0f * Smooth((t - 0.18f) / (0.66f - 0.18f));
        SpinAboutBody(p);
        return p;
    }
    case PlayerAniType::Dance:
        return DancePose(t);
    case PlayerAniType::ShowPose:
        return Keyed(ShowPoseKeys(), t);
    case PlayerAniType::FallSmall:
        return Keyed(FallSmallKeys(), t);
    case PlayerAniType::Fail:
        return FailPose(t);
    case PlayerAniType::Roll: {
        HumanoidPose p = Keyed(RollKeys(), t);
        // Positive x rolls forwards, from 0.15 s to 0.86 s, with the body upside down at about 0.5
        // s.
        p[J::Hips].x += 360.0f * Smooth((t - 0.15f) / (0.86f - 0.15f));
        SpinAboutBody(p);
        return p;
    }
    case PlayerAniType::AnswerRight:
        return Keyed(AnswerRightKeys(), t);
    case PlayerAniType::FaceAttack_Left:
        return Keyed(FaceAttackRightKeys(), t).Mirrored();
    case PlayerAniType::FaceAttack_Right:
        return Keyed(FaceAttackRightKeys(), t);
    case PlayerAniType::FlyRoll:
        return FlyRollPose(t);
    }
    // Reached for values outside the enum, which get the neutral stance.
    return Base();
}

std::shared_ptr<AnimationClip> BuildHumanoidClip(PlayerAniType type)
{
    const ClipInfo* info = Find(type);
    if (!info) {
        Log::Warning(
            "BuildHumanoidClip: no clip is authored for animation kind " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(info->name, info->length, info->loop);
    clip->path = ClipPath(type);
    // Rounding up keeps the spacing at or below 1/30 s, and the minimum of 8 protects very short
    // clips. RushRun, 0.44 s, gets 14 steps. Quaternion keys do not record whole turns, so
    // neighbouring keys must stay well under 180 degrees apart; the fastest part of FlyRoll moves
    // about 39 degrees per step.
    const int steps = std::max(8, static_cast<int>(std::ceil(info->length * kKeysPerSecond)));
    // Creates the tracks in joint order before any key is added, because the loop below finds a
    // joint's track by its number.
    for (int i = 0; i < JointCount; ++i)
        clip->Track(JointName(static_cast<Joint>(i)));
    // The inclusive bound puts the last key exactly on the clip length, which a loop needs to
    // close on its first pose.
    for (int k = 0; k <= steps; ++k) {
        const float t = info->length * static_cast<float>(k) / static_cast<float>(steps);
        const HumanoidPose pose = AuthoredPose(type, t);
        for (int i = 0; i < JointCount; ++i) {
            const auto joint = static_cast<Joint>(i);
            PartTrack& track = clip->tracks[static_cast<size_t>(i)];
            track.rotation.Add(t, QuaternionFromEuler(pose[joint]));
            // Only the hips move; the other joints keep their place and rotate. The offset is
            // relative to rest, so the rest position has to be added.
            if (joint == Joint::Hips)
                track.position.Add(t, JointRestPosition(Joint::Hips) + pose.hipsOffset);
        }
    }
    return clip;
}

std::vector<std::shared_ptr<AnimationClip>> BuildHumanoidClips()
{
    std::vector<std::shared_ptr<AnimationClip>> clips;
    clips.reserve(PlayerAniTypeCount);
    // A kind that fails to build still takes up its slot as null, so that positions keep matching
    // kinds.
    for (int i = 0; i < PlayerAniTypeCount; ++i)
        clips.push_back(BuildHumanoidClip(static_cast<PlayerAniType>(i)));
    return clips;
}

std::shared_ptr<AnimationPkg> BuildAnimationPkg(const std::vector<std::shared_ptr<AnimationClip>>& clips)
{
    auto pkg = std::make_shared<AnimationPkg>();
    pkg->name = "Pkg_Humanoid";
    pkg->path = "Role/Animation/Pkg_Humanoid";
    // The index is the kind, so pass the list as built: removing nulls or reordering it first
    // would label clips wrongly.
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i])
            pkg->pkgNodes.push_back({ static_cast<PlayerAniType>(i), clips[i] });
    return pkg;
}

void RegisterHumanoidClips(const std::vector<std::shared_ptr<AnimationClip>>& clips)
{
    auto& resources = Runtime::Require("content registration").resources();
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i])
            resources.RegisterAsset(ClipPath(static_cast<PlayerAniType>(i)), clips[i]);
}

} // namespace Content
