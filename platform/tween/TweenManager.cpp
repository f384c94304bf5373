// The update pass, the deferred drop of dead tweens, and the target queries.
#include "platform/tween/TweenManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenRuntime.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

namespace {

TweenManager* g_current = nullptr;

} // namespace

TweenManager::TweenManager()
{
    if (!g_current)
        g_current = this;
}

TweenManager::~TweenManager()
{
    if (g_current == this)
        g_current = nullptr;
    // Nobody may be called back now: owners of the captured state may already be gone.
    std::vector<TweenHandle> all = std::move(active_);
    all.insert(all.end(), pending_.begin(), pending_.end());
    pending_.clear();
    for (const TweenHandle& tween : all)
        tween->Die(true);
    for (const TweenHandle& tween : all)
        tween->ReleaseClosures();
}

TweenManager* TweenManager::Current()
{
    // Inside a running engine, the runtime's own manager (ticked in the frame's tween step)
    // serves whenever no other manager was made current.
    if (!g_current)
        if (Runtime* rt = Runtime::Current())
            return &TweenRuntime::Of(*rt);
    return g_current;
}

void TweenManager::MakeCurrent()
{
    g_current = this;
}

void TweenManager::Add(const TweenHandle& tween)
{
    if (!tween || !tween->active_ || tween->nested_ || tween->registered_) {
        Log::Warning("TweenManager: refused a tween that is dead, nested or already managed");
        return;
    }
    tween->registered_ = true;
    pending_.push_back(tween);
}

void RegisterWithCurrent(const TweenHandle& tween, const char* refusal)
{
    TweenManager* manager = TweenManager::Current();
    if (!refusal && !manager)
        refusal = "no TweenManager exists";
    if (!refusal) {
        manager->Add(tween);
        return;
    }
    Log::Error(fmt::format("Tweens: {}; the tween will not run", refusal));
    if (tween)
        tween->Die(true);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta)
{
    if (updating_) {
        Log::Error("TweenManager: Update called from inside Update is ignored");
        return;
    }
    updating_ = true;
    active_.reserve(active_.size() + pending_.size());
    for (TweenHandle& tween : pending_)
        active_.push_back(std::move(tween));
    pending_.clear();

    // active_ does not grow during the pass (new tweens go to pending_), so indices are stable.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *active_[i];
        if (!tween.active_ || tween.nested_)
            continue;
        tween.Advance(tween.updateType_ == UpdateType::Unscaled ? unscaledDelta : scaledDelta);
    }
    updating_ = false;

    // Drop the dead and the ones taken into sequences. Closures are released after the list is
    // consistent again, since destroying what they captured may call back into the manager.
    std::vector<TweenHandle> dead;
    auto keep = std::remove_if(active_.begin(), active_.end(), [&dead](TweenHandle& tween) {
        if (!tween->active_) {
            dead.push_back(std::move(tween));
            return true;
        }
        return tween->nested_;
    });
    active_.erase(keep, active_.end());
    for (const TweenHandle& tween : dead)
        tween->ReleaseClosures();
}

template <class Visit> void TweenManager::ForEachLive(Visit&& visit) const
{
    // By index with a size fixed at the start: callbacks may add tweens (to pending_) meanwhile.
    for (const auto* list : { &active_, &pending_ }) {
        const size_t count = list->size();
        for (size_t i = 0; i < count && i < list->size(); ++i) {
            TweenHandle tween = (*list)[i];
            if (tween->active_ && !tween->nested_)
                visit(tween);
        }
    }
}

int TweenManager::KillAll(bool complete)
{
    int count = 0;
    ForEachLive([&](const TweenHandle& tween) {
        if (!tween->active_)
            return;
        tween->Kill(complete);
        ++count;
    });
    return count;
}

void TweenManager::KillMatching(Tween& tween, const void* target, bool complete, int& count)
{
    if (!tween.active_)
        return;
    if (tween.target_ == target) {
        tween.Kill(complete);
        ++count;
        return;
    }
    tween.VisitChildren([&](Tween& child) { KillMatching(child, target, complete, count); });
}

int TweenManager::Kill(const void* target, bool complete)
{
    if (!target)
        return 0;
    int count = 0;
    ForEachLive([&](const TweenHandle& tween) { KillMatching(*tween, target, complete, count); });
    return count;
}

bool TweenManager::IsTweening(const void* target) const
{
    if (!target)
        return false;
    bool found = false;
    std::function<void(Tween&)> search = [&](Tween& tween) {
        if (found || !tween.active_)
            return;
        if (tween.target_ == target) {
            found = true;
            return;
        }
        tween.VisitChildren(search);
    };
    ForEachLive([&](const TweenHandle& tween) { search(*tween); });
    return found;
}

int TweenManager::ActiveCount() const
{
    int count = 0;
    ForEachLive([&](const TweenHandle&) { ++count; });
    return count;
}

} // namespace Engine
