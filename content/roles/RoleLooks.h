// The art list: how each character model looks (body colours, costume, the background of
// its skin picture), keyed by the model's resource path as the role table names it.
#pragma once

#include "content/roles/HumanoidRig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Content {

// The costume pieces a look adds over the plain body; each kind also has its own picture.
enum class Costume { None, Sporty, Pirate, Chef, Ninja, Cowboy, Astronaut, Knight, Wizard, Robot, Superhero, King };

struct RoleLook {
    std::string modelPath; // "Role/Model/Role_00"
    std::string title; // for logs and pictures: "Rookie"
    BodyLook body;
    Costume costume = Costume::None;
    Engine::Color background { 1, 1, 1 }; // of the skin picture
};

// The twelve looks, in role order. Patterns (checked cloth) are fresh textures each call.
[[nodiscard]] std::vector<RoleLook> BuildRoleArtList();
// The look of a model path, or null when the list has none.
[[nodiscard]] const RoleLook* FindRoleLook(const std::vector<RoleLook>& list, std::string_view modelPath);
// A plain look for a model the art list does not know (a green shirt, no costume).
[[nodiscard]] RoleLook DefaultRoleLook(std::string modelPath);

// A two-colour checked texture (size x size pixels, `cells` checks per side).
[[nodiscard]] std::shared_ptr<Engine::Texture2D> MakeCheckTexture(
    const Engine::Color& a, const Engine::Color& b, int cells, int size = 32);

} // namespace Content
