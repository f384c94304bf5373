// The costume pieces of each look (hats, capes, helmets, crowns...), added over the plain
// body on their own materials, so recolouring the "mat_Skin" body never touches them.
#pragma once

#include "content/roles/HumanoidRig.h"
#include "content/roles/RoleLooks.h"
#include "content/roles/RoleMeshes.h"

namespace Content {

void DressCostume(HumanoidRig& rig, Costume costume, const CostumeMeshes& meshes);

} // namespace Content
