// "RolesScene": the sandbox to look at the characters. Every role model of the table
// stands on tiered steps in front of the camera, each playing a different animation
// (one-shot clips replay after a short pause), so one picture shows the whole cast.
#pragma once

#include "game/roles/PlayerAniType.h"

#include <vector>

namespace Content {

// The animation each position in the cast plays, in role order.
[[nodiscard]] const std::vector<PlayerAniType>& RolesSceneShowcase();

// Registers the scene with the current runtime; registers the role models first when no
// one has yet.
void RegisterRolesScene();

} // namespace Content
