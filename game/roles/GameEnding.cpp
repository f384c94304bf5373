/*
 * Plays the staircase that ends a level: the player climbs one step per rank gained and knocks the
 * rival off it. Init builds the steps from the rank difference, and Begin starts the climb or wins
 * at once when there is none. MoveToStep, a delayed Attack and MoveEnd then form a loop, with
 * index naming the step being climbed, until the steps run out and GameWin is called. Clear hands
 * the borrowed roles back to their pool.
 */
#include "game/roles/GameEnding.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/lerp/TernLerpFog.h"
#include "game/camera/CameraController.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/map/MapResPaths.h"
#include "game/roles/AnimacerController.h"
#include "game/roles/GameEnding_Step.h"
#include "game/roles/PoolNode_Role.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldLabel.h"

#include <algorithm>
#include <functional>

namespace {
Engine::Transform* FindDeep(Engine::Transform* root, std::string_view name)
{
    if (!root)
        return nullptr;
    if (root->gameObject()->name() == name)
        return root;
    for (size_t i = 0; i < root->childCount(); ++i)
        if (auto* hit = FindDeep(root->GetChild(i), name))
            return hit;
    return nullptr;
}

Engine::AnimationPlayer* PlayerOf(RoleController* role)
{
    if (!role || !role->animacerController)
        return nullptr;
    return role->animacerController->player.Get();
}
} // namespace

void GameEnding::Start()
{
    FillPool();
    if (lerpFog)
        lerpFog->Lerp(0.0f, false, true);
}

// Start and Init both call this, so either may come first. The flag is set only once StepContainer
// exists, so a call without it does not block a later one.
void GameEnding::FillPool()
{
    if (poolFilled_ || !StepContainer)
        return;
    poolFilled_ = true;
    for (auto* step : StepContainer->gameObject()->GetComponentsInChildren<GameEnding_Step>(true))
        stepPool.Recycle(step);
}

void GameEnding::Init(IGameController* _controller, GameEnding_Step* playerStep)
{
    FillPool();
    controller = _controller;
    RoleManager* roles = _controller ? _controller->GetRoleManager() : nullptr;
    player = roles ? roles->player : nullptr;
    if (playerStep)
        transform()->SetPosition(playerStep->transform()->position());
    steps.clear();
    otherSteps.clear();
    index = 0;

    // Rank numbers fall as the player rises. With ranks 10 and 7, Count is 3: the climb gets ranks
    // 9, 8 and 7 at ids 1 to 3, and a step of rank 11 goes to id -1. Rank 10 and id 0 get no step.
    // Without a gain steps stays empty, which Begin treats as an immediate win.
    const int32_t a = GameHelper::GetRank(GameDefine::level - 1);
    const int32_t b = GameHelper::GetRank(GameDefine::level);
    Count = std::max(a - b, 0);
    if (a - b <= 0)
        return;
    const auto& dataList = RoleManager::DataList();
    AddStep(-1, dataList, false, a + 1, false);
    int32_t r = a - 1;
    for (int32_t k = 1; k <= Count; ++k) {
        AddStep(k, dataList, true, r, false);
        --r;
    }
    if (r <= 1)
        return;
    // Steps beyond the climb, kept in otherSteps. In the example r is now 6, so this adds rank 6
    // and the loop adds 5, 4, 3, 2 and 1, leaving when r is 2. The loop adds eleven at most.
    AddStep(Count + 1, dataList, false, r, true);
    for (int32_t j = 2; j <= 12; ++j) {
        AddStep(Count + j, dataList, false, r - 1, true);
        if (r < 3)
            break;
        --r;
    }
}

