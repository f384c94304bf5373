// The completion of an asynchronous operation (a resource request, a scene load): done
// once, then every callback runs once, in the order added; a callback added after that
// runs at once. A throwing callback is logged and the others still run.
#pragma once

#include "platform/engine/Log.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::detail {

template <class Self> class Completion {
public:
    [[nodiscard]] bool isDone() const { return done_; }
    void OnCompleted(std::function<void(Self&)> callback)
    {
        if (!callback)
            return;
        if (done_)
            Run(callback);
        else
            completed_.push_back(std::move(callback));
    }

protected:
    // `what` names the operation in the log line of a throwing callback.
    explicit Completion(std::string what = {})
        : what_(std::move(what))
    {
    }
    void SetWhat(std::string what) { what_ = std::move(what); }
    void Finish()
    {
        if (done_)
            return;
        done_ = true;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& cb : callbacks)
            Run(cb);
    }

private:
    void Run(const std::function<void(Self&)>& callback)
    {
        try {
            callback(static_cast<Self&>(*this));
        } catch (...) {
            Log::Error("A completion callback of " + what_ + " raised: " + DescribeCurrentException());
        }
    }

    bool done_ = false;
    std::string what_;
    std::vector<std::function<void(Self&)>> completed_;
};

} // namespace Engine::detail
