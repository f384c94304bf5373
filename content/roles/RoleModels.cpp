/*
 * The role table is turned into resource registrations: a model template per role, and a picture
 * entry for each role that names one. RegisterRoleModels builds the shared art once, registers
 * clips, package and rival materials, then gives each template a copy of its look and a share of
 * that art. The template's function builds the body, dresses it, adds the animation components and
 * lastly runs the caller's decorator. RegisterSkinPictures reads the table again by itself and
 * defers painting until a picture is loaded. Both ask for the current runtime first, so one must
 * exist before they are called.
 */
#include "content/roles/RoleModels.h"

#include "content/roles/HumanoidClips.h"
#include "content/roles/RoleCostumes.h"
#include "content/roles/RoleLooks.h"
#include "content/roles/RoleMeshes.h"
#include "content/roles/SkinPictures.h"
#include "game/roles/AnimacerController.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SafeJson.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace Content {
using namespace Engine;

namespace {
// What every model template shares: built once per registration, kept alive by the
// templates that capture it.
struct RoleArt {
    std::vector<RoleLook> looks = BuildRoleArtList();
    // Members initialise in declaration order, and the package is built from the clips, so `clips`
    // must stay above `pkg`.
    std::vector<std::shared_ptr<AnimationClip>> clips = BuildHumanoidClips();
    std::shared_ptr<AnimationPkg> pkg = BuildAnimationPkg(clips);
    CostumeMeshes meshes;
};

std::string LastElement(const std::string& path)
{
    // "Role/Model/Role_03" gives "Role_03", which becomes the prefix of the model's material
    // names. A path without a slash is used whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The look is returned by value, so the caller can change its copy without touching the shared
// list.
RoleLook LookFor(const RoleArt& art, const RoleTableEntry& role, const char* who)
{
    if (const RoleLook* look = FindRoleLook(art.looks, role.model))
        return *look;
    Log::Warning(std::string(who) + ": no art for '" + role.model + "' (role " + std::to_string(role.id)
        + "), using the default look");
    return DefaultRoleLook(role.model);
}

void BuildRoleModel(GameObject& root, const RoleLook& look, const RoleArt& art)
{
    // The rig holds raw pointers into the new object, so it stays local and costume work ends
    // before this function does.
    HumanoidRig rig = BuildHumanoidRig(root, look.body, LastElement(look.modelPath));
    DressCostume(rig, look.costume, art.meshes);
    auto* player = root.AddComponent<AnimationPlayer>();
    // Stand until someone plays something else, so a bare model never shows its rest pose.
    player->Play(art.clips[static_cast<size_t>(PlayerAniType::Stand)], 0.0f);
    auto* controller = root.AddComponent<AnimacerController>();
    // Every instance points at the same package, so a change made to it through one character
    // shows in all of them.
    controller->pkg = art.pkg;
    controller->player = Ref<AnimationPlayer>(player);
}
} // namespace

std::vector<RoleTableEntry> ReadRoleTable()
{
    std::vector<RoleTableEntry> roles;
    auto text = Resources::Load<TextAsset>("Data/Role");
    if (!text) {
        Log::Error("Role art: the role table 'Data/Role' did not load");
        return roles;
    }
    auto parsed = SafeJson::Parse(text->text);
    if (!parsed.doc || !parsed.doc->is_array()) {
        // Two failures share this line: text that did not parse adds the parser's error, while
        // valid JSON of another type has none to add.
        Log::Error(
            "Role art: 'Data/Role' is not a JSON array" + (parsed.doc ? std::string() : " (" + parsed.error + ")"));
        return roles;
    }
    const nlohmann::json& doc = *parsed.doc;
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        RoleTableEntry role;
        // Without an integer "Id" the row's position serves instead. It counts skipped rows too:
        // row 4 gets id 4 even if row 2 was dropped.
        role.id = e.is_object() && e.contains("Id") && e["Id"].is_number_integer() ? e["Id"].get<int>()
                                                                                   : static_cast<int>(i);
        auto text = [&](const char* key) {
            // The order of the tests matters: `e` is const, and nlohmann's const operator[] must
            // not be asked for a missing key. Anything absent or of another type reads as empty,
            // so a row that is not an object falls out at the model check.
            return e.is_object() && e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string();
        };
        role.model = text("Model");
        role.texture = text("Texture");
        role.name = text("Name");
        if (role.model.empty()) {
            Log::Warning("Role art: role " + std::to_string(i) + " of 'Data/Role' has no model path");
            continue;
        }
        roles.push_back(std::move(role));
    }
    return roles;
}

