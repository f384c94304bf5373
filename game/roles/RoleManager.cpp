/*
 * Draws the characters of a level from the pool and steers them as a group. Start makes the
 * player, Init sets it on the start chunk, and Begin adds the rivals, names everybody and starts a
 * timer that shows the rivals one at a time before the map moves on. For a run, ReadyToRun has to
 * come before the RunByPos calls, because it sets the arrival count and the run number they use.
 * Two lists are shared: roles shrinks as characters are eliminated and drives the count and the
 * labels, while allRoles keeps the rivals for judging and recycling.
 */
#include "game/roles/RoleManager.h"

#include "framework/audio/HapticTypes.h"
#include "framework/audio/LocalizationManager.h"
#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/SoundPack.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/resources/PoolManager.h"
#include "game/data/GameDefine.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/RoleData.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/map/MapResPaths.h"
#include "game/roles/PoolNode_Role.h"
#include "game/roles/RoleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldLabel.h"

#include <algorithm>
#include <sstream>

using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyType;

namespace {
const Engine::Vector3 Forward { 0, 0, 1 };
const Engine::Vector3 Backward { 0, 0, -1 };
// Characters lean towards the camera while they race.
const Engine::Vector3 RaceLean { 30, 0, 0 };

Engine::Routine Repeat(Engine::Behaviour* owner, float first, float interval, std::function<bool()> tick)
{
    co_await Engine::WaitForSeconds { first };
    while (owner && tick())
        co_await Engine::WaitForSeconds { interval };
}
} // namespace

const std::vector<RoleDataNode>& RoleManager::DataList()
{
    static const std::vector<RoleDataNode> none;
    auto table = RoleData::GetInstance();
    return table ? table->dataList : none;
}

void RoleManager::Start()
{
    if (auto names = GlobalDataGroup::Names())
        nameList = *names;
    if (auto* main = Engine::Camera::main())
        camera = main->transform();
    jumpIdRandom.emplace(std::vector<int32_t> { 64, 12, 12, 12 }, 100);
    RoleController* p = GetRole(GameDefine::PlayerSkinId, DataList());
    player = p;
    if (!p)
        return;
    p->transform()->SetLocalScale(Engine::Vector3(PlayerScale));
    p->transform()->SetRotation(Engine::LookRotation(Backward));
    p->isPlayer = true;
    p->Idle();
    p->SetNameAlpha(0.0f);
}

void RoleManager::Init(IGameController* controller)
{
    gameController = controller;
    MapManager* map = controller ? controller->GetMapManager() : nullptr;
    MapChunk* start = map ? map->GetCurrentChunk() : nullptr;
    if (!start || !player)
        return;
    if (Engine::Transform* pos = start->transform()->Find("StartPos"))
        player->transform()->SetPosition(pos->position());
    else
        Engine::Log::Error("RoleManager: the start chunk '" + start->gameObject()->name() + "' has no StartPos");
}

// Returns null after logging why: an id outside the table, no free node of the model, or a node
// without a RoleController, which is handed back to the pool. Position and scale are left to the
// caller.
RoleController* RoleManager::GetRole(int32_t id, const std::vector<RoleDataNode>& dataList)
{
    if (id < 0 || id >= static_cast<int32_t>(dataList.size())) {
        Engine::Log::Error("RoleManager: no role " + std::to_string(id) + " in the role table");
        return nullptr;
    }
    auto* pools = TernFramework::Core::PoolManager::instance.Get();
    const std::string& model = dataList[static_cast<size_t>(id)].Model;
    TernFramework::Core::PoolNode* node = pools ? pools->Get(model, false) : nullptr;
    auto* role = node ? node->GetComponent<RoleController>() : nullptr;
    if (!role) {
        Engine::Log::Error("RoleManager: " + std::string(node ? "no role controller on '" : "no free character '")
            + model + "' in the persistent pool");
        if (node)
            node->Recycle(true);
        return nullptr;
    }
    role->transform()->SetParent(transform(), false);
    // Eliminated characters are recycled after ChangePhiycis, so a reused body is switched back to
    // animation here.
    role->ChangeAnimation();
    if (auto* pooled = node->GetComponent<PoolNode_Role>())
        pooled->SetRenderLayer(0);
    return role;
}

