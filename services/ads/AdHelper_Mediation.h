// The backend that drives the ad-mediation SDK: start with the key, load one interstitial
// and one rewarded video ahead, retry failed loads with a back-off of 2, 4 ... 64 s, show,
// and turn the SDK's events into status reports for the facade. The SDK is reached only
// through its interface; the component ticks it once a frame on the main thread.
//
// Nothing reaches the SDK before the player's consent is settled: `Init` only hooks up
// the listener, and the first `BeginLoad` (which the consent data calls once the player
// has answered, after passing the answer on through `SetGDPRFlag`) sets the key and
// starts the SDK. When the SDK reports it is up, the banner is made and loading begins.
#pragma once

#include "platform/engine/Component.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/ads/AdHelper.h"

#include <memory>
#include <string>
#include <vector>

namespace Tern::Sdk::Helper {

class AdHelper_Mediation final : public Engine::Behaviour,
                                 public IAdCommpent,
                                 public Engine::Sdk::IAdMediationListener {
public:
    IAdHelperCallback* adHelperCallback_ = nullptr;
    // Settings; never logged.
    std::string sdkKey;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string bannerUnit;

    bool isBannerShow = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t callTimes = 0;
    std::string interstitialSdk;
    std::string rewardSdk;
    bool isBeginLoad = false;
    // The SDK has been given its key and started (by the first BeginLoad).
    bool isSdkStarted = false;
    // The SDK has reported that it is up.
    bool isSdkReady = false;

    // Every retry scheduled, oldest first (the last 64).
    struct Retry {
        AdType type;
        float delay;
    };
    std::vector<Retry> retries;

    // The SDK to drive; the component owns it.
    void SetSdk(std::unique_ptr<Engine::Sdk::IAdMediationSdk> sdk);
    [[nodiscard]] Engine::Sdk::IAdMediationSdk* sdk() const { return sdk_.get(); }

    // 2^min(6, attempt) seconds.
    [[nodiscard]] static float RetryDelay(int32_t attempt);

    // IAdCommpent
    [[nodiscard]] IAdHelperCallback* adHelperCallback() const override { return adHelperCallback_; }
    void SetAdHelperCallback(IAdHelperCallback* callback) override { adHelperCallback_ = callback; }
    void Init() override;
    void BeginLoad() override;
    [[nodiscard]] bool IsRewardReady() override;
    [[nodiscard]] bool IsInterstitialReady() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardVideo() override;
    void SetGDPRFlag(bool isConsent) override;
    [[nodiscard]] std::string GetSdkName(AdType adType) override;

    // IAdMediationListener
    void OnSdkInitialized() override;
    void OnInterstitialLoaded(const Engine::Sdk::AdInfo& info) override;
    void OnInterstitialLoadFailed(const std::string& unitId, const Engine::Sdk::AdError& error) override;
    void OnInterstitialDisplayed(const Engine::Sdk::AdInfo& info) override;
    void OnInterstitialDisplayFailed(const Engine::Sdk::AdError& error, const Engine::Sdk::AdInfo& info) override;
    void OnInterstitialClicked(const Engine::Sdk::AdInfo& info) override;
    void OnInterstitialHidden(const Engine::Sdk::AdInfo& info) override;
    void OnRewardedLoaded(const Engine::Sdk::AdInfo& info) override;
    void OnRewardedLoadFailed(const std::string& unitId, const Engine::Sdk::AdError& error) override;
    void OnRewardedDisplayed(const Engine::Sdk::AdInfo& info) override;
    void OnRewardedDisplayFailed(const Engine::Sdk::AdError& error, const Engine::Sdk::AdInfo& info) override;
    void OnRewardedClicked(const Engine::Sdk::AdInfo& info) override;
    void OnRewardedReceivedReward(const Engine::Sdk::AdInfo& info) override;
    void OnRewardedHidden(const Engine::Sdk::AdInfo& info) override;

    void Update() override;
    void OnDestroy() override;

private:
    void Report(AdType type, AdStatus status);
    void LoadInterstitial();
    void LoadRewardedAd();
    void CountReward();
    void ScheduleRetry(float delay, bool interstitial);
    void StartSdk();

    std::unique_ptr<Engine::Sdk::IAdMediationSdk> sdk_;
};

} // namespace Tern::Sdk::Helper
