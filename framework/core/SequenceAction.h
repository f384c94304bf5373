// A chain of delayed steps in real time, ticked by the task logic:
//   SequenceAction::Create()->Do(a).Delay(0.5f, b).Do(c).Execute();
// Each step's delay counts from the moment the previous step ran (or from Execute);
// at most one step runs per frame. The sequence stays registered from Create until
// its last step has run or Destory is called; before Execute nothing runs.
// A step that throws is reported through TernDebug.Error and the chain goes on.
#pragma once

#include "framework/core/TaskLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace TernFramework::Core {

class SequenceAction final : public IAction, public std::enable_shared_from_this<SequenceAction> {
public:
    std::vector<std::function<void()>> _list;
    std::vector<float> _listTime;
    int32_t index = -1;
    float timestamp = 0;
    float currentDelay = 0;

    // A new sequence, already registered with TaskLogic::Instance (an error is logged
    // and the sequence never runs when there is no task logic yet).
    [[nodiscard]] static std::shared_ptr<SequenceAction> Create();

    SequenceAction& Delay(float _delay, std::function<void()> _action);
    SequenceAction& Do(std::function<void()> _action) { return Delay(0, std::move(_action)); }
    void Execute() { Next(); }

    void Update() override;
    void Init() override;
    void Destory() override;

private:
    void Next();
};

} // namespace TernFramework::Core
