// Asks the platform's review service to show its rating dialog, once in the player's
// progress (the level flow decides when). Kept alive across scenes; a second copy removes
// itself. The review service is reached through its interface; the local one shows the
// game's own rating dialog.
#pragma once

#include "framework/ui/UIRoot.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/ReviewService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Image;
}

namespace Tern::Sdk::Helper {

class AppReview : public Engine::Behaviour {
public:
    // Reads null once the component is gone (also across a new runtime in tests).
    static inline Engine::Ref<AppReview> I;

    // Review routines started (by Show past its network check, or by OpenReview).
    int32_t requests = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void OpenReview();

    // The service in use; the local one until something else is given.
    void SetService(std::unique_ptr<Engine::Sdk::IReviewService> service);
    [[nodiscard]] Engine::Sdk::IReviewService* service();
    [[nodiscard]] Engine::Sdk::LocalReviewService* localService();

private:
    void Routine();
    std::unique_ptr<Engine::Sdk::IReviewService> service_;
    bool duplicate_ = false;
};

// The rating dialog the local review service shows: five stars, "Later", "Never". Opened
// through the UI manager with the choice callback as its data.
class UIRateDialog : public TernFramework::Core::UIRoot {
public:
    // The dialog on screen, if any.
    static inline Engine::Ref<UIRateDialog> current;
    std::vector<Engine::Ref<Engine::Image>> stars;
    int32_t shownStars = 0;

    void OnOpen(const std::any& data) override;
    // 1-5: the stars; the dialog lights them and closes with that rating.
    void OnClickStar(int32_t stars);
    void OnClickLater();
    void OnClickNever();

private:
    void Choose(Engine::Sdk::ReviewChoice choice);
    std::function<void(Engine::Sdk::ReviewChoice)> chosen_;
};

} // namespace Tern::Sdk::Helper
