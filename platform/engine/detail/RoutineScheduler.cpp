/*
 * Owns the coroutine frames of started routines and resumes each when its wait is over. Start runs
 * a routine at once up to its first wait; from then on Run asks Ready about each record and
 * resumes those that may go on. Run removes dead records only when no routine is running, so that
 * loops by index and references to records stay valid.
 */
#include "platform/engine/detail/RoutineScheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine::detail {

struct RoutineScheduler::Record {
    RoutineId id = 0;
    Behaviour* owner = nullptr;
    // Checked before owner is dereferenced, since the raw pointer cannot tell that the behaviour
    // is gone.
    std::weak_ptr<ObjectLife> ownerLife;
    Routine::Handle handle;
    bool dead = false; // finished or stopped; the frame is destroyed
    bool stopped = false; // stop requested while it was running

    void Kill()
    {
        // The handle is emptied after the destroy, so a second Kill does not destroy the frame
        // twice.
        if (handle) {
            handle.destroy();
            handle = {};
        }
        dead = true;
    }
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler()
{
    KillAll();
}

void RoutineScheduler::KillAll()
{
    for (auto& r : routines_)
        r->Kill();
    routines_.clear();
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine)
{
    // Ids count up from 1, so 0 can stand for a routine that was not started.
    if (!routine.Valid() || !owner)
        return 0;
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    record->owner = owner;
    record->ownerLife = owner->Life();
    record->handle = routine.Release();
    // The record stays at this address even if the routine starts others and the vector grows
    // during Resume.
    Record* raw = record.get();
    routines_.push_back(std::move(record));
    if (Resume(*raw))
        raw->Kill();
    return raw->id;
}

bool RoutineScheduler::Resume(Record& record)
{
    // A routine may start another from inside itself, so the outer record is put back once the
    // inner one suspends.
    Record* outer = running_;
    running_ = &record;
    record.handle.resume(); // a throw inside ends in the promise's unhandled_exception
    running_ = outer;
    return record.stopped || record.handle.done();
}

void RoutineScheduler::Stop(RoutineId id)
{
    for (auto& r : routines_) {
        if (r->id != id || r->dead)
            continue;
        // A coroutine frame must not be destroyed while it executes. The mark makes Resume return
        // true, and its caller then kills the record.
        if (r.get() == running_)
            r->stopped = true;
        else
            r->Kill();
    }
}

void RoutineScheduler::StopFor(const Behaviour* owner)
{
    for (auto& r : routines_) {
        if (r->owner != owner || r->dead)
            continue;
        if (r.get() == running_)
            r->stopped = true;
        else
            r->Kill();
    }
}

size_t RoutineScheduler::Count() const
{
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead; }));
}

void RoutineScheduler::LogRaised() const
{
    std::string who = "A routine";
    if (running_ && !running_->ownerLife.expired() && running_->owner) {
        const Behaviour& b = *running_->owner;
        who = "A routine of " + b.TypeName() + " on '" + (b.gameObject() ? b.gameObject()->name() : b.name()) + "'";
    }
    Log::Error(who + " raised: " + DescribeCurrentException());
}

bool RoutineScheduler::Ready(Record& r, bool endOfFrame, const TimeState& time)
{
    RoutineWait& wait = r.handle.promise().wait;
    switch (wait.kind) {
    case WaitKind::None:
        return !endOfFrame;
    case WaitKind::Scaled:
        // The small slack absorbs rounding: with resumeAt 2.0, a time of 1.9999995 already counts
        // as reached.
        return !endOfFrame && time.time + 1e-6 >= wait.resumeAt;
    case WaitKind::Realtime:
        return !endOfFrame && time.unscaledTime + 1e-6 >= wait.resumeAt;
    case WaitKind::NextFrame:
        return !endOfFrame && time.frameCount > wait.frame;
    case WaitKind::EndOfFrame:
        return endOfFrame;
    case WaitKind::Until:
        if (endOfFrame)
            return false;
        if (!wait.until)
            return true;
        // The predicate is the routine's code: a throw ends the routine like one inside it.
        Record* outer = running_;
        // Lets LogRaised name the owner, and makes a Stop from within the predicate mark the
        // record instead of destroying it.
        running_ = &r;
        bool ready = false;
        try {
            ready = wait.until();
        } catch (...) {
            LogRaised();
            r.stopped = true;
        }
        running_ = outer;
        return ready;
    }
    return false;
}

void RoutineScheduler::Run(bool endOfFrame, const TimeState& time)
{
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next Run.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = *routines_[i];
        if (r.dead)
            continue;
        if (r.ownerLife.expired() || r.owner->IsDestroying()) {
            r.Kill();
            continue;
        }
        const bool ready = Ready(r, endOfFrame, time);
        // Tested before ready, because a predicate can stop its own routine and still return true.
        if (r.stopped) {
            r.Kill();
            continue;
        }
        if (!ready)
            continue;
        r.handle.promise().wait.kind = WaitKind::None;
        if (Resume(r))
            r.Kill();
    }
    // A Run called from inside a routine must not erase, as the outer Run is still indexing this
    // list.
    if (!running_)
        routines_.erase(
            std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->dead; }), routines_.end());
}

} // namespace Engine::detail
