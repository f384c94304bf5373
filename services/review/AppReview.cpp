/*
 * Runs a review as two chained service calls, a flow request and then its launch, on a single
 * component that outlives scene changes. The service is built on first use and ticked each frame
 * once it exists. With the local service, the presenter opens the rating dialog and hands it a
 * callback; a click passes through `Choose` to that callback and closes the dialog. Callbacks can
 * arrive after the component is gone, so they hold an `Engine::Ref` and check it before touching
 * the component.
 */
#include "services/review/AppReview.h"

#include "framework/core/TernDebug.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

namespace Tern::Sdk::Helper {

using Engine::Sdk::ReviewChoice;
using TernFramework::Core::TernDebug;

void AppReview::Awake()
{
    if (I.Get() && I.Get() != this) {
        duplicate_ = true;
        Engine::Destroy(this);
        return;
    }
    I = Engine::Ref<AppReview>(this);
    Engine::DontDestroyOnLoad(gameObject());
}

void AppReview::OnDestroy()
{
    // A duplicate removed by `Awake` also ends here and must leave the reference to the surviving
    // component alone.
    if (I.Get() == this)
        I = {};
}

// Takes ownership and destroys the service held before. Passing null makes the next `service()`
// call build a local one.
void AppReview::SetService(std::unique_ptr<Engine::Sdk::IReviewService> service)
{
    service_ = std::move(service);
}

Engine::Sdk::IReviewService* AppReview::service()
{
    if (!service_) {
        auto local = std::make_unique<Engine::Sdk::LocalReviewService>();
        Engine::Ref<AppReview> self(this);
        local->SetPresenter([self](std::function<void(ReviewChoice)> chosen) {
            auto* ui = TernFramework::Core::UIManager::instance.Get();
            // Guarded: the dialog may outlive the component that asked for it.
            std::function<void(ReviewChoice)> guarded = [self, chosen = std::move(chosen)](ReviewChoice c) {
                if (self.Get())
                    chosen(c);
            };
            // With no UI manager there is nobody to ask, so the flow is answered with Later at
            // once and not left waiting.
            if (!ui) {
                guarded(ReviewChoice::Later);
                return;
            }
            // The `std::any` must hold exactly `std::function<void(ReviewChoice)>`: `OnOpen` casts
            // to that type, and a bare lambda would not match.
            ui->OpenUI<UIRateDialog>(std::any(std::move(guarded)));
        });
        service_ = std::move(local);
    }
    return service_.get();
}

// Builds the local service if there is none yet; null when a service of another type was set.
Engine::Sdk::LocalReviewService* AppReview::localService()
{
    return dynamic_cast<Engine::Sdk::LocalReviewService*>(service());
}

void AppReview::Update()
{
    // Reads the field, not `service()`, so that ticking alone does not create a service.
    if (service_)
        service_->Tick();
}

void AppReview::Show()
{
    if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable)
        return;
    TernDebug::Info("Show Review");
    Routine();
}

// Skips the network check that `Show` makes.
void AppReview::OpenReview()
{
    Routine();
}

void AppReview::Routine()
{
    ++requests;
    Engine::Ref<AppReview> self(this);
    service()->RequestReviewFlow([self](int32_t error, Engine::Sdk::ReviewInfo info) {
        AppReview* review = self.Get();
        if (!review)
            return;
        if (error != 0) {
            TernDebug::Info(fmt::format("requestFlowOperation:{0}", error));
            return;
        }
        review->service()->LaunchReviewFlow(info, [](int32_t launchError) {
            if (launchError == 0)
                TernDebug::Info("open review over !");
        });
    });
}

void UIRateDialog::OnOpen(const std::any& data)
{
    current = Engine::Ref<UIRateDialog>(this);
    // Data of another type leaves no callback behind on a fresh dialog; a click then only closes
    // it.
    if (const auto* cb = std::any_cast<std::function<void(ReviewChoice)>>(&data))
        chosen_ = *cb;
}

void UIRateDialog::OnClickStar(int32_t count)
{
    // A count of 0 becomes 1 and 7 becomes 5. For 3, the stars at index 0 to 2 are lit.
    count = std::clamp(count, 1, 5);
    shownStars = count;
    for (size_t i = 0; i < stars.size(); ++i)
        if (Engine::Image* star = stars[i].Get())
            star->color = static_cast<int32_t>(i) < count ? Engine::Color(1, 0.8f, 0.15f, 1)
                                                          : Engine::Color(0.55f, 0.55f, 0.6f, 1);
    // Relies on `ReviewChoice` numbering the star ratings 1 to 5.
    Choose(static_cast<ReviewChoice>(count));
}

void UIRateDialog::OnClickLater()
{
    Choose(ReviewChoice::Later);
}

void UIRateDialog::OnClickNever()
{
    Choose(ReviewChoice::Never);
}

void UIRateDialog::Choose(ReviewChoice choice)
{
    // Emptied before the call, so a second click, or one made from within the callback, cannot
    // report another choice.
    if (auto cb = std::exchange(chosen_, nullptr))
        cb(choice);
    if (!isDestory)
        Close();
}

} // namespace Tern::Sdk::Helper
