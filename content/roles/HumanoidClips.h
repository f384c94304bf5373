// The one clip set every character shares: a clip per PlayerAniType, keyed on the joints
// of HumanoidRig. Each clip is authored as a pose over time and baked into keyframes that
// key every joint at every key, so cross-fades and layer masks never leave a part behind.
#pragma once

#include "content/roles/HumanoidRig.h"
#include "game/roles/AnimationPkg.h"
#include "game/roles/PlayerAniType.h"
#include "platform/animation/AnimationClip.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Content {

// Joint rotations as Euler degrees (the engine's z, x, y order) and the hips' offset from
// rest. Conventions of the rig: negative x swings an arm or leg forward, positive x bends
// a knee, negative x bends an elbow; positive z lifts the right arm sideways, negative z
// the left; positive y turns towards +x.
struct HumanoidPose {
    std::array<Engine::Vector3, JointCount> euler {};
    Engine::Vector3 hipsOffset { 0, 0, 0 };

    Engine::Vector3& operator[](Joint j) { return euler[static_cast<size_t>(j)]; }
    const Engine::Vector3& operator[](Joint j) const { return euler[static_cast<size_t>(j)]; }
    // The same pose seen in a mirror (left and right swapped).
    [[nodiscard]] HumanoidPose Mirrored() const;
};

// "Stand", "Jump_Back", ... (the enum's names).
[[nodiscard]] const char* AniTypeName(PlayerAniType type);
// "Role/Animation/<name>": where each clip is registered.
[[nodiscard]] std::string ClipPath(PlayerAniType type);
[[nodiscard]] float ClipLength(PlayerAniType type);
[[nodiscard]] bool ClipLoops(PlayerAniType type);
// The authored pose of a kind at `time` seconds (before baking).
[[nodiscard]] HumanoidPose AuthoredPose(PlayerAniType type, float time);

[[nodiscard]] std::shared_ptr<Engine::AnimationClip> BuildHumanoidClip(PlayerAniType type);
// Element i is the clip of kind i, for all PlayerAniTypeCount kinds.
[[nodiscard]] std::vector<std::shared_ptr<Engine::AnimationClip>> BuildHumanoidClips();
// A package naming every clip of the set by its kind.
[[nodiscard]] std::shared_ptr<AnimationPkg> BuildAnimationPkg(
    const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips);
// Registers each clip at ClipPath of its kind with the current runtime's resources.
void RegisterHumanoidClips(const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips);

} // namespace Content
