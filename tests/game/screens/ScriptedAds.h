// An advert backend the screen tests script: every advert is ready, an interstitial plays
// and closes, a rewarded video plays and then rewards or, when the player "closes it early",
// only closes. Each advert shown is recorded by kind.
#pragma once

#include "services/ads/AdHelper.h"

#include <string>
#include <vector>

class ScriptedAds final : public Tern::Sdk::Helper::IAdCommpent {
public:
    bool rewardGranted = true;
    // No rewarded video to show.
    bool rewardReady = true;
    // The network reports the close before the reward, as some do.
    bool closeBeforeReward = false;
    // The reward of the next rewarded video waits for DeliverHeldReward (after its close).
    bool holdReward = false;
    // Adverts stay up after they start playing, until Finish.
    bool stayUp = false;
    std::vector<std::string> shown; // "Interstitial" or "RewardVideo", in order

    [[nodiscard]] Tern::Sdk::Helper::IAdHelperCallback* adHelperCallback() const override { return callback_; }
    void SetAdHelperCallback(Tern::Sdk::Helper::IAdHelperCallback* callback) override { callback_ = callback; }
    void Init() override { }
    void BeginLoad() override { }
    [[nodiscard]] bool IsRewardReady() override { return rewardReady; }
    [[nodiscard]] bool IsInterstitialReady() override { return true; }
    void ShowBanner() override { }
    void HideBanner() override { }
    void ShowInterstitial() override
    {
        using namespace Tern::Sdk::Helper;
        shown.emplace_back("Interstitial");
        if (!callback_)
            return;
        callback_->Interstitial(AdType::Interstitial, AdStatus::Playing);
        if (stayUp)
            up_ = "Interstitial";
        else
            callback_->Interstitial(AdType::Interstitial, AdStatus::Close);
    }
    void ShowRewardVideo() override
    {
        using namespace Tern::Sdk::Helper;
        shown.emplace_back("RewardVideo");
        if (!callback_)
            return;
        callback_->RewardedVideo(AdType::RewardVideo, AdStatus::Playing);
        if (stayUp)
            up_ = "RewardVideo";
        else
            EndRewarded();
    }
    [[nodiscard]] bool IsUp() const { return !up_.empty(); }
    // The advert that stayed up ends as an unscripted one would.
    void Finish()
    {
        using namespace Tern::Sdk::Helper;
        const std::string up = up_;
        up_.clear();
        if (!callback_ || up.empty())
            return;
        if (up == "Interstitial")
            callback_->Interstitial(AdType::Interstitial, AdStatus::Close);
        else
            EndRewarded();
    }
    void EndRewarded()
    {
        using namespace Tern::Sdk::Helper;
        const bool late = closeBeforeReward || holdReward;
        if (rewardGranted && !late)
            callback_->RewardedVideo(AdType::RewardVideo, AdStatus::Reward);
        callback_->RewardedVideo(AdType::RewardVideo, AdStatus::Close);
        if (rewardGranted && holdReward)
            held_ = true;
        else if (rewardGranted && late)
            callback_->RewardedVideo(AdType::RewardVideo, AdStatus::Reward);
    }
    void DeliverHeldReward()
    {
        if (held_ && callback_)
            callback_->RewardedVideo(Tern::Sdk::Helper::AdType::RewardVideo, Tern::Sdk::Helper::AdStatus::Reward);
        held_ = false;
    }
    void SetGDPRFlag(bool) override { }
    [[nodiscard]] std::string GetSdkName(Tern::Sdk::Helper::AdType) override { return "scripted"; }

private:
    Tern::Sdk::Helper::IAdHelperCallback* callback_ = nullptr;
    bool held_ = false;
    std::string up_;
};
