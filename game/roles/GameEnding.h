// The ranked staircase at the end of a level: one step per place the player gains in the
// world ranking, each with a fresh rival; the player rushes up knocking each one off, the
// steps behind fall away, and the last step shows the new rank with coins and fireworks.
#pragma once

#include "framework/resources/SimplePool.h"
#include "game/map/IGameController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Material;
class Sprite;
class Transform;
} // namespace Engine
namespace Tern::Lerp {
class TernLerpFog;
}
class GameEnding_Step;
class RoleController;
struct RoleDataNode;

class GameEnding : public Engine::Behaviour {
public:
    // Seconds for the whole climb, whatever the number of steps.
    static constexpr float ClimbTime = 3.5f;
    // Strength of the camera's jolt at each blow (world units; a wrong answer's is larger).
    static constexpr float BlowShake = 0.25f;

    GameControllerRef controller;
    Engine::Ref<Engine::GameObject> coin;
    Engine::Ref<Engine::GameObject> fireWork;
    Engine::Ref<Engine::Transform> StepContainer;
    std::vector<Engine::Ref<GameEnding_Step>> steps;
    std::vector<Engine::Ref<GameEnding_Step>> otherSteps;
    std::vector<Engine::Ref<RoleController>> allRole;
    TernFramework::Core::SimplePool<Engine::Ref<GameEnding_Step>> stepPool;
    Engine::Vector3 offset { 0.0f, 0.5f, 1.0f };
    int32_t Count = 15;
    Engine::Ref<RoleController> player;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    std::vector<std::shared_ptr<Engine::Material>> stepMat_Orange;
    std::shared_ptr<Engine::Material> stepMat_White;
    Engine::AnimationCurve stepFall = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::Ref<Tern::Lerp::TernLerpFog> lerpFog;
    std::set<std::string> UpMask;
    std::set<std::string> DownMask;
    int32_t index = 0;
    Engine::Ref<GameEnding_Step> last;
    int32_t attackType = 0;

    void Start() override;

    void Init(IGameController* _controller, GameEnding_Step* playerStep);
    void Begin(GameEnding_Step* playerStep);
    GameEnding_Step* AddStep(
        int32_t id, const std::vector<RoleDataNode>& dataList, bool isAdd, int32_t _rank, bool unusing);
    [[nodiscard]] Engine::Vector3 GetPosition(int32_t _id) const { return offset * static_cast<float>(_id); }
    Engine::TweenHandle MoveToStep();
    void Attack();
    void MoveEnd();
    void Clear();

private:
    void FillPool();
    void ResetPlayerLayers();
    bool poolFilled_ = false;
};
