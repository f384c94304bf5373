// The receiver of single resource deliveries (ResManager::LoadRes): one call per
// delivered instance.
#pragma once

#include "framework/core/NotifyRefs.h"
#include "framework/resources/detail/ReceiverHandle.h"

#include <any>
#include <memory>
#include <string>

namespace TernFramework::Core {

class IResLoadCallback {
public:
    virtual ~IResLoadCallback() = default;

    // `path` is the request's path; `_obj` the delivered scene object (a copy of a
    // template) or asset, none when the resource does not exist; `_data` the caller's data.
    virtual void OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data) = 0;

    // What tells the manager that this receiver has gone: an engine object is found by
    // itself; a plain receiver owned elsewhere may return a token of its own. An empty
    // token means the receiver outlives every request it makes.
    [[nodiscard]] virtual std::weak_ptr<const void> ReceiverLife() const { return detail::EngineObjectLife(this); }
};

} // namespace TernFramework::Core
