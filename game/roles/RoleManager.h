// The crowd of a level: the player's character and seven rivals taken from the persistent
// pool, their names and skins, their entrance on the start chunk, their runs, the arrival
// count that posts one command when everybody has arrived, and the eliminations. Every
// character is a child of this object, so the paths it builds are in its local space.
#pragma once

#include "game/map/IGameController.h"
#include "game/roles/ProbabilityRandom.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
class Transform;
} // namespace Engine
namespace TernFramework::Core {
class PoolNode;
}
class RoleController;
struct RoleDataNode;

class RoleManager : public Engine::Behaviour {
public:
    static constexpr float PlayerScale = 0.2f;
    static constexpr float RivalScale = 0.12f;
    static constexpr float EndingScale = 0.2f;
    static constexpr float CircleScale = 1.5f;
    static constexpr Engine::Color PlayerNameColor { 0, 1, 0, 1 };
    static constexpr Engine::Color RivalNameColor { 0, 0, 0, 1 };

    Engine::Ref<RoleController> player;
    std::vector<Engine::Ref<RoleController>> roles; // still in the race; rivals, then the player
    Engine::Ref<TernFramework::Core::PoolNode> circle;
    std::optional<ProbabilityRandom> jumpIdRandom;
    std::vector<Engine::Ref<RoleController>> allRoles; // every rival, in creation order
    std::vector<std::shared_ptr<Engine::Material>> robotSkin;
    GameControllerRef gameController;
    std::vector<Engine::Ref<RoleController>> OtherRoles; // rivals not yet shown
    int32_t RunCount = 0;
    Engine::Ref<Engine::Transform> camera;
    std::vector<std::string> nameList;
    bool isClear = false;
    std::vector<int32_t> RandomIdPool;
    int32_t RandomLen = 0;

    void Start() override;
    void LateUpdate() override;

    void Init(IGameController* controller);
    void Begin(IGameController* controller);
    void RandomAppeare();
    void CreateRoles();
    RoleController* GetRole(int32_t id, const std::vector<RoleDataNode>& dataList);
    RoleController* RandomRoleFromPool(const std::vector<RoleDataNode>& dataList, bool isChangeSkin);
    void RandomSkin(RoleController* role);
    [[nodiscard]] std::string RandomName(int32_t _id) const;
    void ChangePlayer(int32_t _id);
    void ReadyToRun();
    void RunByPos(RoleController* role, const Engine::Vector3& waitPos, const std::vector<Engine::Vector3>& filterPos,
        bool isRunSelect, float delayTime, bool isJump, std::function<void()> callback);
    void RunSelectOver();
    void RunBridgeOver();
    void RemoveTheError();
    [[nodiscard]] float GetLeftRole() const;
    void Reborn(const Engine::Vector3& _pos);
    void Clear();
    void RecycleOthers();

    // Runs are numbered by the ReadyToRun that preceded them; an arrival from an older run
    // (a bridge run still ending when the boards open) must not count towards the new one.
    [[nodiscard]] int32_t RunGeneration() const { return runGeneration_; }

    // The role table the manager draws from (the shared "Data/Role" table).
    [[nodiscard]] static const std::vector<RoleDataNode>& DataList();

private:
    void ArrivalReported(std::string_view command);
    Engine::RoutineId appearTimer_ = 0;
    int32_t runGeneration_ = 0;
};
