/*
 * Ties a tween manager to the runtime current at construction, through a frame hook that drives
 * its updates.
 */
#include "platform/tween/TweenRuntime.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

TweenRuntime::TweenRuntime()
    : runtime_(Runtime::Current())
{
    manager_ = std::make_unique<TweenManager>();
    TweenManager* m = manager_.get();
    if (runtime_)
        hook_ = runtime_->AddHook(FramePhase::Tween, [m] { m->Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenRuntime::~TweenRuntime()
{
    // The hook holds a raw manager pointer, so it goes before manager_ is destroyed.
    if (runtime_ && hook_)
        runtime_->RemoveHook(hook_);
}

TweenManager& TweenRuntime::Of(Runtime& runtime)
{
    return runtime.Service<TweenRuntime>().manager();
}

} // namespace Engine