// RandomIdPool gets an id once per cached copy of its model. The player's model has one fewer,
// because the player already holds a copy: three rows, a cache number of 2 and player id 0 give 0,
// 1, 1, 2, 2 and a RandomLen of 5.
void RoleManager::CreateRoles()
{
    const auto& dataList = DataList();
    RandomIdPool.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(dataList.size()); ++i) {
        const int32_t n = GameDefine::ModelCacheNumber - (i == GameDefine::PlayerSkinId ? 1 : 0);
        for (int32_t k = 0; k < n; ++k)
            RandomIdPool.push_back(i);
    }
    RandomLen = static_cast<int32_t>(RandomIdPool.size());
    for (int32_t k = 0; k < GameDefine::PersonNumber - 1; ++k) {
        RoleController* role = RandomRoleFromPool(dataList, true);
        if (!role)
            continue;
        roles.emplace_back(role);
        role->transform()->SetLocalScale(Engine::Vector3(RivalScale));
        role->isPlayer = false;
        Engine::Vector3 p = role->transform()->localPosition();
        p.y = -1100.0f;
        role->transform()->SetLocalPosition(p);
        OtherRoles.emplace_back(role);
    }
    // The copy is taken before the player joins, so allRoles holds rivals alone; RecycleOthers and
    // GetLeftRole depend on that.
    allRoles = roles;
    if (player)
        roles.push_back(player);
}

// Draws without putting back: the first RandomLen entries are live, and a drawn one is swapped to
// just behind them. With RandomLen 5 and r = 1, RandomLen becomes 4, entries 1 and 4 change
// places, and the next draw picks from 0 to 3. An id is spent even when GetRole fails.
RoleController* RoleManager::RandomRoleFromPool(const std::vector<RoleDataNode>& dataList, bool isChangeSkin)
{
    if (RandomLen <= 0)
        return nullptr;
    const int r = Engine::Random::Range(0, RandomLen);
    RoleController* role = GetRole(RandomIdPool[static_cast<size_t>(r)], dataList);
    --RandomLen;
    if (r != RandomLen)
        std::swap(RandomIdPool[static_cast<size_t>(r)], RandomIdPool[static_cast<size_t>(RandomLen)]);
    if (role && isChangeSkin)
        RandomSkin(role);
    return role;
}

void RoleManager::RandomSkin(RoleController* role)
{
    if (!role)
        return;
    auto renderers = role->BodyRenderers();
    std::vector<std::shared_ptr<Engine::Material>> current;
    current.reserve(renderers.size());
    for (auto* r : renderers)
        current.push_back(r->sharedMaterial());
    // Recorded before the early return below, so RestoreMat in RecycleOthers has a list even when
    // robotSkin is empty.
    role->RecordMat(current);
    if (robotSkin.empty())
        return;
    // One colour per rival: every piece of the body shares the skin material.
    const auto& skin = robotSkin[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(robotSkin.size())))];
    for (size_t i = 0; i < renderers.size(); ++i)
        if (current[i] && current[i]->name.find("mat_Skin") != std::string::npos)
            renderers[i]->SetSharedMaterial(skin);
}

// Eight or more names are cut into eight equal bands, and a character draws from the band of its
// index, so no two get the same entry. With 83 names g is 10, index 3 draws from 30 to 39, and the
// last three names stay unused. The index has to be 0 to 7, as a larger one would reach beyond the
// bands. With 5 names g is 0, and index 6 takes entry 6 % 5 = 1.
std::string RoleManager::RandomName(int32_t _id) const
{
    if (nameList.empty())
        return "Player " + std::to_string(_id + 1);
    const auto g = static_cast<int32_t>(nameList.size()) / 8;
    // A list shorter than one name per character index still gives everyone a name.
    const std::string& entry = g > 0 ? nameList[static_cast<size_t>(Engine::Random::Range(0, g) + _id * g)]
                                     : nameList[static_cast<size_t>(_id) % nameList.size()];
    std::istringstream words(entry);
    std::vector<std::string> parts;
    for (std::string w; std::getline(words, w, ' ');)
        parts.push_back(w);
    if (parts.size() < 2)
        return entry;
    // From "Red Fox" index 2 gets "Red" and index 3 gets "Fox"; a third word would not be used.
    return parts[static_cast<size_t>(_id % 2)];
}

