// Routines: C++20 coroutines owned by a behaviour, resumed by the frame loop.
//
//   Routine Blink(Behaviour* self) { co_await WaitForSeconds{0.5f}; ...; co_await NextFrame{}; }
//   behaviour->StartRoutine(Blink(this));
//
// A routine runs at once up to its first co_await. It dies, without resuming again,
// when its owner is destroyed, when the owner's object is deactivated, or through
// StopRoutine / StopAllRoutines. Waits: WaitForSeconds (scaled game time; stands still
// at time scale 0), WaitForSecondsRealtime, NextFrame, WaitForEndOfFrame, WaitUntil.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame { };
struct WaitForEndOfFrame { };
// g++ 12 destroys non-trivial temporaries of a co_await expression twice, so the
// predicate must be a named object and this awaited value stays trivially
// destructible (the predicate is parked in a side table until the wait begins):
//     auto done = [state] { return state->finished(); };
//     co_await WaitUntil{done};
// Passing a lambda written inside the co_await does not compile.
struct WaitUntil {
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitUntil>) explicit WaitUntil(F& predicate)
        : ticket(Park(std::function<bool()>(predicate)))
    {
    }
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitUntil>) WaitUntil(F&& temporary)
    = delete; // NOLINT(bugprone-forwarding-reference-overload): constrained above
    uint64_t ticket;

private:
    static uint64_t Park(std::function<bool()> predicate);
};

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0; // Scaled: game time; Realtime: unscaled time
    int64_t frame = 0; // frame the wait began in
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h)
        : handle_(h)
    {
    }
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {}))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (handle_)
            handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine; 0 is none. Stale ids are ignored.
using RoutineId = uint64_t;

} // namespace Engine
