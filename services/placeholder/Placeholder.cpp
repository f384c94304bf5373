// The stand-in ad and analytics services.
#include "framework/core/TernDebug.h"
#include "platform/engine/Time.h"
#include "services/placeholder/AnalysisHelper.h"
#include "services/placeholder/AppReview.h"
#include "services/placeholder/PellAdHelper.h"

namespace Tern::Sdk::Helper {

using TernFramework::Core::TernDebug;

namespace {
// The oldest entries are dropped in bulk, not one per call, so a full list is not shifted on each
// new event. With a limit of 100, the next event would cut the list to 50 and make it 51.
void Record(AnalysisHelper::Event e)
{
    // Logged before the move at the end, which leaves the strings of `e` unusable.
    TernDebug::Info("Analysis " + e.kind + " " + e.name + " " + e.flag + " " + e.param);
    auto& events = AnalysisHelper::events;
    if (events.size() >= AnalysisHelper::MaxEvents)
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(AnalysisHelper::MaxEvents / 2));
    events.push_back(std::move(e));
}
} // namespace

void AnalysisHelper::OnLevelBegin(std::string_view _level)
{
    Record({ "LevelBegin", std::string(_level), {}, {} });
}

void AnalysisHelper::OnLevelComplete(std::string_view _level)
{
    Record({ "LevelComplete", std::string(_level), {}, {} });
}

void AnalysisHelper::OnLevelFail(std::string_view _level, std::string_view _reason)
{
    Record({ "LevelFail", std::string(_level), {}, std::string(_reason) });
}

void AnalysisHelper::OnEvent(std::string_view _event, std::string_view _flag, std::string_view _param)
{
    Record({ "Event", std::string(_event), std::string(_flag), std::string(_param) });
}

void PellAdHelper::Init() { }

void PellAdHelper::ShowBanner()
{
    bannerShown = true;
}

void PellAdHelper::HideBanner()
{
    bannerShown = false;
}

// A request inside the cooldown returns without calling back, so a caller must not wait for a
// status. After an advert at 10 s, one at 39 s is dropped and one at 40 s is shown.
void PellAdHelper::ShowInterstitial(const Callback& callback, std::string_view adPlace)
{
    const float now = Engine::Time::realtimeSinceStartup();
    if (now - lastInterstitialTime < InterstitialCooldown)
        return;
    // Stamped before the callbacks run: a callback that asks for another interstitial already
    // finds the cooldown started.
    lastInterstitialTime = now;
    shown.push_back("Interstitial:" + std::string(adPlace));
    if (callback) {
        callback(AdType::Interstitial, AdStatus::Playing);
        callback(AdType::Interstitial, AdStatus::Close);
    }
}

// Has no cooldown and neither reads nor moves the interstitial one. The request is recorded even
// when there is no callback to report to.
void PellAdHelper::ShowRewardVideo(const Callback& callback, std::string_view adPlace)
{
    shown.push_back("RewardVideo:" + std::string(adPlace));
    if (!callback)
        return;
    callback(AdType::RewardVideo, AdStatus::Playing);
    // `rewardGranted` is read after the Playing callback returns, so that callback can still
    // change the outcome.
    callback(AdType::RewardVideo, rewardGranted ? AdStatus::Reward : AdStatus::Close);
}

void PellAdHelper::Reset()
{
    // Far enough back that the first interstitial passes the cooldown even at time 0: 0 - (-1000)
    // is well over 30.
    lastInterstitialTime = -1000.0f;
    bannerShown = false;
    rewardGranted = true;
    shown.clear();
}

} // namespace Tern::Sdk::Helper

namespace Tern::Sdk::Helper {

void AppReview::Show()
{
    ++requests;
    TernDebug::Info("AppReview: review requested");
}

} // namespace Tern::Sdk::Helper