void RoleManager::Begin(IGameController* controller)
{
    if (controller)
        gameController = controller;
    CreateRoles();
    auto* pools = TernFramework::Core::PoolManager::instance.Get();
    circle = pools ? pools->Get(MapResPaths::RoleCircle, true) : nullptr;
    if (circle && player) {
        circle->transform()->SetParent(player->transform(), false);
        circle->transform()->SetLocalScale(Engine::Vector3(CircleScale));
        circle->transform()->SetLocalEulerAngles({ 60, 0, -180 });
        circle->transform()->SetLocalPosition(Engine::Vector3(0.0f));
    }
    for (size_t i = 0; i < roles.size(); ++i) {
        RoleController* role = roles[i].Get();
        if (!role)
            continue;
        role->ChangeAnimation();
        role->Idle();
        const bool isPlayer = role == player.Get();
        role->InitName(isPlayer ? Tern::Localization::LocalizationManager::TextOr("game_you", "You")
                                : RandomName(static_cast<int32_t>(i)),
            isPlayer ? PlayerNameColor : RivalNameColor);
        role->transform()->SetLocalEulerAngles(RaceLean);
    }
    if (RoleController* p = player.Get()) {
        // Forward and Backward are exact opposites, so their even mix at v = 0.5 would be the zero
        // vector, which has no direction. Turning the start by 0.1 degrees leaves a sideways part
        // of about 0.0009 at that point, enough to normalize.
        const Engine::Vector3 startFacing = glm::angleAxis(glm::radians(0.1f), Engine::Vector3(0, 1, 0)) * Backward;
        p->transform()->SetRotation(Engine::LookRotation(startFacing));
        Engine::Ref<RoleController> keep(p);
        auto turn = Engine::Tweens::Float(0.0f, 1.0f, 0.35f, [keep, startFacing](float v) {
            if (!keep)
                return;
            const Engine::Vector3 facing = glm::normalize(glm::mix(startFacing, Forward, v));
            if (glm::length(facing) > 0.0001f)
                keep->transform()->SetRotation(Engine::LookRotation(facing));
        });
        Engine::Tweens::BindToObject(turn, p->transform());
        auto seq = Engine::Tweens::Sequence();
        seq->Append(turn);
        // The turn's SetRotation replaces the lean given in the loop above, so the lean is put
        // back once the turn has ended.
        seq->AppendCallback([keep] {
            if (keep)
                keep->transform()->SetLocalEulerAngles(RaceLean);
        });
        Engine::Tweens::BindToObject(seq, p->transform());
        p->SetNameLowerCase(false);
    }
    StopRoutine(appearTimer_);
    Engine::Ref<RoleManager> self(this);
    // With seven rivals the ticks run from 0.1 to 0.1 + 6 * 0.15 = 1.0 seconds. The test follows
    // the call, so the tick that empties the list is the last.
    appearTimer_ = StartRoutine(Repeat(this, 0.1f, 0.15f, [self] {
        if (!self)
            return false;
        self->RandomAppeare();
        return !self->OtherRoles.empty();
    }));
}

// The call that shows the last rival also moves the map. A further call on the empty list would
// move it again, so the caller has to stop there, as Begin's timer does.
void RoleManager::RandomAppeare()
{
    MapManager* map = gameController ? gameController->GetMapManager() : nullptr;
    if (OtherRoles.empty()) {
        // No rival could be made (an empty pool): the level still moves on.
        if (map)
            map->MoveStep();
        return;
    }
    RoleController* role = OtherRoles.front().Get();
    OtherRoles.erase(OtherRoles.begin());
    MapChunk* chunk = map ? map->GetCurrentChunk() : nullptr;
    if (role) {
        if (chunk && chunk->WaitArea)
            role->transform()->SetPosition(chunk->WaitArea->RandomWorldPos());
        role->SetNameAlpha(1.0f);
    }
    TernFramework::Core::PellSoundPlay::Play(TernFramework::Core::SoundPack::Role_Enter, 0.0f);
    if (auto* haptics = TernFramework::Core::VibrationController::instance)
        haptics->Impact(TernFramework::Core::HapticTypes::LightImpact);
    if (OtherRoles.empty() && map)
        map->MoveStep();
}

// The new character takes the old one's world position, or this object's when there was none. An
// id that GetRole refuses leaves player null. roles is not updated here, so the swap has to come
// before Begin, whose CreateRoles adds the player.
void RoleManager::ChangePlayer(int32_t _id)
{
    RoleController* old = player.Get();
    Engine::Vector3 at = transform()->position();
    if (old) {
        old->transform()->SetRotation(Engine::LookRotation(Forward));
        old->isPlayer = false;
        at = old->transform()->position();
        if (old->poolNode)
            old->poolNode->Recycle(true);
    }
    RoleController* p = GetRole(_id, DataList());
    player = p;
    if (!p)
        return;
    p->transform()->SetPosition(at);
    p->transform()->SetLocalScale(Engine::Vector3(PlayerScale));
    p->transform()->SetRotation(Engine::LookRotation(Backward));
    p->isPlayer = true;
    p->Idle();
    p->SetNameAlpha(0.0f);
}

