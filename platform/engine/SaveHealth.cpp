/*
 * Keeps the set of targets that are failing and derives the save state from it: an empty set means
 * saving works. Failed adds a target and Succeeded takes it out again; when the set stops being
 * empty or becomes empty, Notify tells the listeners. The shared data sits in one HealthState
 * behind its mutex, which is released before anything is logged or a listener is called.
 */
#include "platform/engine/SaveHealth.h"

#include "platform/engine/Log.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace Engine {

namespace {
struct HealthState {
    std::mutex mutex;
    std::set<std::string> failing;
    std::string reason;
    std::map<int, SaveHealth::Listener> listeners;
    int nextId = 1;
};

// One spelling per file or directory: no doubled or trailing slashes.
std::string Normal(const std::string& path)
{
    // "data//saves/" becomes "data/saves", while a lone "/" stays. Without this a failure reported
    // under one spelling would not be cleared by a success under another.
    std::string out;
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/'))
            out += c;
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

HealthState& S()
{
    static HealthState state;
    return state;
}

void Notify(SaveState now)
{
    // Listeners run from a copy and without the lock: std::mutex is not recursive, so a listener
    // that calls State or RemoveListener would otherwise block on itself.
    std::vector<std::pair<int, SaveHealth::Listener>> listeners;
    {
        std::lock_guard lock(S().mutex);
        listeners.assign(S().listeners.begin(), S().listeners.end());
    }
    for (auto& [id, listener] : listeners) {
        bool stillThere = false;
        {
            // Looked up again before each call, so a listener removed by an earlier one in this
            // round is no longer called.
            std::lock_guard lock(S().mutex);
            stillThere = S().listeners.count(id) > 0;
        }
        if (stillThere && listener)
            listener(now);
    }
}
} // namespace

SaveState SaveHealth::State()
{
    std::lock_guard lock(S().mutex);
    return S().failing.empty() ? SaveState::Ok : SaveState::Failing;
}

std::string SaveHealth::Reason()
{
    std::lock_guard lock(S().mutex);
    return S().reason;
}

void SaveHealth::Failed(const std::string& target, const std::string& reason)
{
    bool first = false, becameFailing = false;
    {
        std::lock_guard lock(S().mutex);
        // Has to be read before the insert below, which makes the set non-empty.
        becameFailing = S().failing.empty();
        first = S().failing.insert(Normal(target)).second;
        if (becameFailing)
            S().reason = reason;
    }
    if (first)
        Log::Error(reason
            + " (further failures here are not logged; progress is kept in memory and "
              "saving is retried)");
    if (becameFailing)
        Notify(SaveState::Failing);
}

void SaveHealth::Succeeded(const std::string& target)
{
    bool recovered = false, wasFailing = false;
    {
        std::lock_guard lock(S().mutex);
        // A file written shows that the directories above it work too.
        const std::string written = Normal(target);
        for (auto it = S().failing.begin(); it != S().failing.end();) {
            // With "/data" failing, writing "/data/a.json" clears it because a slash follows the
            // prefix; writing "/database/a.json" does not.
            if (*it == written
                || (written.size() > it->size() && written.starts_with(*it) && written[it->size()] == '/')) {
                it = S().failing.erase(it);
                wasFailing = true;
            } else {
                ++it;
            }
        }
        recovered = wasFailing && S().failing.empty();
        if (recovered)
            S().reason.clear();
    }
    if (wasFailing)
        Log::Info("Saving '" + target + "' works again");
    if (recovered)
        Notify(SaveState::Ok);
}

int SaveHealth::AddListener(Listener listener)
{
    std::lock_guard lock(S().mutex);
    const int id = S().nextId++;
    S().listeners.emplace(id, std::move(listener));
    return id;
}

void SaveHealth::RemoveListener(int id)
{
    std::lock_guard lock(S().mutex);
    S().listeners.erase(id);
}

void SaveHealth::Reset()
{
    // Listeners stay registered and ids go on counting. The next failure is logged and told as a
    // first one again.
    std::lock_guard lock(S().mutex);
    S().failing.clear();
    S().reason.clear();
}

} // namespace Engine
