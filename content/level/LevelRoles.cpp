// The level components of every character model.
#include "content/level/LevelArt.h"
#include "content/level/LevelContent.h"
#include "content/roles/RoleModels.h"

#include "game/roles/BlobShadow.h"
#include "game/roles/PoolNode_Role.h"
#include "game/roles/RoleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/WorldLabel.h"

#include <vector>

namespace Content {
using namespace Engine;

namespace {
// The clips find their parts by name at any depth, so the extra body node does not
// disturb them.
constexpr float BodyScale = LevelRoleBodyScale;
constexpr float Height = RoleAuthoredHeight;
} // namespace

void DecorateLevelRole(GameObject& root, const RoleTableEntry&)
{
    GameObject* bodyNode = GameObject::Create("Body", root.transform());
    bodyNode->transform()->SetLocalScale(Vector3(BodyScale));
    std::vector<Transform*> parts;
    for (size_t i = 0; i < root.transform()->childCount(); ++i)
        if (root.transform()->GetChild(i) != bodyNode->transform())
            parts.push_back(root.transform()->GetChild(i));
    for (Transform* part : parts)
        part->SetParent(bodyNode->transform(), false);
    Transform* bodyT = bodyNode->transform();

    auto* body = root.AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->center = { 0, 0.5f * Height * BodyScale, 0 };
    capsule->radius = 0.35f * BodyScale;
    capsule->height = Height * BodyScale;

    // A soft dark disc under the feet: there are no cast shadows.
    static auto shadow = [] {
        auto m = LevelArt::Mat("RoleShadow", Color { 0.05f, 0.12f, 0.2f, 0.35f });
        m->unlit = true;
        m->transparent = true;
        m->renderQueue = 2900;
        return m;
    }();
    GameObject* blob = LevelArt::Box(
        bodyT, "BlobShadow", shadow, { 0, 0.02f, 0 }, { 1.1f, 0.01f, 0.9f }, { 0, 0, 0 }, PrimitiveType::Cylinder);
    blob->GetComponent<MeshRenderer>()->castShadows = false;
    // It stays on the ground under a character knocked into the air, fading with height.
    blob->AddComponent<BlobShadow>();

    WorldLabel* name = LevelArt::Label(bodyT, "Name", "", 6.0f, Color { 0, 0, 0, 0 }, { 0, 2.35f, 0 });
    name->pixelsPerUnit = 90.0f;

    auto* controller = root.AddComponent<RoleController>();
    controller->rigidbody = body;
    controller->roleName = name;
    auto* node = root.AddComponent<PoolNode_Role>();
    node->controller = controller;
    controller->poolNode = node;
}

} // namespace Content
