/*
 * Simulates an advert network entirely from timers and a seeded random generator. A load request
 * fills the one slot of its kind, Tick counts the slot's latency down, and Answer then reports a
 * filled or a failed load to the listener. Showing moves the loaded advert out of its slot into
 * the shared showing state, which blocks both kinds until CloseShowing empties it. Load answers
 * and advert countdowns advance only through Tick, and listener calls are made directly from
 * inside these methods.
 */
#include "platform/sdk/AdMediationSdk.h"

#include "platform/engine/Random.h"

#include <algorithm>

namespace Engine::Sdk {

SimulatedAdSdk::SimulatedAdSdk(SimulatedAdSettings settings)
    : settings_(settings)
    , rng_(settings.seed)
{
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0f, 1.0f);
    settings_.loadLatency = std::max(0.0f, settings_.loadLatency);
}

const std::vector<std::string>& SimulatedAdSdk::NetworkNames()
{
    static const std::vector<std::string> names { "HouseAds", "LocalExchange", "OfflineBidder" };
    return names;
}

void SimulatedAdSdk::Initialize()
{
    // Real SDKs answer start-up asynchronously; so does this one, on the next tick.
    if (!initialized_)
        initPending_ = true;
}

void SimulatedAdSdk::LoadInterstitial(const std::string& unitId)
{
    // A pending load swallows further requests of its kind, whichever unit they name. A loaded
    // advert is kept for its own unit but replaced when another unit is asked for.
    if (interstitial_.loading || (interstitial_.ready && interstitial_.unitId == unitId))
        return;
    interstitial_ = Slot { unitId, true, settings_.loadLatency, std::nullopt };
}

void SimulatedAdSdk::LoadRewarded(const std::string& unitId)
{
    if (rewarded_.loading || (rewarded_.ready && rewarded_.unitId == unitId))
        return;
    rewarded_ = Slot { unitId, true, settings_.loadLatency, std::nullopt };
}

bool SimulatedAdSdk::IsInterstitialReady(const std::string& unitId) const
{
    // A loaded advert counts as not ready while any advert is on screen; its slot still holds it
    // for afterwards.
    return !showing_ && interstitial_.ready && interstitial_.unitId == unitId;
}

bool SimulatedAdSdk::IsRewardedReady(const std::string& unitId) const
{
    return !showing_ && rewarded_.ready && rewarded_.unitId == unitId;
}

void SimulatedAdSdk::ShowInterstitial(const std::string& unitId)
{
    // The fresh slot holds no advert, so Show reports a display failure carrying the unit that was
    // asked for.
    if (interstitial_.unitId != unitId)
        interstitial_ = Slot { unitId };
    Show(Kind::Interstitial, interstitial_);
}

void SimulatedAdSdk::ShowRewarded(const std::string& unitId)
{
    if (rewarded_.unitId != unitId)
        rewarded_ = Slot { unitId };
    Show(Kind::Rewarded, rewarded_);
}

void SimulatedAdSdk::Show(Kind kind, Slot& slot)
{
    const bool interstitial = kind == Kind::Interstitial;
    if (!slot.ready || showing_) {
        const AdError error { -24, showing_ ? "AlreadyShowing" : "NotReady",
            showing_ ? "another advert is on screen" : "no advert loaded for this unit" };
        // No network has served this attempt, so the SDK's short name stands in for one.
        const AdInfo info { slot.unitId, ShortName() };
        if (listener_)
            interstitial ? listener_->OnInterstitialDisplayFailed(error, info)
                         : listener_->OnRewardedDisplayFailed(error, info);
        return;
    }
    ShowingAd ad;
    ad.kind = kind;
    ad.info = *slot.ready;
    ad.duration = interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
    ad.remaining = ad.duration;
    ad.creative = static_cast<int32_t>(Uniform::Int(rng_, 0, 2));
    // Emptied before the listener hears of the display, so a load for the same unit made in that
    // callback is accepted.
    slot.ready.reset();
    showing_ = ad;
    if (listener_)
        interstitial ? listener_->OnInterstitialDisplayed(ad.info) : listener_->OnRewardedDisplayed(ad.info);
}

