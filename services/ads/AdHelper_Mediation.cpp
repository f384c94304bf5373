/*
 * Turns facade calls into SDK calls and SDK events into statuses. Three flags set the order:
 * started, ready, then loading begun. A dismissed or failed display asks for the next advert at
 * once, while a failed load waits for a delayed retry. A reward is decided by a counter that the
 * show call resets and two SDK events advance. SetSdk has to come before Init, which hooks up the
 * listener only when an SDK is present.
 */
#include "services/ads/AdHelper_Mediation.h"

#include "framework/core/DelayToDo.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Tern::Sdk::Helper {

using TernFramework::Core::TernDebug;

void AdHelper_Mediation::SetSdk(std::unique_ptr<Engine::Sdk::IAdMediationSdk> sdk)
{
    // The old SDK is unhooked before the assignment destroys it, so it cannot report here on its
    // way out. The new one gets its listener in Init, not here.
    if (sdk_)
        sdk_->SetListener(nullptr);
    sdk_ = std::move(sdk);
}

float AdHelper_Mediation::RetryDelay(int32_t attempt)
{
    // Attempt 1 gives 2 s, attempt 3 gives 8 s, and attempt 9 is clamped to 6 and gives 64 s. The
    // clamp also keeps the delay bounded while the attempt counter goes on climbing.
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

void AdHelper_Mediation::Report(AdType type, AdStatus status)
{
    IAdHelperCallback* cb = adHelperCallback_;
    if (!cb)
        return;
    // The kind picks the facade method; anything but the two full-screen kinds goes out as a
    // banner report.
    switch (type) {
    case AdType::Interstitial:
        cb->Interstitial(type, status);
        break;
    case AdType::RewardVideo:
        cb->RewardedVideo(type, status);
        break;
    default:
        cb->Banner(type, status);
        break;
    }
}

void AdHelper_Mediation::Init()
{
    TernDebug::Info("Ad mediation: starting");
    if (!sdk_) {
        TernDebug::Warnning("Ad mediation: no SDK to start; adverts stay unavailable");
        return;
    }
    // Until a load or display event names the network that supplied the advert, the SDK's own
    // short name stands in for it.
    interstitialSdk = sdk_->ShortName();
    rewardSdk = sdk_->ShortName();
    sdk_->SetListener(this);
    TernDebug::Info("Ad mediation: the SDK starts once the player's consent is settled");
}

void AdHelper_Mediation::StartSdk()
{
    // Set before Initialize because OnSdkInitialized ignores a report that arrives while this is
    // false, even one made from inside that call.
    isSdkStarted = true;
    if (!sdk_)
        return;
    TernDebug::Info("Ad mediation: consent settled; starting the SDK");
    sdk_->SetSdkKey(sdkKey);
    sdk_->Initialize();
}

void AdHelper_Mediation::OnSdkInitialized()
{
    TernDebug::Info("Ad mediation: SDK initialised");
    // Only the start that BeginLoad made counts: nothing is loaded before it.
    if (!sdk_ || !isSdkStarted)
        return;
    // Must be set before the BeginLoad below, which would otherwise return early and load nothing.
    // The banner is also created first, since BeginLoad may show it.
    isSdkReady = true;
    sdk_->CreateBanner(bannerUnit, Engine::Sdk::BannerPosition::BottomCenter, Engine::Color(0, 0, 0, 0));
    BeginLoad();
}

void AdHelper_Mediation::BeginLoad()
{
    // Asked for before the SDK is up: start it; its "initialised" report comes back here.
    if (!isSdkReady) {
        // A repeated call while the SDK is still starting does nothing more; the loads follow when
        // it reports ready.
        if (!isSdkStarted)
            StartSdk();
        return;
    }
    isBeginLoad = true;
    TernDebug::Info("BeginLoad");
    LoadInterstitial();
    LoadRewardedAd();
    // A banner asked for before loading began was only remembered in the flag, so it is shown now.
    if (isBannerShow && sdk_)
        sdk_->ShowBanner(bannerUnit);
}

void AdHelper_Mediation::LoadInterstitial()
{
    if (sdk_)
        sdk_->LoadInterstitial(interstitialUnit);
}

void AdHelper_Mediation::LoadRewardedAd()
{
    if (sdk_)
        sdk_->LoadRewarded(rewardedUnit);
}

bool AdHelper_Mediation::IsRewardReady()
{
    return isSdkReady && sdk_ && sdk_->IsRewardedReady(rewardedUnit);
}

bool AdHelper_Mediation::IsInterstitialReady()
{
    return isSdkReady && sdk_ && sdk_->IsInterstitialReady(interstitialUnit);
}

void AdHelper_Mediation::ShowBanner()
{
    if (isBannerShow)
        return;
    // The wish is recorded even when it is too early to show, and BeginLoad acts on it later.
    isBannerShow = true;
    if (isBeginLoad && sdk_)
        sdk_->ShowBanner(bannerUnit);
}

void AdHelper_Mediation::HideBanner()
{
    if (!isBannerShow)
        return;
    // Clearing the flag also cancels a show that was still waiting for BeginLoad.
    isBannerShow = false;
    if (sdk_)
        sdk_->HideBanner(bannerUnit);
}

void AdHelper_Mediation::ShowInterstitial()
{
    // Readiness implies that the SDK exists, so it is used without another null check. Otherwise
    // the caller still gets an answer, as PlayFail.
    if (IsInterstitialReady())
        sdk_->ShowInterstitial(interstitialUnit);
    else
        Report(AdType::Interstitial, AdStatus::PlayFail);
}

void AdHelper_Mediation::ShowRewardVideo()
{
    if (!IsRewardReady()) {
        Report(AdType::RewardVideo, AdStatus::PlayFail);
        return;
    }
    // Reset before the show so that this video's events count from zero, whatever the previous one
    // left behind.
    callTimes = 0;
    sdk_->ShowRewarded(rewardedUnit);
    TernDebug::Info("ShowRewardedAd");
}

void AdHelper_Mediation::SetGDPRFlag(bool isConsent)
{
    if (sdk_)
        sdk_->SetHasUserConsent(isConsent);
}

std::string AdHelper_Mediation::GetSdkName(AdType adType)
{
    if (adType == AdType::Interstitial)
        return interstitialSdk;
    if (adType == AdType::RewardVideo)
        return rewardSdk;
    return sdk_ ? sdk_->ShortName() : std::string();
}

void AdHelper_Mediation::ScheduleRetry(float delay, bool interstitial)
{
    // This list is only a record. The delayed call below does not read it, so dropping the oldest
    // entry past 64 cancels no retry.
    retries.push_back({ interstitial ? AdType::Interstitial : AdType::RewardVideo, delay });
    if (retries.size() > 64)
        retries.erase(retries.begin());
    // Real time: a paused game (time scale 0) still gets its adverts back.
    Engine::Ref<AdHelper_Mediation> self(this);
    // The closure holds a Ref and tests it when it fires, so a retry that outlives the component
    // does nothing.
    TernFramework::Core::DelayToDo(
        this, delay,
        [self, interstitial] {
            if (AdHelper_Mediation* m = self.Get())
                interstitial ? m->LoadInterstitial() : m->LoadRewardedAd();
        },
        false);
}

void AdHelper_Mediation::OnInterstitialLoaded(const Engine::Sdk::AdInfo& info)
{
    TernDebug::Info("Interstitial loaded");
    // A success restarts the back-off: the next failure waits 2 s again.
    interstitialRetryAttempt = 0;
    interstitialSdk = info.networkName;
    Report(AdType::Interstitial, AdStatus::Loaded);
}

void AdHelper_Mediation::OnInterstitialLoadFailed(const std::string&, const Engine::Sdk::AdError& error)
{
    TernDebug::Info("Interstitial failed to load with error code: " + error.codeName);
    TernDebug::Info("Interstitial failed to load with error info: " + error.message);
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
    ++interstitialRetryAttempt;
    ScheduleRetry(RetryDelay(interstitialRetryAttempt), true);
    Report(AdType::Interstitial, AdStatus::Fail);
}

void AdHelper_Mediation::OnInterstitialDisplayed(const Engine::Sdk::AdInfo& info)
{
    interstitialSdk = info.networkName;
    TernDebug::Info("Interstitial loaded");
    Report(AdType::Interstitial, AdStatus::Playing);
}

void AdHelper_Mediation::OnInterstitialDisplayFailed(const Engine::Sdk::AdError& error, const Engine::Sdk::AdInfo&)
{
    TernDebug::Info("Interstitial failed to display with error code: " + error.codeName);
    TernDebug::Info("Interstitial failed to display with error info: " + error.message);
    // The next load is requested before the report, so it has been asked for by the time the
    // caller's callback runs.
    LoadInterstitial();
    Report(AdType::Interstitial, AdStatus::PlayFail);
}

void AdHelper_Mediation::OnInterstitialClicked(const Engine::Sdk::AdInfo&) { }

void AdHelper_Mediation::OnInterstitialHidden(const Engine::Sdk::AdInfo&)
{
    TernDebug::Info("Interstitial dismissed");
    LoadInterstitial();
    Report(AdType::Interstitial, AdStatus::Close);
}

void AdHelper_Mediation::OnRewardedLoaded(const Engine::Sdk::AdInfo& info)
{
    TernDebug::Info(" Rewarded ad loaded");
    rewardedRetryAttempt = 0;
    rewardSdk = info.networkName;
    Report(AdType::RewardVideo, AdStatus::Loaded);
}

void AdHelper_Mediation::OnRewardedLoadFailed(const std::string&, const Engine::Sdk::AdError& error)
{
    TernDebug::Info("Rewarded ad failed to load with error code: " + error.codeName);
    TernDebug::Info("Rewarded ad failed to load with error info: " + error.message);
    ++rewardedRetryAttempt;
    ScheduleRetry(RetryDelay(rewardedRetryAttempt), false);
}

void AdHelper_Mediation::OnRewardedDisplayed(const Engine::Sdk::AdInfo& info)
{
    TernDebug::Info("Rewarded ad displayed");
    rewardSdk = info.networkName;
    Report(AdType::RewardVideo, AdStatus::Playing);
}

void AdHelper_Mediation::OnRewardedDisplayFailed(const Engine::Sdk::AdError& error, const Engine::Sdk::AdInfo&)
{
    TernDebug::Info("Rewarded ad failed to display with error code: " + error.codeName);
    TernDebug::Info("Rewarded ad failed to display with error info: " + error.message);
    LoadRewardedAd();
    Report(AdType::RewardVideo, AdStatus::PlayFail);
}

void AdHelper_Mediation::OnRewardedClicked(const Engine::Sdk::AdInfo&)
{
    TernDebug::Info("Rewarded ad clicked");
}

void AdHelper_Mediation::OnRewardedReceivedReward(const Engine::Sdk::AdInfo&)
{
    TernDebug::Info("Rewarded ad received reward");
    CountReward();
}

void AdHelper_Mediation::OnRewardedHidden(const Engine::Sdk::AdInfo&)
{
    TernDebug::Info("Rewarded ad dismissed");
    LoadRewardedAd();
    // Counted before Close is reported, so a reward completed by the dismissal reaches the caller
    // ahead of Close.
    CountReward();
    Report(AdType::RewardVideo, AdStatus::Close);
}

// Grants the reward on the second of two events, the SDK's reward and the dismissal, in either
// order. With both, the count goes 0, 1, and the second call finds 1 and reports Reward. A video
// closed without a reward stops at 1 and grants nothing, and the next show resets it.
void AdHelper_Mediation::CountReward()
{
    const int32_t before = callTimes;
    ++callTimes;
    if (before == 1) {
        // Far below 1, so a repeated event for the same video does not grant a second reward.
        callTimes = -999;
        Report(AdType::RewardVideo, AdStatus::Reward);
    }
}

void AdHelper_Mediation::Update()
{
    // Unscaled time keeps the SDK's clock running while the game is paused at time scale 0.
    if (sdk_)
        sdk_->Tick(Engine::Time::unscaledDeltaTime());
}

void AdHelper_Mediation::OnDestroy()
{
    // Unhooked here so the SDK does not call into a component that is being destroyed.
    if (sdk_)
        sdk_->SetListener(nullptr);
}

} // namespace Tern::Sdk::Helper
