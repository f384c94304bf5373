// Scaffold for game-flow nodes: graph fields and empty Begin/End. Nothing evaluates
// the conditions; the game does not use these.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TernFramework::Core {

enum class ConditionType : int32_t {
    less = 0,
    equal = 1,
    greater = 2,
    not_equal = 3,
};

class GameFlowCondition {
public:
    std::vector<std::string> keys;
    std::vector<ConditionType> types;
};

class GameFlowBase : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<GameFlowBase>> nextFlow;
    std::vector<GameFlowCondition> nextFlowCondition;

    virtual void Begin() { }
    virtual void End() { }
};

class GameFlowLayer : public Engine::Behaviour { };

} // namespace TernFramework::Core
