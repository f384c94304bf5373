// Swaps a renderer's material for one named in the "Default" data group (for example the
// hair chosen for a character), loaded from "<path>/<value>" when the object first
// becomes active.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

#include <memory>
#include <string>

namespace TernFramework::Core {

// What this component needs of a renderer: take a loaded asset as its material. The
// render layer's renderer (or an adapter component beside it) implements this.
class IMaterialTarget {
public:
    virtual ~IMaterialTarget() = default;
    // Returns false, leaving the material unchanged, when the asset is not a material.
    virtual bool SetMaterial(const std::shared_ptr<Engine::Asset>& material) = 0;
};

class PellMaterialChange : public Engine::Behaviour {
public:
    // A component of this object implementing IMaterialTarget; Reset() picks it up.
    Engine::Ref<Engine::Component> renderer;
    std::string path = "Material";
    std::string key = "HairName";

    // Takes the renderer from this object, as an editor reset would.
    void Reset();
    void Start() override;

private:
    void OnMaterialLoaded(const Engine::ResourceRequest& request);
};

} // namespace TernFramework::Core
