// The ad facade and its backends. The facade forwards to one backend and hands every
// status the backend reports for a kind to the callback the caller last gave for it.
#pragma once

#include "services/ads/AdTypes.h"
#include "services/ads/SdkBaseHelper.h"

#include <functional>
#include <memory>
#include <string>

namespace Tern::Sdk::Helper {

using AdCallback = std::function<void(AdType, AdStatus)>;

class IAdHelperCallback {
public:
    virtual ~IAdHelperCallback() = default;
    virtual void RewardedVideo(AdType type, AdStatus status) = 0;
    virtual void Interstitial(AdType type, AdStatus status) = 0;
    virtual void Banner(AdType type, AdStatus status) = 0;
};

class IAdCommpent {
public:
    virtual ~IAdCommpent() = default;
    [[nodiscard]] virtual IAdHelperCallback* adHelperCallback() const = 0;
    virtual void SetAdHelperCallback(IAdHelperCallback* callback) = 0;
    virtual void Init() = 0;
    virtual void BeginLoad() = 0;
    [[nodiscard]] virtual bool IsRewardReady() = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardVideo() = 0;
    virtual void SetGDPRFlag(bool isConsent) = 0;
    [[nodiscard]] virtual std::string GetSdkName(AdType adType) = 0;
};

// A backend without any SDK: everything is ready and granted at once.
class AdHelper_Empty final : public IAdCommpent {
public:
    [[nodiscard]] IAdHelperCallback* adHelperCallback() const override { return callback_; }
    void SetAdHelperCallback(IAdHelperCallback* callback) override { callback_ = callback; }
    void Init() override { }
    void BeginLoad() override { }
    [[nodiscard]] bool IsRewardReady() override { return true; }
    [[nodiscard]] bool IsInterstitialReady() override { return true; }
    void ShowBanner() override { }
    void HideBanner() override { }
    void ShowInterstitial() override;
    void ShowRewardVideo() override;
    void SetGDPRFlag(bool) override { }
    [[nodiscard]] std::string GetSdkName(AdType) override { return "empty"; }

private:
    IAdHelperCallback* callback_ = nullptr;
};

class AdHelper final : public SdkBaseHelper, public IAdHelperCallback {
public:
    // Makes the backend: the mediation backend on the SDK holder's object, or null where
    // none can be created (the facade then takes the SDK-less backend).
    using BackendFactory = std::function<IAdCommpent*()>;

    explicit AdHelper(BackendFactory factory = {});
    ~AdHelper() override;

    IAdCommpent* adHelper = nullptr;
    AdCallback InterstitialCallback;
    AdCallback RewardCallback;

    void Init() override;
    void OnApplication(bool isPause) override { }

    void BeginLoad();
    [[nodiscard]] bool IsRewardReady();
    [[nodiscard]] bool IsInterstitialReady();
    void ShowBanner();
    void HideBanner();
    [[nodiscard]] std::string GetSdkName(AdType adType);
    void ShowInterstitial(AdCallback callback);
    void ShowRewardVideo(AdCallback callback);
    void SetGPDRFlag(bool isConsent);

    void RewardedVideo(AdType type, AdStatus status) override;
    void Interstitial(AdType type, AdStatus status) override;
    void Banner(AdType type, AdStatus status) override { }

    // Set with a component backend: whether it still exists (it goes with its scene object).
    std::function<bool()> backendAlive;

    // Whether the backend in use is the SDK-less one.
    [[nodiscard]] bool usesEmptyBackend() const { return empty_ != nullptr; }

private:
    // The backend, or null once a component backend is gone.
    [[nodiscard]] IAdCommpent* Backend() const;
    BackendFactory factory_;
    std::unique_ptr<AdHelper_Empty> empty_;
};

} // namespace Tern::Sdk::Helper
