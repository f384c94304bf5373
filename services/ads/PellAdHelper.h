// The game's front to the adverts: interstitial eligibility by level progress and
// placement, the 30 s interstitial cooldown (which a rewarded video also restarts), the
// analytics of every advert step and the "Ads Is Loading" notice. Static; main thread.
//
// With no ad service (a scene without the SDK holder) no advert is shown: interstitials
// are skipped, a rewarded video is not ready. That is said once in the log.
#pragma once

#include "services/ads/AdHelper.h"
#include "services/ads/AdTypes.h"

#include <string>
#include <string_view>

namespace Tern::Sdk::Helper {

class PellAdHelper {
public:
    using Callback = AdCallback;

    PellAdHelper() = delete;

    static constexpr float InterstitialCooldown = 30.0f;
    // The name under which a full-screen advert holds the game's pause while it is up.
    static constexpr const char* FullScreenHolder = "FullScreenAdvert";
    // Real time since start of the last interstitial close or rewarded-video reward.
    static inline float AdTime = -999.0f;
    // Whether the game wants the banner shown.
    static inline bool bannerShown = false;

    static void Init();
    static void ShowInterstitial(Callback callback, std::string_view adPlace);
    static void ShowRewardVideo(Callback callback, std::string_view adPlace);
    [[nodiscard]] static bool IsRewardVideo();
    static void ShowBanner();
    static void HideBanner();

    // The placements the game uses; another one is logged once and still served.
    [[nodiscard]] static bool IsKnownPlacement(AdType type, std::string_view adPlace);
    // Back to the state of a new process.
    static void Reset();

private:
    // The ad service; null (said once) when there is none.
    static AdHelper* Facade();
    static void Report(AdType type, AdStatus status, std::string_view adPlace);
};

} // namespace Tern::Sdk::Helper
