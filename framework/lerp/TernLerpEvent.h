// A progress event of a lerp component: a callback list that fires once per pass when the
// applied progress reaches `progress`.
#pragma once

#include "framework/core/CallbackList.h"

#include <functional>
#include <memory>

namespace Tern::Lerp {

using TernFramework::Core::CallbackList;

struct TernLerpEvent {
    float progress = 0.0f;
    // Null when nothing listens. Owned by the event, so the list stays put while it fires
    // even if a listener appends events to the same component.
    std::unique_ptr<CallbackList> mEvent;
    bool isExec = false; // already fired in this pass

    TernLerpEvent() = default;
    // An event with a fresh list holding `listener` (none when listener is empty).
    TernLerpEvent(float _progress, std::function<void()> listener)
        : progress(_progress)
    {
        if (listener) {
            mEvent = std::make_unique<CallbackList>();
            mEvent->AddListener(std::move(listener));
        }
    }
};

} // namespace Tern::Lerp
