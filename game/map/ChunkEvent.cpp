/*
 * Sends the characters running on question chunks and stages the finish on the end chunk. A
 * question chunk gives each listed role a drawn wait position, while the end chunk runs just the
 * player towards the lift. Leaving the end chunk attaches the player to his container, flattens
 * the sideways bend, lays out the ending against the lift's end state and queues the ride, whose
 * last callback starts the ending. The tweens outlive the call, so their callbacks hold weak
 * references and test them first.
 */
#include "game/map/ChunkEvent.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/SoundPack.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "game/camera/CameraController.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/CurvedWorldController.h"
#include "game/map/MapChunk.h"
#include "game/roles/GameEnding.h"
#include "game/roles/GameEnding_Step.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void ChunkEvent_Play::Enter(IGameController* controller)
{
    RoleManager* roles = controller ? controller->GetRoleManager() : nullptr;
    MapChunk* c = chunk.Get();
    if (!roles || !c || !c->WaitArea)
        return;
    // The entry gate's positions go along as the filter for each run; a chunk without a gate
    // passes an empty list.
    const auto filter = c->EnterFilter ? c->EnterFilter->GetWorldPosArray() : std::vector<Engine::Vector3> {};
    roles->ReadyToRun();
    // A copy: the list must not change under the loop.
    const auto running = roles->roles;
    for (const auto& role : running)
        roles->RunByPos(role.Get(), c->WaitArea->RandomWorldPos(), filter, false, 0.0f, true, nullptr);
}

void ChunkEvent_End::Enter(IGameController* controller)
{
    RoleManager* roles = controller ? controller->GetRoleManager() : nullptr;
    // A player can only be found through a controller and its role manager, so past the check
    // below both are known to be non-null and are used without another test.
    RoleController* player = roles ? roles->player.Get() : nullptr;
    if (!player) {
        Engine::Log::Error("ChunkEvent_End: no player to run to the lift");
        return;
    }
    const std::vector<Engine::Vector3> filter { transform()->position() };
    roles->ReadyToRun();
    // Only the player runs here; rivals still in play (a level without questions) stay
    // behind and must not hold back the arrival.
    roles->RunCount = 1;
    Engine::Vector3 target = UpAni ? UpAni->transform()->position() : transform()->position();
    // The target keeps the player's own height, so a lift standing higher or lower does not pull
    // the run up or down.
    target.y = player->transform()->position().y;
    roles->RunByPos(player, target, filter, false, 0.0f, true, nullptr);
    if (step)
        step->Init(GameHelper::GetRank(GameDefine::level - 1), nullptr, nullptr);
    if (roles->circle)
        roles->circle->gameObject()->SetActive(false);
    if (CameraController* cam = controller->GetCameraController())
        cam->ChangeTo(2, true, 2.0f, nullptr);
}

void ChunkEvent_End::Exit(IGameController* controller)
{
    RoleManager* roles = controller ? controller->GetRoleManager() : nullptr;
    // As in Enter, a non-null player proves that controller is non-null for the rest of the
    // method.
    RoleController* player = roles ? roles->player.Get() : nullptr;
    if (!player) {
        Engine::Log::Error("ChunkEvent_End: no player for the lift");
        return;
    }
    Engine::Transform* pt = player->transform();
    // Zeroing the local position puts the player on the container's origin, so he moves with it
    // from here on. Without a container he keeps his parent and place.
    if (playerConainer) {
        pt->SetParent(playerConainer.Get(), true);
        pt->SetLocalPosition(Engine::Vector3(0.0f));
    }
    player->SetNameAlpha(0.0f);
    auto turn = Engine::Tweens::Sequence();
    turn->Append(Engine::Tweens::TweenLocalRotate(pt, { 0, 0, 0 }, 0.35f));
    turn->Append(Engine::Tweens::TweenLocalRotate(pt, { 0, -180, 0 }, 0.35f));
    Engine::Tweens::BindToObject(turn, pt);

    CameraController* cam = controller->GetCameraController();
    if (cam)
        cam->ChangeTo(3, true, 1.0f, nullptr);
    if (CurvedWorldController* bend = controller->GetCurvedWorld()) {
        // The fade starts from the current bend, so the track does not jump. Only the sideways
        // value is tweened; the vertical one stays as it is.
        Engine::Ref<CurvedWorldController> keep(bend);
        auto flatten = Engine::Tweens::Float(bend->bendHorizontalSize, 0.0f, 1.0f, [keep](float v) {
            if (keep)
                keep->bendHorizontalSize = v;
        });
        Engine::Tweens::BindToObject(flatten, bend);
    }
    // The step's status stays off during the ride and is switched on by the first callback after
    // it.
    if (step)
        step->SetStatus(false);
    TernFramework::Core::PellSoundPlay::Play(TernFramework::Core::SoundPack::Ending_Role_Up, 0.0f);

    GameEnding* ending = controller->GetGameEnding();
    // The ending lays itself out where the lift will be at the top, so the lift jumps to
    // its end state for the layout and back before it rides.
    if (UpAni)
        UpAni->Lerp(1.0f, false, true);
    if (ending)
        ending->Init(controller, step.Get());
    // The camera target gets the same animation arguments and linear ease as the lift's ride
    // below, so the two advance at the same pace. Change them together.
    if (cam && cam->target)
        if (auto* follow = cam->target->gameObject()->GetComponent<Tern::Lerp::TernLerpBase>())
            follow->AnimationTo(1.0f, 1.0f)->SetEase(Engine::Ease::Linear);
    if (UpAni)
        UpAni->Lerp(0.0f, false, true);

    Engine::Ref<GameEnding_Step> playerStep = step;
    Engine::Ref<GameEnding> endingRef(ending);
    // The order is the lift, the step's status, a 0.3 s pause, then the ending. Without a lift the
    // sequence begins with the status callback, so the ending still starts.
    auto ride = Engine::Tweens::Sequence();
    if (UpAni)
        ride->Append(UpAni->AnimationTo(1.0f, 1.0f)->SetEase(Engine::Ease::Linear));
    ride->AppendCallback([playerStep] {
        if (playerStep)
            playerStep->SetStatus(true);
    });
    ride->AppendInterval(0.3f);
    ride->AppendCallback([playerStep, endingRef] {
        if (endingRef)
            endingRef->Begin(playerStep.Get());
    });
    Engine::Tweens::BindToObject(ride, this);
}
