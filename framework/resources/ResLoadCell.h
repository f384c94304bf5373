// One request to the resource manager: a path, how many instances are still to be
// delivered, and to whom.
#pragma once

#include "framework/resources/IResLoadCallback.h"
#include "framework/resources/detail/ReceiverHandle.h"
#include "platform/engine/Resources.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace TernFramework::Core {

class ResLoadCell {
public:
    std::string path;
    int32_t number = 0;
    // The loaded asset; none until the load finishes, and for a missing path.
    std::shared_ptr<Engine::Asset> preload;
    // Held with its life: once the receiver is destroyed it is dropped, never called.
    detail::ReceiverHandle<IResLoadCallback> callback;
    std::any data;
    bool isInstantiate = false;

    // Bookkeeping of the manager, not part of the request.
    // The load has finished and been counted in ResManager::number.
    bool loaded = false;
    // The cell has been finished and left the list (a late load completion is then ignored).
    bool finished = false;
    // Why the load gave no asset; logged once, at the cell's first delivery.
    std::string loadError;
    // Accepts the loaded asset (a typed request); null accepts any asset.
    std::function<bool(const Engine::Asset&)> accepts;
    // The simple name of the requested asset type, for the log ("Prefab"); empty for any.
    std::string typeName;
};

} // namespace TernFramework::Core
