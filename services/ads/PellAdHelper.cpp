#include "services/ads/PellAdHelper.h"

#include "framework/audio/LocalizationManager.h"
#include "framework/core/GamePause.h"
#include "framework/core/TernDebug.h"
#include "framework/ui/UITostaManager.h"
#include "platform/engine/Time.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/AnalysisHelper.h"
#include "services/analytics/LevelSource.h"

#include <array>
#include <fmt/format.h>
#include <memory>
#include <set>

namespace Tern::Sdk::Helper {

using TernFramework::Core::GamePause;
using TernFramework::Core::TernDebug;

namespace {
bool& WarnedNoService()
{
    static bool warned = false;
    return warned;
}

// One set serves both advert types, so a name unknown to both is logged only for the type that
// uses it first.
std::set<std::string, std::less<>>& WarnedPlacements()
{
    static std::set<std::string, std::less<>> warned;
    return warned;
}
} // namespace

AdHelper* PellAdHelper::Facade()
{
    if (!SdkHelper::Ad && !WarnedNoService()) {
        WarnedNoService() = true;
        TernDebug::Warnning("PellAdHelper: no ad service in this run (no SDK holder); no advert is shown");
    }
    return SdkHelper::Ad.get();
}

bool PellAdHelper::IsKnownPlacement(AdType type, std::string_view adPlace)
{
    static constexpr std::array<std::string_view, 4> interstitial { "HomePlayBtn", "RoundEnd", "LevelEnd",
        "LevelEndNextBtn" };
    static constexpr std::array<std::string_view, 5> rewarded { "SkipRound", "ReplayVideo", "Continue", "SpinWheel",
        "Result_Coin" };
    // Any type other than Interstitial is looked up in the rewarded list.
    if (type == AdType::Interstitial)
        return std::find(interstitial.begin(), interstitial.end(), adPlace) != interstitial.end();
    return std::find(rewarded.begin(), rewarded.end(), adPlace) != rewarded.end();
}

void PellAdHelper::Report(AdType type, AdStatus status, std::string_view adPlace)
{
    AdHelper* ad = Facade();
    if (!SdkHelper::Analysis || !ad)
        return;
    const std::string sdk = ad->GetSdkName(type);
    SdkHelper::Analysis->OnAdEvent(type, status, adPlace, sdk, LevelSource::Format(LevelSource::Level()));
}

void PellAdHelper::Init()
{
    AdTime = -999.0f;
}

void PellAdHelper::ShowInterstitial(Callback callback, std::string_view adPlace)
{
    if (!IsKnownPlacement(AdType::Interstitial, adPlace) && WarnedPlacements().emplace(adPlace).second)
        TernDebug::Warnning(fmt::format("PellAdHelper: unknown interstitial placement \"{}\"", adPlace));
    const auto skip = [&callback] {
        if (callback)
            callback(AdType::Interstitial, AdStatus::Close);
    };
    // None during the first level, none at the start tap before the third.
    const int32_t progress = LevelSource::Level();
    if (progress < 1 || (adPlace == "HomePlayBtn" && progress < 2)) {
        skip();
        return;
    }
    const float now = Engine::Time::realtimeSinceStartup();
    if (now - AdTime < InterstitialCooldown) {
        TernDebug::Info(fmt::format("还没到CD哦 剩余: {}", AdTime + InterstitialCooldown - now));
        skip();
        return;
    }
    Report(AdType::Interstitial, AdStatus::Ready, adPlace);
    AdHelper* ad = Facade();
    if (!ad || !ad->IsInterstitialReady()) {
        Report(AdType::Interstitial, AdStatus::PlayFail, adPlace);
        skip();
        return;
    }
    Report(AdType::Interstitial, AdStatus::Playing, adPlace);
    // The game stands still under the advert and goes on where it stopped.
    GamePause::Hold(FullScreenHolder);
    ad->ShowInterstitial([callback = std::move(callback), place = std::string(adPlace)](AdType type, AdStatus status) {
        if (status == AdStatus::PlayFail)
            GamePause::Release(FullScreenHolder);
        if (status != AdStatus::Close)
            return;
        GamePause::Release(FullScreenHolder);
        if (callback)
            callback(type, status);
        Report(AdType::Interstitial, AdStatus::Close, place);
        AdTime = Engine::Time::realtimeSinceStartup();
    });
}

void PellAdHelper::ShowRewardVideo(Callback callback, std::string_view adPlace)
{
    if (!IsKnownPlacement(AdType::RewardVideo, adPlace) && WarnedPlacements().emplace(adPlace).second)
        TernDebug::Warnning(fmt::format("PellAdHelper: unknown rewarded placement \"{}\"", adPlace));
    Report(AdType::RewardVideo, AdStatus::Ready, adPlace);
    AdHelper* ad = Facade();
    if (!ad || !ad->IsRewardReady()) {
        Report(AdType::RewardVideo, AdStatus::PlayFail, adPlace);
        if (auto* toast = TernFramework::Core::UITostaManager::instance.Get())
            toast->ShowToast(Tern::Localization::LocalizationManager::TextOr("toast_ad_not_ready", "Ads Is Loading"));
        return;
    }
    Report(AdType::RewardVideo, AdStatus::Playing, adPlace);
    // The caller also hears, once, that the advert went away without a reward (closed early,
    // or it failed to display): a screen that hid its buttons for the advert must get them
    // back or the player is stuck. Callers grant only on Reward; networks may report the
    // close before the reward, so a Reward after that Close still comes through.
    auto toldClose = std::make_shared<bool>(false);
    // A reward is reported once the advert is gone (after its close, or in place of it
    // with a back-end that grants at once), so any of the three ends the pause.
    GamePause::Hold(FullScreenHolder);
    ad->ShowRewardVideo(
        [callback = std::move(callback), place = std::string(adPlace), toldClose](AdType type, AdStatus status) {
            if (status == AdStatus::PlayFail || status == AdStatus::Close || status == AdStatus::Reward)
                GamePause::Release(FullScreenHolder);
            if (status == AdStatus::PlayFail || status == AdStatus::Close) {
                if (status == AdStatus::PlayFail)
                    Report(AdType::RewardVideo, AdStatus::Close, place);
                if (!*toldClose && callback) {
                    *toldClose = true;
                    callback(type, AdStatus::Close);
                }
                return;
            }
            if (status != AdStatus::Reward)
                return;
            Report(AdType::RewardVideo, AdStatus::Reward, place);
            *toldClose = true;
            if (callback)
                callback(type, status);
            AdTime = Engine::Time::realtimeSinceStartup();
        });
}

bool PellAdHelper::IsRewardVideo()
{
    AdHelper* ad = Facade();
    return ad && ad->IsRewardReady();
}

void PellAdHelper::ShowBanner()
{
    bannerShown = true;
    if (AdHelper* ad = Facade())
        ad->ShowBanner();
}

void PellAdHelper::HideBanner()
{
    bannerShown = false;
    if (AdHelper* ad = Facade())
        ad->HideBanner();
}

void PellAdHelper::Reset()
{
    GamePause::Release(FullScreenHolder);
    AdTime = -999.0f;
    bannerShown = false;
    WarnedNoService() = false;
    WarnedPlacements().clear();
}

} // namespace Tern::Sdk::Helper
