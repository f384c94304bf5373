/*
 * Drives one character: its name label, its clips, its runs, and its fall and revival. A run is a
 * path tween whose time comes from path length over a fixed speed; starting one kills the tweens
 * already on the transform. When it arrives it reports to the RoleManager, unless the caller gave
 * its own callback, and the report counts only if the run generations match. A select run may hand
 * over to a leap, which then does the reporting. ChangePhiycis saves the pose and lets physics
 * take the body, and StandAgain undoes that.
 */
#include "game/roles/RoleController.h"

#include "framework/core/DelayToDo.h"
#include "game/map/Map_WaterTrigger.h"
#include "game/roles/AnimacerController.h"
#include "game/roles/PoolNode_Role.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldLabel.h"

#include <algorithm>
#include <any>
#include <cctype>

namespace {
// Remaining run time at which the stand clip starts fading in before arrival.
constexpr float IdleLead = 0.32f;

// Adds the two straight legs: from (0,0,0) through (0,0,3) to (4,0,3) is 3 + 4 = 7.
float PathLength(const Engine::Vector3& from, const std::array<Engine::Vector3, 2>& path)
{
    return glm::length(path[0] - from) + glm::length(path[1] - path[0]);
}
} // namespace

void RoleController::Awake()
{
    if (!rigidbody)
        rigidbody = GetComponent<Engine::Rigidbody>();
    if (!roleName)
        roleName = GetComponentInChildren<Engine::WorldLabel>(true);
    if (!animacerController)
        animacerController = GetComponent<AnimacerController>();
    if (!poolNode)
        poolNode = GetComponent<PoolNode_Role>();
    lowerCase_ = true;
    // The name stays hidden until InitName or SetNameVisiable shows it.
    SetNameAlpha(0.0f);
    // Under the water the name goes too; a revival brings it back.
    OnMessage(Map_WaterTrigger::FellInMessage, [this](const std::any&) {
        // A name that was already hidden is not marked, so StandAgain will not reveal one that was
        // hidden for another reason.
        if (!fallen_ || !roleName || roleName->color.a <= 0)
            return;
        nameUnderWater_ = true;
        SetNameAlpha(0.0f);
    });
}

void RoleController::Start()
{
    Idle();
}

void RoleController::ApplyName()
{
    if (!roleName)
        return;
    // Works on a copy, so nameText_ keeps its capitals and SetNameLowerCase(false) can bring them
    // back.
    std::string text = nameText_;
    if (lowerCase_)
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    roleName->SetText(text);
}

void RoleController::InitName(const std::string& _name, const Engine::Color& _color)
{
    nameText_ = _name;
    ApplyName();
    if (!roleName)
        return;
    roleName->color = _color;
    // The alpha of the given colour is overridden, so naming a character also makes its name
    // visible.
    roleName->color.a = 1.0f;
    // isPlayer has to be set before InitName, or the player's name gets no outline.
    if (isPlayer) {
        roleName->outlineWidth = 0.1f;
        roleName->outlineColor = Engine::Color32 { 0, 0, 0, 255 };
        if (auto* m = roleName->fontMaterial())
            m->SetFloat("_OutlineSoftness", 0.05f);
    }
}

void RoleController::SetNameLowerCase(bool lowerCase)
{
    lowerCase_ = lowerCase;
    ApplyName();
}

void RoleController::SetNameVisiable(bool isVisiable)
{
    SetNameAlpha(isVisiable ? 1.0f : 0.0f);
}

void RoleController::SetNameAlpha(float alpha)
{
    if (roleName)
        roleName->color.a = alpha;
}

// Takes the body back from physics. Clearing fallen_ also gives up the saved pose, so the next
// fall records a new one; StandAgain must therefore restore the pose before calling this.
void RoleController::ChangeAnimation()
{
    fallen_ = false;
    if (rigidbody)
        rigidbody->SetIsKinematic(true);
}

void RoleController::ChangePhiycis()
{
    // An eliminated rival is sent again each round: its first pose is the one to keep.
    if (!fallen_) {
        fallen_ = true;
        standRotation_ = transform()->localRotation();
        standScale_ = transform()->localScale();
    }
    if (rigidbody)
        rigidbody->SetIsKinematic(false);
    Fail();
}

// Restores rotation and scale but not position, so placing the character is up to the caller.
// Without a fall on record the pose is left alone, since the saved values would be unset or old.
void RoleController::StandAgain()
{
    // Speed left over from the fall is cleared before ChangeAnimation makes the body kinematic
    // again.
    if (Engine::Rigidbody* body = rigidbody.Get()) {
        body->SetVelocity(Engine::Vector3(0.0f));
        body->SetAngularVelocity(Engine::Vector3(0.0f));
    }
    if (fallen_) {
        transform()->SetLocalRotation(standRotation_);
        transform()->SetLocalScale(standScale_);
    }
    if (nameUnderWater_)
        SetNameAlpha(1.0f);
    nameUnderWater_ = false;
    ChangeAnimation();
    Idle();
}

