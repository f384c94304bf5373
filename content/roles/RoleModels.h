// Registration of the character art with the resource registry, driven by the role table
// ("Data/Role") so data and art stay in step: a model template at each role's Model path,
// a skin picture at each Texture path, the shared clips at "Role/Animation/<Kind>".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Material;
} // namespace Engine

namespace Content {

struct RoleTableEntry {
    int id = 0;
    std::string model; // "Role/Model/Role_00"
    std::string texture; // "Texture/Skin/Skin_00"
    std::string name;
};

// The role table read at once from "Data/Role"; empty, with an error line, when it is
// missing or not an array. Entries without a model path are skipped with a warning.
[[nodiscard]] std::vector<RoleTableEntry> ReadRoleTable();

// Runs on every model built, after body, costume and animation components: a hook for
// the game's own components (role controller, pool node, name label).
using RoleModelDecorator = std::function<void(Engine::GameObject& root, const RoleTableEntry& role)>;

// Registers the clips, the package ("Role/Animation/Pkg_Humanoid") and one template per
// role of the table. Each instance is the rig in the role's colours and costume, with an
// Engine::AnimationPlayer standing idle and an AnimacerController whose package holds all
// 17 clips. A model path the art list does not know gets a plain look and a warning.
// Returns the number of models registered.
int RegisterRoleModels(RoleModelDecorator decorate = {});

// Registers a 256 x 256 skin picture (an Engine::Texture2D, painted on first load) at each
// role's Texture path. Returns the number registered.
int RegisterSkinPictures();

// Bright body colours for rivals, named "mat_Skin_Rival_NN" (so a recoloured rival can
// be recoloured again), also registered at "Role/Material/RivalSkin_NN" by
// RegisterRoleModels.
[[nodiscard]] std::vector<std::shared_ptr<Engine::Material>> BuildRivalSkinMaterials();

} // namespace Content
