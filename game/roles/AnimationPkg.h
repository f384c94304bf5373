// The animation package of a character model: which clip plays for which kind.
// Authored with the model (content/), not a JSON document.
#pragma once

#include "game/roles/PlayerAniType.h"
#include "platform/animation/AnimationClip.h"

#include <memory>
#include <vector>

struct AnimationPkgNode {
    PlayerAniType aniType = PlayerAniType::Stand;
    std::shared_ptr<Engine::AnimationClip> clip;
};

class AnimationPkg : public Engine::Asset {
public:
    std::vector<AnimationPkgNode> pkgNodes;
};
