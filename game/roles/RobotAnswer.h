// The rivals' answers: when the boards open every rival still in the race decides at once
// whether it is right and where it will stand; a repeating tick then spreads the moments
// they start running, slowly while the player chooses and quickly once the player has.
// At least one rival survives every question but the last; on the last all are wrong.
#pragma once

#include "game/map/IGameController.h"
#include "game/roles/ProbabilityRandom.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <optional>
#include <vector>

class MapManager;
class RoleManager;
class RoleController;

class RobotThink {
public:
    Engine::Ref<RoleController> role;
    Engine::Vector3 dest { 0.0f }; // world
    bool isExec = false;
};

class RobotAnswer : public Engine::Behaviour {
public:
    static constexpr float FirstThink = 0.5f;
    static constexpr float ThinkInterval = 0.4f;

    GameControllerRef gameController;
    Engine::Ref<MapManager> mapManager;
    Engine::Ref<RoleManager> roleManager;
    std::optional<ProbabilityRandom> probabilityRandom;
    std::vector<Engine::Vector3> filterPos;
    std::vector<RobotThink> robotThinks;
    int32_t startP = 10;
    int32_t len = 0;

    void Start() override;
    void BegainAnswer();
    void ThinkLogic();
    void Clear();

    [[nodiscard]] bool IsThinking() const { return thinkTimer_ != 0; }

private:
    void EnsureStarted();
    bool started_ = false;
    Engine::RoutineId thinkTimer_ = 0;
};
