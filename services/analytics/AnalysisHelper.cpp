/*
 * Passes each report from the game to three analytics adapters, which put it into the terms of
 * their own SDK and may drop parts of it. AnalysisHelper creates the SDK objects in its
 * constructor, and Init builds the adapters that reports travel through, so Init has to run before
 * reporting starts. Custom events and level begin, complete and fail also go into a bounded
 * journal in memory; advert reports do not.
 */
#include "services/analytics/AnalysisHelper.h"

#include "framework/core/TernDebug.h"
#include "framework/data/StoreTools.h"
#include "platform/host/WallClock.h"
#include "services/ads/SdkHelper.h"
#include "services/analytics/LevelSource.h"

#include <filesystem>

namespace Tern::Sdk::Helper {

using Engine::Sdk::IProgressionSdk;
using TernFramework::Core::StoreTools;

// ---- progression

IProgressionSdk::AdAction AnalysisHelper_Progression::ActionOf(AdStatus status)
{
    // Fail, Ready, Reward and Close have no counterpart here and become Undefined. They are still
    // sent: a rewarded video reported as Ready, Playing, Reward arrives as Undefined, Show,
    // Undefined.
    switch (status) {
    case AdStatus::Playing:
        return IProgressionSdk::AdAction::Show;
    case AdStatus::PlayFail:
        return IProgressionSdk::AdAction::FailedShow;
    case AdStatus::Loaded:
        return IProgressionSdk::AdAction::Loaded;
    case AdStatus::Click:
        return IProgressionSdk::AdAction::Clicked;
    default:
        return IProgressionSdk::AdAction::Undefined;
    }
}

IProgressionSdk::AdKind AnalysisHelper_Progression::KindOf(AdType type)
{
    switch (type) {
    case AdType::Banner:
        return IProgressionSdk::AdKind::Banner;
    case AdType::Interstitial:
        return IProgressionSdk::AdKind::Interstitial;
    case AdType::RewardVideo:
        return IProgressionSdk::AdKind::RewardedVideo;
    default:
        return IProgressionSdk::AdKind::Undefined;
    }
}

void AnalysisHelper_Progression::Init()
{
    sdk_.Initialize();
}

// This SDK gets just the event name with a fixed 1; the flag and parameters are dropped here and
// in the overload below.
void AnalysisHelper_Progression::OnEvent(const std::string& _event, const std::string&, const std::string&)
{
    sdk_.AddDesignEvent(_event, 1);
}

void AnalysisHelper_Progression::OnEvent(const std::string& _event, const std::map<std::string, std::string>&)
{
    sdk_.AddDesignEvent(_event, 1);
}

void AnalysisHelper_Progression::OnLevelBegin(const std::string& _levelName)
{
    sdk_.AddProgressionEvent(IProgressionSdk::ProgressionStatus::Start, _levelName, -1);
}

void AnalysisHelper_Progression::OnLevelComplete(const std::string& _levelName)
{
    sdk_.AddProgressionEvent(IProgressionSdk::ProgressionStatus::Complete, _levelName, 1);
}

// The reason is not passed on to this SDK; the facade's journal keeps it.
void AnalysisHelper_Progression::OnLevelFail(const std::string& _levelName, const std::string&)
{
    sdk_.AddProgressionEvent(IProgressionSdk::ProgressionStatus::Fail, _levelName, 1);
}

// The level text in the last parameter is left out, and the SDK name goes before the placement,
// the reverse of the order they come in.
void AnalysisHelper_Progression::OnAdEvent(
    AdType adType, AdStatus _status, const std::string& _place, const std::string& _sdk, const std::string&)
{
    sdk_.AddAdEvent(ActionOf(_status), KindOf(adType), _sdk, _place);
}

// ---- attribution

void AnalysisHelper_Attribution::Init()
{
    if (instance) {
        instance->Initialize(apiKey_);
        instance->SetAppStore("android");
        instance->Connect();
        instance->SubscribeAdRevenue();
    }
    first_login_time = StoreTools::GetInt(FirstLoginKey, first_login_time);
    // Zero means that no first login is on record. Only then is the clock read and stored, so the
    // repeated Init calls from OnApplication keep the original time.
    if (first_login_time == 0) {
        first_login_time = static_cast<int32_t>(Engine::WallClock::UnixSeconds());
        StoreTools::SetInt(FirstLoginKey, first_login_time);
    }
}

void AnalysisHelper_Attribution::OnApplication(bool isPause)
{
    // Coming back to the foreground runs the whole of Init again, including Connect; going to the
    // background does nothing.
    if (!isPause)
        Init();
}

void AnalysisHelper_Attribution::OnLevelComplete(const std::string&)
{
    const int64_t since = Engine::WallClock::UnixSeconds() - first_login_time;
    const int32_t progress = LevelSource::Level();
    // Reports only during the first 24 hours (86399 s still counts, 86400 s does not) and only at
    // progress 4 or 9. The level comes from LevelSource and not from the argument, so the outcome
    // depends on what LevelSource holds at the moment of the call.
    if (since > 86399 || (progress != 4 && progress != 9) || !instance)
        return;
    // The level is sent one higher than the progress: 4 gives "LevelComplete_" followed by the
    // formatted 5.
    const std::string v = LevelSource::Format(progress + 1);
    instance->TrackEvent("LevelComplete_" + v, v);
}

void AnalysisHelper_Attribution::OnGDPRSet(bool isAgree)
{
    if (instance)
        instance->SetOptIn(isAgree);
}

// ---- custom events

std::string AnalysisHelper_EventTracker::TypeText(AdType type)
{
    switch (type) {
    case AdType::Banner:
        return "Banner";
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::RewardVideo:
        return "RV";
    default:
        return "Undefine";
    }
}

// The text becomes part of the event name, so changing one renames the event. Reward and Close
// both give "End", so an earned reward looks the same as a failed rewarded video, which
// PellAdHelper also reports as Close. Fail, Loaded and Click fall to the default.
std::string AnalysisHelper_EventTracker::StatusText(AdStatus status)
{
    switch (status) {
    case AdStatus::Playing:
        return "Begin";
    case AdStatus::Ready:
        return "TryBegin";
    case AdStatus::Reward:
    case AdStatus::Close:
        return "End";
    case AdStatus::PlayFail:
        return "err";
    default:
        return "Undefine";
    }
}

void AnalysisHelper_EventTracker::Init()
{
    sdk_.SetBackgroundTracking(true);
    // Falls back to the value Sdk_ChannelData starts with, so Init also works when no channel data
    // exists.
    const std::string channel = SdkHelper::ChannelData ? SdkHelper::ChannelData->channel : std::string("ow");
    sdk_.Start(appId_, channel, "");
}

void AnalysisHelper_EventTracker::OnEvent(
    const std::string& _event, const std::string& _flag, const std::string& _params)
{
    // The flag serves as the key and the params as its value: flag "a" with params "b" is sent as
    // the single pair a = b.
    sdk_.TrackEvent(_event, 0, { { _flag, _params } });
}

void AnalysisHelper_EventTracker::OnEvent(const std::string& _event, const std::map<std::string, std::string>& _params)
{
    sdk_.TrackEvent(_event, 0, _params);
}

void AnalysisHelper_EventTracker::OnLevelBegin(const std::string& _levelName)
{
    sdk_.PageBegin(_levelName);
}

void AnalysisHelper_EventTracker::OnLevelComplete(const std::string& _levelName)
{
    sdk_.PageEnd(_levelName);
}

void AnalysisHelper_EventTracker::OnAdEvent(
    AdType adType, AdStatus _status, const std::string& _place, const std::string&, const std::string& _info)
{
    // A rewarded video that starts playing is sent as "RV_Begin", with the level and the placement
    // as parameters. The SDK name is not sent.
    sdk_.TrackEvent(TypeText(adType) + "_" + StatusText(_status), 0, { { "Lv", _info }, { "Placement", _place } });
}

// ---- facade

namespace {
// An empty directory must give an empty path. Joining it with the file name would give a relative
// path, and so a file in the working directory. The clock is handed over as a function, so the
// time is read when the log calls it.
Engine::Sdk::AnalyticsLog MakeLog(const std::string& directory, const char* file)
{
    return Engine::Sdk::AnalyticsLog(
        directory.empty() ? std::string() : (std::filesystem::path(directory) / file).string(),
        [] { return Engine::WallClock::UnixSeconds(); });
}
} // namespace

AnalysisHelper::AnalysisHelper(Config config)
    : config_(std::move(config))
{
    if (!config_.directory.empty()) {
        std::error_code ec;
        // The error_code form keeps a failure here from throwing out of the constructor. The
        // directory is made before the logs that are given paths in it.
        std::filesystem::create_directories(config_.directory, ec);
    }
    progression_ = std::make_unique<Engine::Sdk::LocalProgressionSdk>(MakeLog(config_.directory, ProgressionFile));
    attribution_ = std::make_unique<Engine::Sdk::LocalAttributionSdk>(MakeLog(config_.directory, AttributionFile));
    tracker_ = std::make_unique<Engine::Sdk::LocalEventTrackerSdk>(MakeLog(config_.directory, EventTrackerFile));
}

void AnalysisHelper::Init()
{
    // Clearing first lets a second Init replace the adapters instead of sending every report
    // twice. The SDK objects made by the constructor are kept.
    analyses.clear();
    analyses.push_back(std::make_unique<AnalysisHelper_Progression>(*progression_));
    analyses.push_back(std::make_unique<AnalysisHelper_Attribution>(*attribution_, config_.attributionApiKey));
    analyses.push_back(std::make_unique<AnalysisHelper_EventTracker>(*tracker_, config_.eventTrackerAppId));
    // Called directly and not through Each, so an exception from an adapter's Init reaches the
    // caller.
    for (auto& a : analyses)
        a->Init();
}

// Keeps exceptions thrown by an adapter away from the game. The try surrounds the whole loop, so
// the report ends at the first adapter that throws: if attribution throws, progression has had the
// report and the event tracker does not get it.
template <class F> void AnalysisHelper::Each(F&& f)
{
    try {
        for (auto& a : analyses)
            f(*a);
    } catch (const std::exception& e) {
        TernFramework::Core::TernDebug::Warnning(std::string("Analytics report dropped: ") + e.what());
    } catch (...) {
        TernFramework::Core::TernDebug::Warnning("Analytics report dropped");
    }
}

void AnalysisHelper::Journal(Event e)
{
    // A full journal drops its oldest half in one go, so the costly shift of the vector happens
    // rarely. With a limit of 1000, the next event would leave 501 entries. Positions in events
    // therefore do not stay valid across calls.
    if (events.size() >= MaxEvents)
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(MaxEvents / 2));
    events.push_back(std::move(e));
}

