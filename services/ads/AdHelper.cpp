#include "services/ads/AdHelper.h"

namespace Tern::Sdk::Helper {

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
    adHelper = factory_ ? factory_() : nullptr;
    if (!adHelper) {
        empty_ = std::make_unique<AdHelper_Empty>();
        adHelper = empty_.get();
    }
    // The callback goes in first: an SDK may report during its own start.
    adHelper->SetAdHelperCallback(this);
    adHelper->Init();
}

void AdHelper::BeginLoad()
{
    if (adHelper)
        adHelper->BeginLoad();
}

bool AdHelper::IsRewardReady()
{
    return adHelper && adHelper->IsRewardReady();
}

bool AdHelper::IsInterstitialReady()
{
    return adHelper && adHelper->IsInterstitialReady();
}

void AdHelper::ShowBanner()
{
    if (adHelper)
        adHelper->ShowBanner();
}

void AdHelper::HideBanner()
{
    if (adHelper)
        adHelper->HideBanner();
}

std::string AdHelper::GetSdkName(AdType adType)
{
    return adHelper ? adHelper->GetSdkName(adType) : std::string("empty");
}

void AdHelper::ShowInterstitial(AdCallback callback)
{
    if (!IsInterstitialReady())
        return;
    InterstitialCallback = std::move(callback);
    adHelper->ShowInterstitial();
}

void AdHelper::ShowRewardVideo(AdCallback callback)
{
    RewardCallback = std::move(callback);
    if (adHelper)
        adHelper->ShowRewardVideo();
}

void AdHelper::SetGPDRFlag(bool isConsent)
{
    if (adHelper)
        adHelper->SetGDPRFlag(isConsent);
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