// Returns 0 when there is no animation controller. The jumps take a result above 0 as the sign
// that a clip is playing and can carry their callback.
float RoleController::PlayKind(PlayerAniType type)
{
    if (!animacerController)
        return 0.0f;
    return animacerController->Play(type, nullptr, 0.25f, Engine::FadeMode::FromStart, -1);
}

void RoleController::Idle()
{
    PlayKind(PlayerAniType::Stand);
}

void RoleController::Walk()
{
    PlayKind(PlayerAniType::Walk);
}

void RoleController::Run()
{
    PlayKind(PlayerAniType::Walk);
}

void RoleController::Win()
{
    PlayKind(PlayerAniType::Dance);
}

void RoleController::Fail()
{
    PlayKind(PlayerAniType::Fail);
}

void RoleController::AnswerRight()
{
    if (animacerController)
        animacerController->PlayQueue({ PlayerAniType::AnswerRight, PlayerAniType::Stand });
}

std::vector<Engine::Renderer*> RoleController::BodyRenderers() const
{
    // The name label is not part of the body.
    std::vector<Engine::Renderer*> out;
    for (auto* r : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true))
        out.push_back(r);
    return out;
}

void RoleController::RecordMat(std::vector<std::shared_ptr<Engine::Material>> _mat)
{
    defaultMat = std::move(_mat);
}

// Materials are matched to renderers by index, so RecordMat must be given them in BodyRenderers
// order. If the counts differ, the surplus on either side is skipped.
void RoleController::RestoreMat()
{
    if (defaultMat.empty())
        return;
    auto renderers = BodyRenderers();
    const size_t n = std::min(renderers.size(), defaultMat.size());
    for (size_t i = 0; i < n; ++i)
        renderers[i]->SetSharedMaterial(defaultMat[i]);
}

void RoleController::RunBridge(const std::array<Engine::Vector3, 2>& path, RoleManager* manager)
{
    Engine::Transform* t = transform();
    // Measured from where the character stands now, so a run that replaces another midway is timed
    // for its own distance only.
    const float time = PathLength(t->localPosition(), path) / BridgeSpeed;
    // A new run replaces whatever run is still going.
    Engine::Tweens::Kill(t);
    Run();
    Engine::Ref<RoleManager> m(manager);
    Engine::Ref<RoleController> self(this);
    Engine::Tweens::TweenLocalPath(t, { path[0], path[1] }, time, Engine::PathType::Linear)
        ->SetEase(Engine::Ease::Linear)
        ->OnComplete([self, m] {
            if (self)
                self->ReportBridgeOver(m.Get());
        });
    // The stand clip starts before arrival: a 2 second run goes to Idle at 1.68. A run shorter
    // than the lead is clamped to a delay of 0.
    TernFramework::Core::DelayToDo(this, std::max(0.0f, time - IdleLead), [self] {
        if (self)
            self->Idle();
    });
}

void RoleController::RunSelect(const std::array<Engine::Vector3, 2>& path, RoleManager* manager, float delayTime,
    bool isJump, std::function<void()> callback)
{
    Engine::Transform* t = transform();
    const float time = PathLength(t->localPosition(), path) / SelectSpeed;
    isPassFilter = false;
    EndingPos = path[1];
    changeIdle = true;
    // Counted down only in OnMoveing, which the move itself calls, so the delay before the start
    // does not use it up.
    LeftTime = time;
    roleManager = manager;
    // The draw is shifted down by one: 0 becomes -1, meaning no jump, and 1 picks jumps[0].
    // Without a manager or its random table there is no jump either.
    jumpsId = isJump && manager && manager->jumpIdRandom ? manager->jumpIdRandom->Random() - 1 : -1;

    Engine::Tweens::Kill(t);
    Engine::Ref<RoleController> self(this);
    // The path is a curve, but its time comes from the straight legs, so the real speed can differ
    // a little from SelectSpeed.
    auto move = Engine::Tweens::TweenLocalPath(t, { path[0], path[1] }, time, Engine::PathType::CatmullRom);
    move->SetEase(Engine::Ease::Linear);
    // Reaching a waypoint unlocks the jump; OnMoveing holds it back until then.
    move->OnWaypointChange([self](int) {
        if (self)
            self->isPassFilter = true;
    });
    move->OnUpdate([self] {
        if (self)
            self->OnMoveing();
    });
    move->OnComplete([self, callback] {
        if (!self)
            return;
        if (callback)
            callback();
        else
            self->ReportSelectOver();
    });
    // The walk clip starts after the delay, together with the move, so the character does not walk
    // on the spot while waiting.
    auto seq = Engine::Tweens::Sequence();
    seq->AppendInterval(delayTime);
    seq->AppendCallback([self] {
        if (self)
            self->Walk();
    });
    seq->Append(move);
    Engine::Tweens::BindToObject(seq, t);
}