// Pairs a pooled role with a pooled step. isAdd puts the step on the climb, unusing puts it in
// otherSteps, and with neither it is placed but kept in no list.
GameEnding_Step* GameEnding::AddStep(
    int32_t id, const std::vector<RoleDataNode>& dataList, bool isAdd, int32_t _rank, bool unusing)
{
    RoleManager* manager = controller ? controller->GetRoleManager() : nullptr;
    RoleController* role = manager ? manager->RandomRoleFromPool(dataList, true) : nullptr;
    if (role) {
        role->SetNameAlpha(0.0f);
        // Recorded before a step is known to be free, so Clear can return the role even when the
        // step pool has run dry.
        allRole.emplace_back(role);
        role->transform()->SetLocalScale(Engine::Vector3(RoleManager::EndingScale));
    }
    GameEnding_Step* step = stepPool.Left() > 0 ? stepPool.Get().Get() : nullptr;
    if (!step) {
        Engine::Log::Error("GameEnding: no free step for rank " + std::to_string(_rank));
        return nullptr;
    }
    step->SetStatus(false);
    step->transform()->SetLocalPosition(GetPosition(id));
    std::shared_ptr<Engine::Sprite> picture;
    if (!sprites.empty())
        picture = sprites[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(sprites.size())))];
    step->Init(_rank, picture, role);
    if (unusing) {
        if (role)
            role->transform()->SetParent(step->transform(), true);
        otherSteps.emplace_back(step);
    }
    if (isAdd)
        steps.emplace_back(step);
    return step;
}

void GameEnding::Begin(GameEnding_Step* playerStep)
{
    IGameController* c = controller.Get();
    // Count alone is not enough: AddStep may have found no free step, leaving a rank gain but
    // nothing to climb.
    if (Count == 0 || steps.empty()) {
        if (playerStep)
            playerStep->SetCoinEffect(coin.Get(), fireWork.Get());
        if (c)
            c->GameWin();
        return;
    }
    RoleController* p = player.Get();
    if (!p) {
        // Nobody to climb: the level is still won.
        Engine::Log::Error("GameEnding: no player for the staircase");
        if (playerStep)
            playerStep->SetCoinEffect(coin.Get(), fireWork.Get());
        if (c)
            c->GameWin();
        return;
    }
    p->transform()->SetParent(nullptr, true);
    attackType = 0;
    auto seq = Engine::Tweens::Sequence();
    seq->Append(Engine::Tweens::TweenLocalRotate(p->transform(), { 0, 0, 0 }, 0.35f));
    if (auto move = MoveToStep())
        seq->Append(move);
    Engine::Tweens::BindToObject(seq, p->transform());
    last = playerStep;
    if (lerpFog)
        lerpFog->AnimationShow(0.5f);
    // Two masked layers let the run on layer 0 go on while MoveToStep plays the blows on layer 1.
    // ResetPlayerLayers lifts the masks at the top.
    if (auto* anim = PlayerOf(p)) {
        anim->SetLayerMask(0, DownMask);
        anim->SetLayerMask(1, UpMask);
        anim->SetLayerWeight(0, 1.0f);
        anim->SetLayerWeight(1, 1.0f);
    }
    if (p->animacerController)
        p->animacerController->Play(PlayerAniType::RushRun, nullptr, 0.25f, Engine::FadeMode::FromStart, 0);
}

// Starts one leg of the climb and returns the player's move, or null without a player or a step at
// index. Begin appends the handle to its sequence; MoveEnd lets it run by itself.
Engine::TweenHandle GameEnding::MoveToStep()
{
    const auto n = static_cast<int32_t>(steps.size());
    RoleController* p = player.Get();
    GameEnding_Step* s = index < n ? steps[static_cast<size_t>(index)].Get() : nullptr;
    if (!p || !s)
        return nullptr;
    // ClimbTime is shared evenly, so four steps take a quarter of it each. n cannot be zero here,
    // because a step was found at an index below it.
    const float d = ClimbTime / static_cast<float>(n);
    IGameController* c = controller.Get();
    CameraController* cam = c ? c->GetCameraController() : nullptr;
    // Uses the offset, duration and linear ease of the player's own move, so the camera target
    // covers the same path length at the same pace.
    if (cam && cam->target)
        Engine::Tweens::TweenBlendableMoveBy(
            cam->target.Get(), s->transform()->position() - p->transform()->position(), d)
            ->SetEase(Engine::Ease::Linear);
    last = s;
    Engine::Ref<GameEnding> self(this);
    // The blow has to fall before the move ends: MoveEnd advances index, and Attack would then
    // look up the next step.
    TernFramework::Core::DelayToDo(this, 0.67f * d, [self] {
        if (self)
            self->Attack();
    });
    const bool odd = attackType % 2 != 0;
    ++attackType;
    if (p->animacerController)
        p->animacerController->Play(odd ? PlayerAniType::FaceAttack_Left : PlayerAniType::FaceAttack_Right, nullptr,
            0.15f, Engine::FadeMode::FromStart, 1);
    if (!stepMat_Orange.empty())
        s->SetMat(stepMat_Orange[static_cast<size_t>(index) % stepMat_Orange.size()]);
    return Engine::Tweens::TweenMove(p->transform(), s->transform()->position(), d)
        ->SetEase(Engine::Ease::Linear)
        ->OnComplete([self] {
            if (self)
                self->MoveEnd();
        });
}

