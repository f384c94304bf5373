// The ad-mediation SDK as the ad service sees it, and a local simulator behind the same
// interface. A real SDK binding implements IAdMediationSdk; nothing above this file knows
// which one runs.
//
// The simulator never touches the network: after a load request it answers, after a
// latency, "loaded" with the fill rate's chance (else "failed to load"), drawing from its
// own seeded generator, so one seed gives one run. A shown advert is a full-screen house
// advert with a countdown: the screen that draws it reads `Showing()` each frame and calls
// `CloseShowing()` from its close control. A rewarded advert earns its reward only when it
// is closed after the countdown; the reward and the close are then reported in either
// order, as real networks do. Time comes in through `Tick` (main thread, unscaled).
#pragma once

#include "platform/math/Color.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Engine::Sdk {

struct AdInfo {
    std::string unitId;
    std::string networkName; // the ad network that served the advert
};

struct AdError {
    int32_t code = 0;
    std::string codeName; // e.g. "NoFill"
    std::string message;
};

// What the SDK reports; every call comes on the main thread.
class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;
    virtual void OnSdkInitialized() = 0;
    virtual void OnInterstitialLoaded(const AdInfo& info) = 0;
    virtual void OnInterstitialLoadFailed(const std::string& unitId, const AdError& error) = 0;
    virtual void OnInterstitialDisplayed(const AdInfo& info) = 0;
    virtual void OnInterstitialDisplayFailed(const AdError& error, const AdInfo& info) = 0;
    virtual void OnInterstitialClicked(const AdInfo& info) = 0;
    virtual void OnInterstitialHidden(const AdInfo& info) = 0;
    virtual void OnRewardedLoaded(const AdInfo& info) = 0;
    virtual void OnRewardedLoadFailed(const std::string& unitId, const AdError& error) = 0;
    virtual void OnRewardedDisplayed(const AdInfo& info) = 0;
    virtual void OnRewardedDisplayFailed(const AdError& error, const AdInfo& info) = 0;
    virtual void OnRewardedClicked(const AdInfo& info) = 0;
    virtual void OnRewardedReceivedReward(const AdInfo& info) = 0;
    virtual void OnRewardedHidden(const AdInfo& info) = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;
    // The SDK's own short name, the network name before anything was served.
    [[nodiscard]] virtual std::string ShortName() const = 0;
    virtual void SetListener(IAdMediationListener* listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    [[nodiscard]] virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;
    virtual void LoadRewarded(const std::string& unitId) = 0;
    [[nodiscard]] virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void ShowRewarded(const std::string& unitId) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position, Color background) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    // Pending SDK work (load answers) comes due here; the host's frame time, unscaled.
    virtual void Tick(float unscaledDelta) = 0;
};

struct SimulatedAdSettings {
    float loadLatency = 1.0f; // seconds from a load request to its answer
    float fillRate = 1.0f; // chance that a load is filled, 0..1
    float interstitialSeconds = 5.0f; // countdown before the close control appears
    float rewardedSeconds = 10.0f; // watching time a reward needs
    uint32_t seed = 1;
};

class SimulatedAdSdk final : public IAdMediationSdk {
public:
    enum class Kind { Interstitial, Rewarded };

    // The advert on screen: what the house-advert screen draws.
    struct ShowingAd {
        Kind kind = Kind::Interstitial;
        AdInfo info;
        float duration = 0;
        float remaining = 0; // countdown; the close control appears at 0 for interstitials
        int32_t creative = 0; // which of the house adverts, for its look
        [[nodiscard]] bool Finished() const { return remaining <= 0; }
        // Interstitials can be closed only after the countdown; a rewarded one at any
        // time (before the end it forfeits the reward).
        [[nodiscard]] bool CanClose() const { return kind == Kind::Rewarded || Finished(); }
    };

    struct Banner {
        std::string unitId;
        BannerPosition position = BannerPosition::BottomCenter;
        Color background;
        bool created = false;
        bool visible = false;
    };

    explicit SimulatedAdSdk(SimulatedAdSettings settings);

    [[nodiscard]] std::string ShortName() const override { return "sim"; }
    void SetListener(IAdMediationListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
    void Initialize() override;
    void SetHasUserConsent(bool consent) override { consent_ = consent; }

    void LoadInterstitial(const std::string& unitId) override;
    [[nodiscard]] bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId) override;
    void LoadRewarded(const std::string& unitId) override;
    [[nodiscard]] bool IsRewardedReady(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId) override;

    void CreateBanner(const std::string& unitId, BannerPosition position, Color background) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    void Tick(float unscaledDelta) override;

    // The house advert on screen, if any.
    [[nodiscard]] const std::optional<ShowingAd>& Showing() const { return showing_; }
    // The player pressed the close control (ignored while it may not be closed yet).
    void CloseShowing();
    // The player tapped the advert itself.
    void ClickShowing();

    [[nodiscard]] const Banner& banner() const { return banner_; }
    [[nodiscard]] bool initialized() const { return initialized_; }
    // What the game last said about the user's consent; none: nothing yet (no consent).
    [[nodiscard]] std::optional<bool> userConsent() const { return consent_; }
    [[nodiscard]] const SimulatedAdSettings& settings() const { return settings_; }
    // Loads asked for from now on are filled with this chance.
    void SetFillRate(float fillRate) { settings_.fillRate = std::clamp(fillRate, 0.0f, 1.0f); }
    // Names the simulator's networks serve under, drawn per filled load.
    static const std::vector<std::string>& NetworkNames();

private:
    struct Slot {
        std::string unitId;
        bool loading = false;
        float due = 0; // seconds left until the load answers
        std::optional<AdInfo> ready;
    };

    void Answer(Kind kind, Slot& slot);
    void Show(Kind kind, Slot& slot);

    SimulatedAdSettings settings_;
    std::mt19937 rng_;
    IAdMediationListener* listener_ = nullptr;
    bool keySet_ = false;
    bool initialized_ = false;
    bool initPending_ = false;
    std::optional<bool> consent_;
    Slot interstitial_;
    Slot rewarded_;
    std::optional<ShowingAd> showing_;
    Banner banner_;
};

} // namespace Engine::Sdk
