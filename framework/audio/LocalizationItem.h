// Fills text components with localized texts once, when the component is created; a
// later change of language leaves them as they are.
#pragma once

#include "framework/audio/LocalizationItemNode.h"
#include "platform/engine/Component.h"

#include <vector>

namespace Tern::Localization {

class LocalizationItem : public Engine::Behaviour {
public:
    std::vector<LocalizationItemNode> localizationItems;

    // Fills every node in list order, by its `type` (LocalizationItemTypes); a kind
    // with no setter is skipped, a node whose component is gone is logged and skipped.
    void Awake() override;
    // Fills the nodes again: for a template made before the language table arrived (the
    // consent panel is built at boot), when it is first shown.
    void Fill();
};

} // namespace Tern::Localization
