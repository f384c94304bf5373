#include "game/roles/PoolNode_Role.h"

#include "game/roles/RoleController.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Renderer.h"
#include "platform/ui/WorldLabel.h"

PoolNode_Role::PoolNode_Role()
{
    live = 0; // characters stay out until recycled
}

void PoolNode_Role::Awake()
{
    if (!controller)
        controller = GetComponent<RoleController>();
    if (controller)
        controller->poolNode = this;
    renderers.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
        renderers.emplace_back(r);
}

void PoolNode_Role::OnActive()
{
    PoolNode::OnActive();
    if (auto* player = GetComponent<Engine::AnimationPlayer>())
        player->applyRootMotion = true;
}

void PoolNode_Role::Recycle(bool _isChangeParent)
{
    PoolNode::Recycle(_isChangeParent);
    if (controller)
        controller->ChangeAnimation();
    // Back as a level takes it whoever borrowed it (the prize notice's stage hides the
    // name and films layer 28): named, on the level's layer.
    if (RoleController* role = controller.Get())
        if (Engine::WorldLabel* name = role->roleName.Get())
            name->gameObject()->SetActive(true);
    SetRenderLayer(0);
}

void PoolNode_Role::SetRenderLayer(int layer)
{
    for (auto& r : renderers)
        if (r)
            r->gameObject()->SetLayer(layer);
}
