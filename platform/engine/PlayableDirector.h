// A minimal timeline player: a duration, a time that advances while playing (scaled or
// unscaled), play on awake, and played / paused / stopped notifications. Reaching the
// end stops it (and reports the stop), as a timeline without wrapping does.
#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace Engine {

enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector : public Behaviour {
public:
    using Listener = std::function<void(PlayableDirector&)>;

    double duration = 1.0;
    bool playOnAwake = true;
    bool unscaledTime = false;

    [[nodiscard]] double time() const { return time_; }
    void SetTime(double t);
    [[nodiscard]] PlayState state() const { return state_; }

    void Play();
    void Pause();
    void Stop();

    // Subscriptions return an id for Remove; a listener bound to a destroyed owner is skipped.
    int AddPlayed(Listener l, const Object* owner = nullptr) { return Add(played_, std::move(l), owner); }
    int AddPaused(Listener l, const Object* owner = nullptr) { return Add(paused_, std::move(l), owner); }
    int AddStopped(Listener l, const Object* owner = nullptr) { return Add(stopped_, std::move(l), owner); }
    void Remove(int id);

    void OnEnable() override;
    void Update() override;

private:
    struct Entry {
        int id;
        Listener fn;
        bool bound;
        std::weak_ptr<const void> owner;
    };
    int Add(std::vector<Entry>& list, Listener l, const Object* owner);
    void Notify(std::vector<Entry>& list);

    double time_ = 0;
    PlayState state_ = PlayState::Stopped;
    bool autoPlayed_ = false;
    std::vector<Entry> played_, paused_, stopped_;
    int nextId_ = 1;
};

} // namespace Engine