// The count is the size of roles, so a run has to be started for each character in it; one left
// out keeps the count above zero and the command is not posted.
void RoleManager::ReadyToRun()
{
    RunCount = static_cast<int32_t>(roles.size());
    ++runGeneration_;
    Engine::Log::Info("ReadyToRun:" + std::to_string(RunCount));
}

// The path is a gate picked at random from filterPos and then waitPos, both turned from world into
// this object's space. With no filterPos both points are waitPos. A bridge run ignores delayTime,
// isJump and callback.
void RoleManager::RunByPos(RoleController* role, const Engine::Vector3& waitPos,
    const std::vector<Engine::Vector3>& filterPos, bool isRunSelect, float delayTime, bool isJump,
    std::function<void()> callback)
{
    if (!role)
        return;
    const Engine::Vector3 gate = filterPos.empty()
        ? waitPos
        : filterPos[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(filterPos.size())))];
    const std::array<Engine::Vector3, 2> path { transform()->InverseTransformPoint(gate),
        transform()->InverseTransformPoint(waitPos) };
    role->runGeneration = runGeneration_;
    if (isRunSelect)
        role->RunSelect(path, this, delayTime, isJump, std::move(callback));
    else
        role->RunBridge(path, this);
}

// Both kinds of run share RunCount, and the report that brings it to zero posts its own command.
// From 3, the reports give 2, 1, 0 and one post; a fourth is dropped by the first test.
void RoleManager::ArrivalReported(std::string_view command)
{
    if (RunCount <= 0)
        return;
    if (--RunCount == 0)
        NotifacitionManager::Post(NotifyType::Msg_GameCmd, command);
}

void RoleManager::RunSelectOver()
{
    ArrivalReported(GameCmd::RunSelectOver);
}

void RoleManager::RunBridgeOver()
{
    ArrivalReported(GameCmd::RunBridgeOver);
}

// isRight has to be settled for everybody before this call. The loop goes over allRoles because
// judge erases from roles, and the player is judged apart as it is not in allRoles. Fallen rivals
// stay in allRoles for RecycleOthers.
void RoleManager::RemoveTheError()
{
    auto judge = [this](RoleController* role) {
        if (!role)
            return;
        if (role->isRight) {
            role->AnswerRight();
            return;
        }
        roles.erase(std::remove_if(roles.begin(), roles.end(),
                        [role](const Engine::Ref<RoleController>& r) { return r.Get() == role; }),
            roles.end());
        role->ChangePhiycis();
    };
    for (auto& rival : allRoles)
        judge(rival.Get());
    judge(player.Get());
}

// The 1 stands for the player and keeps the divisor above zero: with 7 rivals and 4 characters in
// roles the share is 4 / 8 = 0.5.
float RoleManager::GetLeftRole() const
{
    return static_cast<float>(roles.size()) / static_cast<float>(allRoles.size() + 1);
}

void RoleManager::Reborn(const Engine::Vector3& _pos)
{
    RoleController* p = player.Get();
    if (!p)
        return;
    p->StandAgain();
    p->transform()->SetPosition(_pos);
    p->isRight = true;
    // A second entry would make ReadyToRun count the player twice and wait for an arrival that
    // does not come.
    if (std::find(roles.begin(), roles.end(), player) == roles.end())
        roles.push_back(player);
}

void RoleManager::Clear()
{
    if (isClear)
        return;
    isClear = true;
    // The circle is a child of the player, so it is moved out first; otherwise it would leave with
    // the player's node.
    if (circle)
        circle->transform()->SetParent(transform(), false);
    roles.clear();
    if (player && player->poolNode)
        player->poolNode->Recycle(true);
    RecycleOthers();
}

// Materials are restored before the node is recycled, so its next user does not inherit a rival's
// skin. The slots are emptied but not removed, which leaves GetLeftRole's divisor as it was.
void RoleManager::RecycleOthers()
{
    for (auto& slot : allRoles) {
        if (RoleController* role = slot.Get()) {
            role->RestoreMat();
            if (role->poolNode)
                role->poolNode->Recycle(true);
        }
        slot.Reset();
    }
}

void RoleManager::LateUpdate()
{
    if (!camera)
        return;
    // Labels face along the camera's view direction, not towards its position, so they stay
    // parallel to one another wherever they stand.
    const Engine::Vector3 look = camera->forward();
    for (auto& r : roles) {
        RoleController* role = r.Get();
        if (!role || !role->roleName)
            continue;
        Engine::Transform* label = role->roleName->transform();
        label->LookAt(label->position() + look);
    }
}