std::vector<std::shared_ptr<Material>> BuildRivalSkinMaterials()
{
    const Color colours[] = {
        { 0.98f, 0.36f, 0.36f },
        { 1.0f, 0.62f, 0.2f },
        { 1.0f, 0.86f, 0.2f },
        { 0.5f, 0.86f, 0.3f },
        { 0.2f, 0.8f, 0.7f },
        { 0.3f, 0.62f, 1.0f },
        { 0.6f, 0.42f, 0.95f },
        { 1.0f, 0.5f, 0.78f },
    };
    std::vector<std::shared_ptr<Material>> list;
    for (size_t i = 0; i < std::size(colours); ++i) {
        // The index follows a literal 0, so the eight colours run from 00 to 07, and an eleventh
        // would read 010. Each call makes new materials, separate from the registered ones.
        auto m = MakeRoleMaterial("mat_Skin_Rival_0" + std::to_string(i), colours[i]);
        m->path = "Role/Material/RivalSkin_0" + std::to_string(i);
        list.push_back(std::move(m));
    }
    return list;
}

int RegisterRoleModels(RoleModelDecorator decorate)
{
    auto& resources = Runtime::Require("content registration").resources();
    auto art = std::make_shared<const RoleArt>();
    RegisterHumanoidClips(art->clips);
    resources.RegisterAsset(art->pkg->path, art->pkg);
    for (auto& m : BuildRivalSkinMaterials())
        resources.RegisterAsset(m->path, m);

    int count = 0;
    for (const RoleTableEntry& role : ReadRoleTable()) {
        RoleLook look = LookFor(*art, role, "RegisterRoleModels");
        // The table's path is set on either kind of look, because BuildRoleModel derives the
        // material prefix from it.
        look.modelPath = role.model;
        // Everything is captured by value because the template outlives this loop. Copying the
        // shared pointer keeps clips, package and meshes alive as long as any template remains,
        // without duplicating them.
        resources.RegisterPrefab(role.model, [art, look, role, decorate](GameObject& root) {
            BuildRoleModel(root, look, *art);
            // The decorator is optional, and calling an empty std::function would throw.
            if (decorate)
                decorate(root, role);
        });
        // This counts table rows, so two roles naming the same model path add two.
        ++count;
    }
    return count;
}

int RegisterSkinPictures()
{
    auto& resources = Runtime::Require("content registration").resources();
    const std::vector<RoleLook> looks = BuildRoleArtList();
    int count = 0;
    for (const RoleTableEntry& role : ReadRoleTable()) {
        if (role.texture.empty()) {
            Log::Warning("RegisterSkinPictures: role " + std::to_string(role.id) + " has no picture path");
            continue;
        }
        RoleLook look;
        if (const RoleLook* known = FindRoleLook(looks, role.model)) {
            // The look is copied because `looks` ends with this function, while the loader may run
            // much later.
            look = *known;
        } else {
            Log::Warning("RegisterSkinPictures: no art for '" + role.model + "' (role " + std::to_string(role.id)
                + "), using the default look");
            look = DefaultRoleLook(role.model);
        }
        // Painted on first load and kept: every later load hands out the same picture.
        auto painted = std::make_shared<std::shared_ptr<Texture2D>>();
        const std::string path = role.texture;
        // `painted` is a shared slot, not the picture itself: copies of this loader all point at
        // the one slot, so whichever runs first fills it for the rest. It also lets a lambda that
        // is not mutable store its result.
        resources.Register(path, [look, painted, path]() -> std::shared_ptr<Asset> {
            if (!*painted) {
                *painted = CachedSkinPicture(look);
                (*painted)->path = path;
            }
            return *painted;
        });
        ++count;
    }
    return count;
}

} // namespace Content