void SimulatedAdSdk::CloseShowing()
{
    if (!showing_ || !showing_->CanClose())
        return;
    // The copy outlives the reset, and the reset comes first so that a listener can show the next
    // advert from its hidden callback.
    const ShowingAd ad = *showing_;
    showing_.reset();
    if (!listener_)
        return;
    if (ad.kind == Kind::Interstitial) {
        listener_->OnInterstitialHidden(ad.info);
        return;
    }
    // Closed early, for example with 6 of 10 seconds remaining, the advert reports only that it
    // was hidden.
    if (!ad.Finished()) {
        listener_->OnRewardedHidden(ad.info);
        return;
    }
    // Networks disagree on whether the reward or the close comes first.
    if (Uniform::Unit(rng_) < 0.5) {
        listener_->OnRewardedReceivedReward(ad.info);
        listener_->OnRewardedHidden(ad.info);
    } else {
        listener_->OnRewardedHidden(ad.info);
        listener_->OnRewardedReceivedReward(ad.info);
    }
}

void SimulatedAdSdk::ClickShowing()
{
    if (!showing_ || !listener_)
        return;
    // Copied so that the callback's argument survives a listener that closes the advert.
    const AdInfo info = showing_->info;
    showing_->kind == Kind::Interstitial ? listener_->OnInterstitialClicked(info) : listener_->OnRewardedClicked(info);
}

void SimulatedAdSdk::CreateBanner(const std::string& unitId, BannerPosition position, Color background)
{
    banner_ = Banner { unitId, position, background, true, false };
}

void SimulatedAdSdk::ShowBanner(const std::string& unitId)
{
    if (banner_.created && banner_.unitId == unitId)
        banner_.visible = true;
}

void SimulatedAdSdk::HideBanner(const std::string& unitId)
{
    if (banner_.unitId == unitId)
        banner_.visible = false;
}

void SimulatedAdSdk::Answer(Kind kind, Slot& slot)
{
    // Cleared first, so a listener may request a new load from its failure callback.
    slot.loading = false;
    const auto& names = NetworkNames();
    // The fill rate is read when the answer falls due, so SetFillRate also affects loads already
    // pending.
    const bool filled = Uniform::Unit(rng_) < settings_.fillRate;
    if (filled) {
        const size_t network = static_cast<size_t>(Uniform::Int(rng_, 0, static_cast<int64_t>(names.size()) - 1));
        slot.ready = AdInfo { slot.unitId, names[network] };
        if (listener_)
            kind == Kind::Interstitial ? listener_->OnInterstitialLoaded(*slot.ready)
                                       : listener_->OnRewardedLoaded(*slot.ready);
        return;
    }
    const AdError error { 204, "NoFill", "no advert available for this unit" };
    if (listener_)
        kind == Kind::Interstitial ? listener_->OnInterstitialLoadFailed(slot.unitId, error)
                                   : listener_->OnRewardedLoadFailed(slot.unitId, error);
}

void SimulatedAdSdk::Tick(float unscaledDelta)
{
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        if (listener_)
            listener_->OnSdkInitialized();
    }
    if (showing_ && showing_->remaining > 0)
        showing_->remaining = std::max(0.0f, showing_->remaining - unscaledDelta);
    // Pointers let the loop change the member slots themselves. Interstitials go first, which
    // fixes the order of random draws when both loads fall due together.
    for (auto [kind, slot] :
        { std::pair { Kind::Interstitial, &interstitial_ }, std::pair { Kind::Rewarded, &rewarded_ } }) {
        if (!slot->loading)
            continue;
        // With a latency of 1.0 and ticks of 0.4, due runs 0.6, 0.2, -0.2 and the third tick
        // answers. A zero latency still waits for a tick.
        slot->due -= unscaledDelta;
        if (slot->due <= 0)
            Answer(kind, *slot);
    }
}

} // namespace Engine::Sdk
