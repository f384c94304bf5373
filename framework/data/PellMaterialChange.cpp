// Material swap driven by the "Default" group.
#include "framework/data/PellMaterialChange.h"

#include "framework/data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

namespace TernFramework::Core {

// Loads a material named by shared data and hands it to a renderer. Reset stores the first
// component of the object that implements IMaterialTarget, or null. Start reads the name once and
// begins an asynchronous load, whose completion runs OnMaterialLoaded, so a later change of the
// data has no effect here.
void PellMaterialChange::Reset()
{
    renderer = nullptr;
    for (const auto& component : gameObject()->components())
        if (dynamic_cast<IMaterialTarget*>(component.get())) {
            renderer = component.get();
            return;
        }
}

void PellMaterialChange::Start()
{
    const auto group = DataManager::Find("Default");
    const std::string value = group ? group->GetString(key, "") : std::string();
    // A missing group, a missing key and an empty value all keep the current material.
    if (value.empty())
        return;
    // The callback holds a weak handle: a component destroyed before the load arrives is skipped.
    Engine::Ref<PellMaterialChange> self(this);
    Engine::Resources::LoadAsync(fmt::format("{0}/{1}", path, value))
        ->OnCompleted([self](Engine::ResourceRequest& request) {
            if (PellMaterialChange* target = self.Get())
                target->OnMaterialLoaded(request);
        });
}

void PellMaterialChange::OnMaterialLoaded(const Engine::ResourceRequest& request)
{
    if (!request.asset()) {
        Engine::Log::Warning("PellMaterialChange: '" + request.path() + "' did not load");
        return;
    }
    // The field accepts any component, so the interface is looked up again; null fails the cast
    // too.
    if (auto* target = dynamic_cast<IMaterialTarget*>(renderer.Get()))
        target->SetMaterial(request.asset());
    else
        Engine::Log::Warning("PellMaterialChange on '" + gameObject()->name() + "': no renderer to take the material");
}

} // namespace TernFramework::Core
