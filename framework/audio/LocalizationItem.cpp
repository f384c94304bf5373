// Writes looked-up texts into the nodes' components.
#include "framework/audio/LocalizationItem.h"

#include "framework/audio/LocalizationItemTypes.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Tern::Localization {

void LocalizationItem::Awake()
{
    Fill();
}

// Safe to repeat, since each run looks the texts up afresh. Before the tables arrive GetText hands
// back the key itself, so the components show keys until a later call.
void LocalizationItem::Fill()
{
    auto& manager = TernFramework::Core::Singleton<LocalizationManager>::GetInstance();
    for (const LocalizationItemNode& node : localizationItems) {
        // Looked up before the component is touched, so a kind without a setter is passed over
        // silently even when its component is gone.
        const LocalizationItemTypes::Setter* setter = LocalizationItemTypes::Find(node.type);
        if (!setter)
            continue;
        Engine::Component* script = node.script.Get();
        if (!script) {
            Engine::Log::Warning("LocalizationItem on " + gameObject()->name() + ": no component for key " + node.Id);
            continue;
        }
        (*setter)(*script, manager.GetText(node.Id));
    }
}

} // namespace Tern::Localization
