// Advert kinds and the statuses an advert reports, shared by the ad and analytics services.
#pragma once

#include <cstdint>

namespace Tern::Sdk::Helper {

enum class AdType : int32_t { Banner = 0, Interstitial = 1, RewardVideo = 2 };

enum class AdStatus : int32_t {
    Playing = 0,
    Fail = 1,
    Ready = 2,
    Reward = 3,
    Close = 4,
    PlayFail = 5,
    Loaded = 6,
    Click = 7,
};

} // namespace Tern::Sdk::Helper
