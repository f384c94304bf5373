// The routines of a runtime: started by behaviours, resumed by the frame loop when their
// wait is over, killed with their owner.
#pragma once

#include "platform/engine/Routine.h"

#include <memory>
#include <vector>

namespace Engine {
class Behaviour;
struct ObjectLife;
struct TimeState;
} // namespace Engine

namespace Engine::detail {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait.
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopFor(const Behaviour* owner);
    void KillAll();
    [[nodiscard]] size_t Count() const;

    // Resumes every routine whose wait is over: the waits of the frame, or with
    // endOfFrame only those waiting for the end of the frame.
    void Run(bool endOfFrame, const TimeState& time);

    // Logs the running routine's exception naming its owner; inside a catch block only.
    void LogRaised() const;

private:
    struct Record;
    bool Resume(Record& record);
    bool Ready(Record& record, bool endOfFrame, const TimeState& time);

    std::vector<std::unique_ptr<Record>> routines_;
    RoutineId nextId_ = 1;
    Record* running_ = nullptr;
};

} // namespace Engine::detail
