// PLACEHOLDER ad front until the ad service lands: no network, no SDK. Every advert is
// "shown" at once and reports as a backend without an SDK does: an interstitial plays
// and closes, a rewarded video plays and rewards. The 30 s
// interstitial cooldown is kept, so callers see the same pacing as with real adverts.
//
// Callbacks run synchronously inside the Show call; a test or the autoplay bot may set
// `rewardGranted` to false to play a player who closes the advert early.
#pragma once

#include "services/placeholder/AdTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tern::Sdk::Helper {

class PellAdHelper {
public:
    using Callback = std::function<void(AdType, AdStatus)>;

    PellAdHelper() = delete;

    static constexpr float InterstitialCooldown = 30.0f;

    // Real time of the last interstitial shown; negative: none yet.
    static inline float lastInterstitialTime = -1000.0f;
    static inline bool bannerShown = false;
    // False: rewarded videos end with Close instead of Reward.
    static inline bool rewardGranted = true;
    // Every advert asked for, as "<kind>:<placement>" (interstitials only when shown).
    static inline std::vector<std::string> shown;

    static void Init();
    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial(const Callback& callback, std::string_view adPlace);
    static void ShowRewardVideo(const Callback& callback, std::string_view adPlace);
    // Back to the state of a new process.
    static void Reset();
};

} // namespace Tern::Sdk::Helper
