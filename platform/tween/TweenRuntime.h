// The tween manager of a running engine: a runtime service, updated once per frame in
// the frame's tween step with the scaled and unscaled frame times, and gone with the
// runtime (after every scene object).
#pragma once

#include "platform/tween/TweenManager.h"

namespace Engine {

class Runtime;

class TweenRuntime {
public:
    TweenRuntime();
    ~TweenRuntime();
    TweenRuntime(const TweenRuntime&) = delete;
    TweenRuntime& operator=(const TweenRuntime&) = delete;

    static TweenManager& Of(Runtime& runtime);
    TweenManager& manager() { return *manager_; }

private:
    std::unique_ptr<TweenManager> manager_;
    Runtime* runtime_ = nullptr;
    int hook_ = 0;
};

} // namespace Engine