void AnalysisHelper::OnApplication(bool isPause)
{
    Each([&](AnalysisBaseHelper& a) { a.OnApplication(isPause); });
}

void AnalysisHelper::OnEvent(std::string_view _event, std::string_view _flag, std::string_view _params)
{
    const std::string e(_event), f(_flag), p(_params);
    // Journalled before the adapters run, so the entry is kept even if one of them throws. The
    // level reports below keep the same order.
    Journal({ "Event", e, f, p });
    Each([&](AnalysisBaseHelper& a) { a.OnEvent(e, f, p); });
}

void AnalysisHelper::OnEvent(std::string_view _event, const std::map<std::string, std::string>& _params)
{
    const std::string e(_event);
    // Only the name is journalled; the parameters go to the adapters alone.
    Journal({ "Event", e, {}, {} });
    Each([&](AnalysisBaseHelper& a) { a.OnEvent(e, _params); });
}

void AnalysisHelper::OnLevelBegin(std::string_view _levelName)
{
    const std::string n(_levelName);
    Journal({ "LevelBegin", n, {}, {} });
    Each([&](AnalysisBaseHelper& a) { a.OnLevelBegin(n); });
}

void AnalysisHelper::OnLevelComplete(std::string_view _levelName)
{
    const std::string n(_levelName);
    Journal({ "LevelComplete", n, {}, {} });
    Each([&](AnalysisBaseHelper& a) { a.OnLevelComplete(n); });
}

void AnalysisHelper::OnLevelFail(std::string_view _levelName, std::string_view _reason)
{
    const std::string n(_levelName), r(_reason);
    // The reason goes into the fourth field, where OnEvent puts its params, and the third stays
    // empty.
    Journal({ "LevelFail", n, {}, r });
    Each([&](AnalysisBaseHelper& a) { a.OnLevelFail(n, r); });
}

void AnalysisHelper::PlayLevel(int32_t _level)
{
    Each([&](AnalysisBaseHelper& a) { a.PlayLevel(_level); });
}

void AnalysisHelper::OnGDPRSet(bool isAgree)
{
    Each([&](AnalysisBaseHelper& a) { a.OnGDPRSet(isAgree); });
}

void AnalysisHelper::OnAdEvent(
    AdType adType, AdStatus _status, std::string_view _place, std::string_view _sdk, std::string_view _info)
{
    // The adapters take std::string references, so the views are copied once here and shared by
    // all of them. From PellAdHelper, _info carries the formatted level.
    const std::string place(_place), sdk(_sdk), info(_info);
    Each([&](AnalysisBaseHelper& a) { a.OnAdEvent(adType, _status, place, sdk, info); });
}

} // namespace Tern::Sdk::Helper
