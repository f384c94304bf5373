// The receiver of a flow loader's progress: per delivered object, per finished step and
// once at the end.
#pragma once

#include "framework/core/NotifyRefs.h"
#include "framework/resources/detail/ReceiverHandle.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>

namespace TernFramework::Core {

class IResFlowLoaderCallback {
public:
    virtual ~IResFlowLoaderCallback() = default;

    // `target` the delivered object (none for a missing resource), `path` the step's path,
    // `left` the count still expected in the step, `data` the step's data.
    virtual void OnObjectLoad(const NotifyObject& target, const std::string& path, int32_t left, const std::any& data)
        = 0;
    virtual void OnStepComplete(const std::string& path) = 0;
    virtual void OnAllComplete() = 0;

    // As IResLoadCallback::ReceiverLife: a receiver that has gone is no longer called.
    [[nodiscard]] virtual std::weak_ptr<const void> ReceiverLife() const { return detail::EngineObjectLife(this); }
};

} // namespace TernFramework::Core
