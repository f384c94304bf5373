// Renderers put meshes of the scene on screen: a MeshRenderer draws a primitive or a
// custom mesh with one material. `material()` gives the renderer its own copy of the
// shared material the first time it is asked for, so changing it affects this renderer only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/graphics/Material.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Engine {

class Renderer : public Behaviour {
public:
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> material)
    {
        shared_ = std::move(material);
        instanced_ = false;
    }
    // This renderer's own material instance (made on first call).
    Material* material();
    [[nodiscard]] bool hasMaterialInstance() const { return instanced_; }

    int sortingOrder = 0;
    bool castShadows = true;

private:
    std::shared_ptr<Material> shared_;
    bool instanced_ = false;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer();

    PrimitiveType primitive = PrimitiveType::Cube;
    // A custom mesh instead of the primitive; uploaded to the device when first drawn.
    std::shared_ptr<Mesh> mesh;
    uint64_t meshVersion = 1; // bump after changing `mesh`
};

// Adds a MeshRenderer of a primitive with a plain coloured material to a new child.
class GameObject;
GameObject* CreatePrimitive(PrimitiveType type, const Color& color, std::string name = "Primitive");

} // namespace Engine