// A run left over from another generation finishes without being counted in the manager's present
// round.
void RoleController::ReportSelectOver()
{
    if (roleManager && runGeneration == roleManager->RunGeneration())
        roleManager->RunSelectOver();
}

void RoleController::ReportBridgeOver(RoleManager* manager)
{
    if (manager && runGeneration == manager->RunGeneration())
        manager->RunBridgeOver();
}

void RoleController::OnMoveing()
{
    LeftTime -= Engine::Time::deltaTime();
    // changeIdle makes this happen once per run. It is tested before the jump, so a jump whose
    // time falls inside the lead gives way to standing on that update.
    if (LeftTime <= IdleLead && changeIdle) {
        changeIdle = false;
        Idle();
        return;
    }
    // The jump waits for the waypoint and for the remaining time to drop to its entry in
    // jumpTimes, which is read with the same index and so must be at least as long as jumps.
    if (!isPassFilter || jumpsId < 0 || jumpsId >= static_cast<int32_t>(jumps.size())
        || LeftTime > jumpTimes[static_cast<size_t>(jumpsId)])
        return;
    // Cleared so the next update does not start the same jump again.
    isPassFilter = false;
    switch (jumps[static_cast<size_t>(jumpsId)]) {
    case PlayerAniType::Jump:
        JumpIt();
        break;
    case PlayerAniType::Jump_Back:
        JumpBackIt();
        break;
    case PlayerAniType::Roll:
        // A roll leaves the path running and ends in the stand clip by itself; the early Idle is
        // turned off because it would cut the roll short.
        changeIdle = false;
        if (animacerController)
            animacerController->PlayQueue({ PlayerAniType::Roll, PlayerAniType::Stand });
        break;
    default:
        break;
    }
}

void RoleController::JumpIt()
{
    Engine::Transform* t = transform();
    // The leap replaces the rest of the path, so from here the leap has to bring the character to
    // EndingPos and report the arrival.
    Engine::Tweens::Kill(t);
    Engine::Ref<RoleController> self(this);
    auto leap = [self] {
        if (!self)
            return;
        Engine::Tweens::TweenLocalJump(self->transform(), self->EndingPos, 1.5f, 1, 0.88f)->OnComplete([self] {
            if (!self)
                return;
            self->Idle();
            self->ReportSelectOver();
        });
    };
    // Without a jump clip the leap starts at once, so the arrival is never lost.
    if (PlayKind(PlayerAniType::Jump) > 0.0f && animacerController && animacerController->current)
        animacerController->AddCallback(0.24f, leap);
    else
        leap();
}

// Runs to a point 2 units short of the end, then leaps the rest. From (0,0,0) with EndingPos
// (0,0,6), u is (0,0,1), the run goes to (0,0,4) and the leap lands on (0,0,6).
void RoleController::JumpBackIt()
{
    Engine::Transform* t = transform();
    Engine::Tweens::Kill(t);
    const Engine::Vector3 dir = EndingPos - t->localPosition();
    const float length = glm::length(dir);
    // Already at the end there is no direction to divide out; a zero u keeps both targets where
    // they are instead of producing NaN.
    const Engine::Vector3 u = length > 0.00001f ? dir / length : Engine::Vector3(0.0f);
    EndingPos = EndingPos - 2.0f * u;
    // Uses the full distance, not the shortened one, so the run is a little slower than
    // SelectSpeed.
    const float d = length / SelectSpeed;
    Engine::Tweens::TweenLocalMove(t, EndingPos, d)->SetEase(Engine::Ease::Linear);
    Engine::Ref<RoleController> self(this);
    // The jump clip is started 0.4 seconds before the run ends, or at once if the run is shorter
    // than that.
    TernFramework::Core::DelayToDo(this, std::max(0.0f, d - 0.4f), [self, u] {
        if (!self)
            return;
        auto leap = [self, u] {
            if (!self)
                return;
            // Adding 2u cancels the shift made to EndingPos above, so the landing is on the
            // original spot.
            Engine::Tweens::TweenLocalJump(self->transform(), self->EndingPos + 2.0f * u, 1.5f, 1, 0.667f)
                ->SetEase(Engine::Ease::Linear)
                ->OnComplete([self] {
                    if (!self)
                        return;
                    self->Idle();
                    self->ReportSelectOver();
                });
        };
        // As in JumpIt, the leap starts directly when no clip can carry the callback, so the
        // arrival is still reported.
        if (self->PlayKind(PlayerAniType::Jump_Back) > 0.0f && self->animacerController
            && self->animacerController->current)
            self->animacerController->AddCallback(0.2f, leap);
        else
            leap();
    });
}
