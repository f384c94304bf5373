/*
 * Imitates a review flow: a request hands out a token, and a launch spends it on the rating
 * dialog. Request results and launches that show no dialog wait in due_ until Tick runs them; a
 * launch with a dialog completes from the presenter's callback.
 */
#include "platform/sdk/ReviewService.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"

#include <memory>

namespace Engine::Sdk {

LocalReviewService::LocalReviewService(std::string neverKey)
    : neverKey_(std::move(neverKey))
{
}

void LocalReviewService::RequestReviewFlow(std::function<void(int32_t, ReviewInfo)> done)
{
    ++requests_;
    const int32_t error = failNext_;
    failNext_ = 0;
    // A failed request carries token 0, which LaunchReviewFlow rejects, and uses up no number.
    const ReviewInfo info { error == 0 ? nextToken_++ : 0 };
    due_.push_back([done = std::move(done), error, info] {
        if (done)
            done(error, info);
    });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void(int32_t)> done)
{
    ++launches_;
    if (info.token <= 0 || info.token == openToken_) {
        due_.push_back([done = std::move(done)] {
            if (done)
                done(ErrorInvalidRequest);
        });
        return;
    }
    const bool never = !neverKey_.empty() && Runtime::Current() && PlayerPrefs::GetInt(neverKey_, 0) != 0;
    if (never || !presenter_) {
        due_.push_back([done = std::move(done)] {
            if (done)
                done(0);
        });
        return;
    }
    ++shown_;
    openToken_ = info.token;
    // The dialog may outlive this call; the completion must run only once.
    auto pending = std::make_shared<std::function<void(int32_t)>>(std::move(done));
    presenter_([this, pending](ReviewChoice choice) {
        if (!*pending)
            return;
        choices_.push_back(choice);
        openToken_ = 0;
        if (choice == ReviewChoice::Never && !neverKey_.empty() && Runtime::Current())
            PlayerPrefs::SetInt(neverKey_, 1);
        // The shared completion is emptied before it runs, so a second choice finds nothing to
        // call.
        auto finish = std::move(*pending);
        *pending = nullptr;
        finish(0);
    });
}

void LocalReviewService::Tick()
{
    // The queue is moved out first, so a completion that makes a new request queues it for the
    // next Tick without disturbing this loop.
    auto due = std::move(due_);
    due_.clear();
    for (auto& call : due)
        call();
}

} // namespace Engine::Sdk
