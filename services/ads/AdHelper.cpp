/*
 * Passes advert requests to one backend and routes its status reports to the callback stored for
 * that kind of advert. Init must run first: until then there is no backend, so requests do nothing
 * and readiness is false. Later requests look the backend up afresh, so one that has gone counts
 * as absent.
 */
#include "services/ads/AdHelper.h"

namespace Tern::Sdk::Helper {

// Both statuses are sent before this returns, so the caller's callback runs twice inside its own
// show call.
void AdHelper_Empty::ShowInterstitial()
{
    if (IAdHelperCallback* cb = callback_) {
        cb->Interstitial(AdType::Interstitial, AdStatus::Playing);
        cb->Interstitial(AdType::Interstitial, AdStatus::Close);
    }
}

void AdHelper_Empty::ShowRewardVideo()
{
    if (IAdHelperCallback* cb = callback_) {
        cb->RewardedVideo(AdType::RewardVideo, AdStatus::Playing);
        cb->RewardedVideo(AdType::RewardVideo, AdStatus::Reward);
    }
}

AdHelper::AdHelper(BackendFactory factory)
    : factory_(std::move(factory))
{
}

// The backend may be a component that is already gone; the holder unhooks it first.
AdHelper::~AdHelper() = default;

void AdHelper::Init()
{
    // The facade does not own what the factory returns; only the fallback made below belongs to
    // it.
    adHelper = factory_ ? factory_() : nullptr;
    if (!adHelper) {
        empty_ = std::make_unique<AdHelper_Empty>();
        adHelper = empty_.get();
    }
    // The callback goes in first: an SDK may report during its own start.
    adHelper->SetAdHelperCallback(this);
    adHelper->Init();
}

IAdCommpent* AdHelper::Backend() const
{
    // The raw pointer cannot tell that its object is gone, so the probe is asked first. With no
    // probe set, the backend counts as alive.
    if (backendAlive && !backendAlive())
        return nullptr;
    return adHelper;
}

void AdHelper::BeginLoad()
{
    if (IAdCommpent* b = Backend())
        b->BeginLoad();
}

bool AdHelper::IsRewardReady()
{
    IAdCommpent* b = Backend();
    return b && b->IsRewardReady();
}

bool AdHelper::IsInterstitialReady()
{
    IAdCommpent* b = Backend();
    return b && b->IsInterstitialReady();
}

void AdHelper::ShowBanner()
{
    if (IAdCommpent* b = Backend())
        b->ShowBanner();
}

void AdHelper::HideBanner()
{
    if (IAdCommpent* b = Backend())
        b->HideBanner();
}

std::string AdHelper::GetSdkName(AdType adType)
{
    IAdCommpent* b = Backend();
    return b ? b->GetSdkName(adType) : std::string("empty");
}

void AdHelper::ShowInterstitial(AdCallback callback)
{
    // When nothing is ready the new callback is dropped unreported and the earlier one stays in
    // place.
    if (!IsInterstitialReady())
        return;
    InterstitialCallback = std::move(callback);
    Backend()->ShowInterstitial();
}

void AdHelper::ShowRewardVideo(AdCallback callback)
{
    // Stored before the show call because a backend may report from inside it, as the SDK-less one
    // does.
    RewardCallback = std::move(callback);
    if (IAdCommpent* b = Backend())
        b->ShowRewardVideo();
}

void AdHelper::SetGPDRFlag(bool isConsent)
{
    if (IAdCommpent* b = Backend())
        b->SetGDPRFlag(isConsent);
}

void AdHelper::RewardedVideo(AdType type, AdStatus status)
{
    // A copy: the callback may replace itself by asking for another advert.
    if (AdCallback cb = RewardCallback)
        cb(type, status);
}

void AdHelper::Interstitial(AdType type, AdStatus status)
{
    if (AdCallback cb = InterstitialCallback)
        cb(type, status);
}

} // namespace Tern::Sdk::Helper
