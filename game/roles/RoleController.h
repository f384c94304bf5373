// One character on the track, the player's or a rival's: its name label, its body switch
// between animation and physics, its animations, and the two runs of a round (the straight
// bridge run and the curved board run, which may end in a jump move). Arrivals are
// reported to the role manager, which counts them.
#pragma once

#include "game/roles/PlayerAniType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Renderer;
class Rigidbody;
class WorldLabel;
} // namespace Engine
class AnimacerController;
class PoolNode_Role;
class RoleManager;

class RoleController : public Engine::Behaviour {
public:
    Engine::Ref<PoolNode_Role> poolNode;
    bool isPlayer = false;
    bool isRight = false;
    Engine::Ref<AnimacerController> animacerController;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::WorldLabel> roleName;
    // One entry per renderer of the model, in hierarchy order (see RecordMat).
    std::vector<std::shared_ptr<Engine::Material>> defaultMat;
    bool isPassFilter = false;
    std::array<PlayerAniType, 3> jumps { PlayerAniType::Jump, PlayerAniType::Jump_Back, PlayerAniType::Roll };
    std::array<float, 3> jumpTimes { 2.0f, 2.67f, 1.167f };
    float LeftTime = 0.0f;
    int32_t jumpsId = -1;
    bool changeIdle = false;
    Engine::Vector3 EndingPos { 0.0f }; // role manager's local space
    Engine::Ref<RoleManager> roleManager;
    // The manager's run number when this character's current run began.
    int32_t runGeneration = 0;

    // Speeds, units per second.
    static constexpr float BridgeSpeed = 10.0f;
    static constexpr float SelectSpeed = 7.5f;

    void Awake() override;
    void Start() override;

    void InitName(const std::string& _name, const Engine::Color& _color);
    void SetNameVisiable(bool isVisiable);
    void SetNameAlpha(float alpha);
    // Rival names show in lower case; the player's label is switched back to normal.
    void SetNameLowerCase(bool lowerCase);
    void ChangeAnimation();
    // Physics takes the body; the standing pose it had is kept for StandAgain.
    void ChangePhiycis();
    // Back on its feet as it stood before the fall: animation-driven, at rest, turned as
    // before, idle. A character that never fell only turns idle.
    void StandAgain();
    void Idle();
    void Walk();
    void Run();
    void Win();
    void Fail();
    void AnswerRight();
    void RecordMat(std::vector<std::shared_ptr<Engine::Material>> _mat);
    void RestoreMat();
    // The model's renderers in hierarchy order: the body's material list.
    [[nodiscard]] std::vector<Engine::Renderer*> BodyRenderers() const;

    void RunBridge(const std::array<Engine::Vector3, 2>& path, RoleManager* manager);
    void RunSelect(const std::array<Engine::Vector3, 2>& path, RoleManager* manager, float delayTime, bool isJump,
        std::function<void()> callback);
    void OnMoveing();
    void JumpIt();
    void JumpBackIt();

private:
    float PlayKind(PlayerAniType type);
    void ReportSelectOver();
    void ReportBridgeOver(RoleManager* manager);
    void ApplyName();
    std::string nameText_;
    bool lowerCase_ = true;
    // The local rotation and scale when physics last took the body.
    Engine::Quaternion standRotation_ { 1, 0, 0, 0 };
    Engine::Vector3 standScale_ { 1.0f };
    bool fallen_ = false;
    bool nameUnderWater_ = false;
};
