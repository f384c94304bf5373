/*
 * Registers mesh renderers with the drawer as they are constructed, gives a renderer its own
 * material on demand, and builds ready-made primitive objects.
 */
#include "platform/graphics/Renderer.h"

#include "platform/engine/GameObject.h"
#include "platform/graphics/SceneDrawer.h"

namespace Engine {

MeshRenderer::MeshRenderer()
{
    SceneDrawer::Track(this);
}

// The renderer keeps ownership; a later SetSharedMaterial can leave the returned pointer dangling.
Material* Renderer::material()
{
    if (!shared_)
        shared_ = std::make_shared<Material>();
    if (!instanced_) {
        shared_ = shared_->Clone();
        instanced_ = true;
    }
    return shared_.get();
}

GameObject* CreatePrimitive(PrimitiveType type, const Color& color, std::string name)
{
    GameObject* go = GameObject::Create(std::move(name));
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->SetSharedMaterial(std::make_shared<Material>(color));
    return go;
}

} // namespace Engine