void GameEnding::Attack()
{
    if (index < 0 || index >= static_cast<int32_t>(steps.size()))
        return;
    GameEnding_Step* s = steps[static_cast<size_t>(index)].Get();
    RoleController* rival = s ? s->role.Get() : nullptr;
    if (!rival)
        return;
    // MoveToStep has already advanced attackType, so the first blow sees 1 and throws the rival
    // towards negative x, the second sees 2 and throws towards positive x.
    const bool odd = attackType % 2 != 0;
    if (rival->animacerController)
        rival->animacerController->Play(PlayerAniType::FlyRoll, nullptr, 0.25f, Engine::FadeMode::FromStart, -1);
    if (auto* anim = PlayerOf(rival))
        anim->applyRootMotion = false;
    // Physics takes over from animation here: root motion is off, and the body stops being
    // kinematic before it gets its velocity.
    if (rival->rigidbody) {
        rival->rigidbody->SetIsKinematic(false);
        rival->rigidbody->SetVelocity({ odd ? -10.0f : 10.0f, 10.0f, 0.0f });
    }
    Engine::Transform* head = FindDeep(rival->transform(), "mixamorig:Head");
    const Engine::Vector3 at
        = (head ? head->position() : rival->transform()->position()) + Engine::Vector3(odd ? 0.1f : -0.1f, 0.2f, 0.0f);
    GameHelper::CreateEffect(MapResPaths::FaceAttack, at);
    TernFramework::Core::PellSoundPlay::Play(TernFramework::Core::SoundPack::Knock_Off);
    if (auto* haptics = TernFramework::Core::VibrationController::instance)
        haptics->Impact(TernFramework::Core::HapticTypes::MediumImpact);
    TernFramework::Core::NotifacitionManager::Post(
        TernFramework::Core::NotifyType::Msg_Camera, TernFramework::Core::NotifySender(), "Shake", 0, BlowShake);
}

void GameEnding::MoveEnd()
{
    ++index;
    const auto n = static_cast<int32_t>(steps.size());
    if (index < n) {
        if (GameEnding_Step* done = last.Get()) {
            done->SetMat(stepMat_White);
            Engine::Tweens::TweenBlendableMoveBy(done->transform(), { 0, -28, 0 }, 5.0f)->SetEase(stepFall);
        }
        MoveToStep();
        return;
    }
    if (GameEnding_Step* top = last.Get()) {
        top->SetStatus(true);
        top->SetCoinEffect(coin.Get(), fireWork.Get());
    }
    for (auto& step : otherSteps)
        if (step)
            step->Back();
    ResetPlayerLayers();
    RoleController* p = player.Get();
    if (!p) {
        if (IGameController* c = controller.Get())
            c->GameWin();
        return;
    }
    // The callback keeps its own weak link to the controller, so it needs nothing from this object
    // and does nothing once the controller is gone.
    GameControllerRef won = controller;
    Engine::Tweens::TweenLocalRotate(p->transform(), { 0, 180, 0 }, 0.35f)->OnComplete([won] {
        if (IGameController* c = won.Get())
            c->GameWin();
    });
}

void GameEnding::ResetPlayerLayers()
{
    if (auto* anim = PlayerOf(player.Get())) {
        anim->SetLayerMask(0, {});
        anim->SetLayerMask(1, {});
        anim->SetLayerWeight(1, 0.0f);
    }
}

void GameEnding::Clear()
{
    for (auto& slot : allRole) {
        if (RoleController* role = slot.Get()) {
            role->RestoreMat();
            if (role->poolNode)
                role->poolNode->Recycle(true);
        }
        // Emptying the slot keeps a second Clear from recycling the same role again, when the pool
        // may already have lent it out anew.
        slot.Reset();
    }
    if (player)
        ResetPlayerLayers();
}
