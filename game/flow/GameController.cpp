// The round controller's commands, touch and result step; the first-level hints and the
// no-network notice.
#include "game/flow/GameController.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/SceneHelper.h"
#include "framework/core/TernDebug.h"
#include "framework/resources/PoolNode.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFraming.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/flow/GameResLoader.h"
#include "game/flow/GameResTools.h"
#include "game/flow/GameScreens.h"
#include "game/map/ChunkEvent.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/Chunk_AnswerCard.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/roles/GameEnding.h"
#include "game/roles/RobotAnswer.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "game/screens/Screens.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/WorldBend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "services/ads/PellAdHelper.h"
#include "services/ads/SdkHelper.h"
#include "services/review/AppReview.h"

using namespace TernFramework::Core;
using Tern::Sdk::Helper::PellAdHelper;

namespace {
// The way on when a result screen is missing: what the screen's leaving would do.
void LeaveLevel(Engine::Behaviour* owner)
{
    DelayToDo(
        owner, 0.5f,
        [] {
            // The cue goes out before the pool is recycled and the scene replaced; OnGameEvent
            // answers it by clearing the ending and the roles. The lambda captures nothing, so it
            // does not reach back into the controller.
            NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::RecycleRole);
            RecyclePersistentPool();
            SceneHelper::LoadScene("LoadingScene");
        },
        false);
}
} // namespace

// Null without a map manager or a current chunk, so callers test the result before using it.
MapChunk* GameController::CurrentChunk() const
{
    MapManager* map = mapManager.Get();
    return map ? map->GetCurrentChunk() : nullptr;
}

// Connects the scene's parts to this controller and starts the loader. The roles and the skin
// screen are not initialised here; they wait for the OnResLoadOver command in OnGameEvent.
void GameController::OnInit(bool _isFirstEnter)
{
    // A camera controller that is already set is kept; the main camera's is taken only as a
    // fallback.
    if (!cameraController)
        if (Engine::Camera* main = Engine::Camera::main())
            cameraController = Engine::Ref<CameraController>(main->GetComponent<CameraController>());
    if (GameResLoader* loader = resLoader.Get()) {
        loader->controller = Engine::Ref<GameController>(this);
        // The loader gets its controller and, unless one is already set, the skin list's parent
        // before Begin, so both are in place when loading starts.
        if (UIGameSkin* skin = uIGameSkin.Get(); skin && !loader->skinItemParent)
            loader->skinItemParent = skin->content;
        loader->Begin();
    } else {
        TernDebug::Error("GameController: no level pre-loader in the scene; the level cannot load");
    }
    if (UI_GamePlay* display = ui_GamePlay.Get())
        display->gameController = Engine::Ref<GameController>(this);
    if (MapManager* map = mapManager.Get())
        map->controller = GameControllerRef(this);
    if (RobotAnswer* robots = robotAnswer.Get())
        robots->gameController = GameControllerRef(this);
    // Both conditions must hold, so an entry with the flag false does not ask again on this level.
    if (_isFirstEnter && GameDefine::level == 2)
        if (Tern::Sdk::Helper::AppReview* review = Tern::Sdk::Helper::AppReview::I.Get())
            review->Show();
}

// Turns a screen point into the answer board under it by casting a ray on the board layer. Null
// means no camera, no hit or a hit on something other than a selectable board.
Chunk_AnswerBoard* GameController::BoardAtScreenPoint(const Engine::Vector2& point) const
{
    const CameraController* cc = cameraController.Get();
    const Engine::Camera* camera = cc ? cc->camera.Get() : nullptr;
    if (!camera)
        camera = Engine::Camera::main();
    if (!camera)
        return nullptr;
    Engine::RayHit hit;
    if (!Engine::Physics::RaycastFromScreen(camera, point, TouchRayLength, BoardLayerMask, hit) || !hit.collider)
        return nullptr;
    Engine::GameObject* go = hit.collider->gameObject();
    if (!go->CompareTag(Chunk_AnswerBoard::SelectTag))
        return nullptr;
    // The tagged collider may sit on a child object, so the board is searched for upwards from the
    // object that was hit.
    return go->GetComponentInParent<Chunk_AnswerBoard>();
}

void GameController::OnUpdate()
{
    // Presses count only between the start of answering and the first choice, and not while
    // something from the SDK covers the game.
    if (!canTouch || !Engine::Input::GetMouseButtonDown(0) || Tern::Sdk::Helper::SdkHelper::IsCoveringGame())
        return;
    Chunk_AnswerBoard* board = BoardAtScreenPoint(Engine::Input::mousePosition());
    // A press that misses the boards leaves canTouch set, so the player can try again in the same
    // round.
    if (!board)
        return;
    SelectAnswer(board);
    PellSoundPlay::Play(SoundPack::Click);
    if (VibrationController::instance)
        VibrationController::instance->Impact(HapticTypes::Selection);
    // One choice per round: BeginAnswer is the command that sets this again.
    canTouch = false;
}

// Answers the current question without a touch. It shares SelectAnswer with a real choice, so the
// run and the verdict come about in the same way; touch goes off first, so no second choice can
// follow.
void GameController::SelectRightAnswer()
{
    canTouch = false;
    MapChunk* chunk = CurrentChunk();
    if (Chunk_AnswerBoard* right = chunk ? chunk->GetRightAnswer() : nullptr)
        SelectAnswer(right);
}

// Sends the player to the chosen board and records whether the choice was right. The result is not
// shown yet; that waits for the RunSelectOver command.
void GameController::SelectAnswer(Chunk_AnswerBoard* answer)
{
    MapChunk* chunk = CurrentChunk();
    RoleManager* roles = roleManager.Get();
    if (!answer || !chunk || !roles)
        return;
    if (UI_GamePlay* display = ui_GamePlay.Get())
        display->HideVideoPlayer();
    std::vector<Engine::Vector3> filter;
    if (Chunk_StandArea* select = chunk->SelectFilter.Get())
        filter = select->GetWorldPosArray();
    RoleController* player = roles->player.Get();
    roles->RunByPos(player, answer->RandomWorldPos(), filter, true, 0, true, {});
    if (player) {
        const Chunk_AnswerBoard* right = chunk->GetRightAnswer();
        // Compared by id, and a chunk without a right board counts as wrong. The verdict is kept
        // on the player because RunSelectOver and ResultStep read it later.
        player->isRight = right && answer->id == right->id;
    }
    if (GameGuide* guide = gameGuide.Get())
        guide->OnRoundOver(this);
}

void GameController::OnGameBegin()
{
    GameControllerBase::OnGameBegin();
    if (RoleManager* roles = roleManager.Get())
        roles->Begin(this);
    if (CameraController* cc = cameraController.Get())
        cc->ChangeTo(1, true, 0.5f);
    PellAdHelper::ShowInterstitial({}, "HomePlayBtn");
}

// Revives the player on the current question and sends it to a random spot on the right board;
// when that run ends, its callback opens the chunk's door.
void GameController::OnGameReborn()
{
    MapChunk* chunk = CurrentChunk();
    RoleManager* roles = roleManager.Get();
    Chunk_AnswerBoard* right = chunk ? chunk->GetRightAnswer() : nullptr;
    // Tested before anything changes, so a failed revival leaves the crowd and the chunk as they
    // were.
    if (!chunk || !roles || !right) {
        TernDebug::Error("GameReborn: no current question chunk to revive on");
        return;
    }
    std::vector<Engine::Vector3> filter;
    if (Chunk_StandArea* select = chunk->SelectFilter.Get())
        filter = select->GetWorldPosArray();
    const Engine::Vector3 target = right->RandomWorldPos();
    // Comes before the run so that the player sets off from the chunk. The player is read from the
    // role manager afterwards, which picks up whatever Reborn left there.
    roles->Reborn(chunk->transform()->position());
    // Captures a reference object instead of a raw pointer, since the chunk may be gone when the
    // run ends; the callback then does nothing.
    roles->RunByPos(roles->player.Get(), target, filter, true, 0, false, [door = Engine::Ref<MapChunk>(chunk)] {
        if (MapChunk* c = door.Get())
            c->OpenTheDoor();
    });
}

void GameController::OnGameFail()
{
    // Without the screen there would be no button to leave by, so the level is left after a short
    // delay.
    if (!GameScreens::Open("UIGameFail"))
        LeaveLevel(this);
}

void GameController::OnGameWin()
{
    if (!GameScreens::Open("UIGameWin"))
        LeaveLevel(this);
    // The play display is hidden whether or not the win screen opened.
    if (UI_GamePlay* display = ui_GamePlay.Get())
        display->gameObject()->SetActive(false);
}

void GameController::GameWin()
{
    // The player's own reaction is optional; the win goes ahead without a player.
    if (RoleManager* roles = roleManager.Get())
        if (RoleController* player = roles->player.Get())
            player->Win();
    Win();
}

void GameController::OnShowWuwang()
{
    switch (Engine::Application::internetReachability()) {
    case Engine::NetworkReachability::NotReachable:
        TernDebug::Info("当前网络不可用");
        // Only a missing network raises the notice. The other cases are just logged and do not
        // hide a notice already up; NoIntnect::TryAgain does that.
        if (NoIntnect* notice = noIntnect.Get())
            notice->gameObject()->SetActive(true);
        break;
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        TernDebug::Info("当前网络为移动网络");
        break;
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        TernDebug::Info("当前网络为Wifi");
        break;
    }
}

// Drives a round by commands. OnResLoadOver sets up the roles, MapMoveStep loads the question's
// clip, BeginAnswer opens the boards, RunSelectOver settles the choice, and GoNextStep moves the
// map on until RunBridgeOver finds the end chunk. Each handler tests its parts for null, so a
// scene lacking one still takes the rest of the round.
void GameController::OnGameEvent(NotifyEvent* data)
{
    const std::string& cmd = data->Cmd;
    RoleManager* roles = roleManager.Get();
    if (cmd == GameCmd::OnResLoadOver) {
        if (roles)
            roles->Init(this);
        if (UIGameSkin* skin = uIGameSkin.Get())
            skin->Init(this);
    } else if (cmd == GameCmd::MapMoveStep) {
        // The sender must be the chunk stepped onto; chunks that are not of type Mid get no
        // question display.
        MapChunk* chunk = data->Sender.As<MapChunk>();
        if (!chunk || chunk->type != ChunkType::Mid)
            return;
        UI_GamePlay* display = ui_GamePlay.Get();
        if (!display)
            return;
        // Stays null without a loader; SetData is still called, so the question's text arrives
        // even if its clip does not.
        std::shared_ptr<Engine::Asset> clip;
        if (GameResLoader* loader = resLoader.Get())
            clip = loader->GetVideo(chunk->QuestionId);
        if (UI_VideoPlayer* player = display->uI_VideoPlayer.Get())
            player->SetData(clip, chunk->Question);
        if (UI_RoundTips* tips = uI_RoundTips.Get())
            tips->SetRoundData(mapManager ? mapManager->CurrentId : 0, roles ? roles->GetLeftRole() : 0);
        // Shown last, once the clip, the text and the round's numbers have been handed over.
        display->ShowVideoPlayer();
    } else if (cmd == GameCmd::BeginAnswer) {
        MapChunk* chunk = CurrentChunk();
        // A second start of the same question (a replayed clip) and a start away from a
        // question chunk are both ignored.
        if (isRoundStart || !chunk || chunk->type != ChunkType::Mid || status != LevelState::Playing)
            return;
        // Blocks a repeated start until RunSelectOver clears it.
        isRoundStart = true;
        canTouch = true;
        if (roles)
            roles->ReadyToRun();
        chunk->ShowAnswer();
        // Follows ShowAnswer because the framing measures the boards and the cards as they stand.
        FrameAnswers(*chunk);
        if (RobotAnswer* robots = robotAnswer.Get())
            robots->BegainAnswer();
        if (GameGuide* guide = gameGuide.Get())
            guide->OnRoundBegin(this);
    } else if (cmd == GameCmd::RunSelectOver) {
        isRoundStart = false;
        RoleController* player = roles ? roles->player.Get() : nullptr;
        // A missing player counts as dead. The value is copied into both delayed steps, so they
        // agree even if the player is removed in between.
        const bool isPlayerDeath = !(player && player->isRight);
        DelayToDo(this, 0.5f, [this, isPlayerDeath] { ResultStep(isPlayerDeath); });
        // Half a second after ResultStep, which removes the wrong roles; counting the roles left
        // any earlier would still include them.
        DelayToDo(this, 1.0f, [this, isPlayerDeath] {
            UI_RoundTips* tips = uI_RoundTips.Get();
            RoleManager* crowd = roleManager.Get();
            if (tips && crowd)
                tips->Show(crowd->GetLeftRole(), isPlayerDeath);
        });
    } else if (cmd == GameCmd::PlayerDeath) {
        // Leaving Playing makes BeginAnswer ignore further starts. The label passed on carries the
        // round, so CurrentId 3 gives "Round_3".
        status = LevelState::Dying;
        Fail("Round_" + std::to_string(mapManager ? mapManager->CurrentId : 0));
    } else if (cmd == GameCmd::GoNextStep) {
        if (MapManager* map = mapManager.Get())
            if (!map->isEnd()) {
                // Back to the rounds' view for the way over the bridge; the step onto the end
                // chunk sets its own.
                if (CameraController* cc = cameraController.Get(); cc && !map->IsLastQuestion())
                    cc->ChangeTo(1, true, 0.8f);
                map->MoveStep();
            }
    } else if (cmd == GameCmd::RunBridgeOver) {
        MapManager* map = mapManager.Get();
        // Crossing a bridge between questions needs nothing here; the end chunk alone is told to
        // take over.
        if (map && map->isEnd())
            if (MapChunk* end = map->GetCurrentChunk())
                end->Exit(this);
    } else if (cmd == GameCmd::ChangeRole) {
        if (roles)
            roles->ChangePlayer(GameDefine::PlayerSkinId);
    } else if (cmd == GameCmd::RecycleRole) {
        if (GameEnding* ending = gameEnding.Get())
            ending->Clear();
        if (roles)
            roles->Clear();
    }
}

// The answer camera: the rounds' view turned and zoomed as it is, moved so that every board
// of the chunk and the player are drawn in the room the display leaves for them, with the
// option cards above the boards' backs, on whatever screen shape.
void GameController::FrameAnswers(MapChunk& chunk)
{
    CameraController* cc = cameraController.Get();
    Engine::Camera* camera = cc ? cc->camera.Get() : nullptr;
    RoleManager* roles = roleManager.Get();
    // Set-up 1 is read below, so the list must hold at least two.
    if (!camera || cc->cameraDatas.size() < 2)
        return;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    if (width <= 0 || height <= 0)
        return;
    // The whole screen is the fallback when there is no clip display to say how much room it
    // leaves.
    Engine::Rect area { 0, 0, width, height };
    const UI_GamePlay* display = ui_GamePlay.Get();
    if (const UI_VideoPlayer* clip = display ? display->uI_VideoPlayer.Get() : nullptr)
        area = clip->AnswerArea();
    std::vector<Engine::Vector3> points;
    float cardHeight = 0;
    for (const auto& b : chunk.AnswerBoards) {
        const Chunk_AnswerBoard* board = b.Get();
        if (!board)
            continue;
        // Each surface adds the four corners of its top face: local x and z of plus or minus 0.5
        // at height 0.5, turned into world positions.
        for (const auto& surface : board->Options)
            if (const Engine::Renderer* r = surface.Get())
                for (float x : { -0.5f, 0.5f })
                    for (float z : { -0.5f, 0.5f })
                        points.push_back(r->transform()->TransformPoint({ x, 0.5f, z }));
        if (const auto* card = board->GetComponent<Chunk_AnswerCard>())
            if (const Engine::RectTransform* rt = card->card.Get()) {
                const Engine::Canvas* canvas = rt->gameObject()->GetComponentInParent<Engine::Canvas>();
                // Canvas units times the scale factor give screen pixels: a card 200 units high at
                // scale 1.5 takes 300. The tallest card decides.
                cardHeight = std::max(cardHeight, rt->sizeDelta().y * (canvas ? canvas->scaleFactor() : 1.0f));
            }
    }
    // The player whole, its name over its head too.
    if (const RoleController* player = roles ? roles->player.Get() : nullptr) {
        const Engine::Vector3 feet = player->transform()->position();
        for (float side : { -PlayerHalfWidth, PlayerHalfWidth }) {
            points.push_back(feet + Engine::Vector3(side, 0, 0));
            points.push_back(feet + Engine::Vector3(side, PlayerHeight, 0));
        }
    }
    if (points.empty())
        return;
    // The cards reach above the boards' backs; a little air all round.
    const float margin = std::min(width, height) * 0.02f;
    // On a 1080 by 1920 area with 200-pixel cards the margin is 21.6, leaving a width of 1036.8
    // and a height of 1920 - 43.2 - 120 = 1756.8. The share for the cards comes off the height
    // alone, so y stays at the margin.
    area.x += margin;
    area.width -= margin * 2;
    area.y += margin;
    area.height -= margin * 2 + cardHeight * 0.6f;
    // With no usable room left the camera stays where it is.
    if (area.width <= 1 || area.height <= 1)
        return;
    // Fractions of the screen, as the fit expects: the sizes above give x 0.02, width 0.96, y
    // 0.01125 and height 0.915.
    const Engine::Rect viewport { area.x / width, area.y / height, area.width / width, area.height / height };
    const CameraData& rounds = cc->cameraDatas[1];
    const Engine::Quaternion turn = Engine::QuaternionFromEuler(rounds.rotation);
    const float aspect = width / height;
    // The world bend moves what lies far off; fitting the points where they are drawn from
    // the camera found a step before settles in a few steps.
    Engine::Vector3 at = CameraFraming::Fit(points, turn, rounds.fieldOfView, aspect, viewport);
    // The bend depends on the camera position, and the position on the bent points, so the two are
    // refined in turn, at most three times. Each pass bends the original points; bending the
    // previous pass's result would add the bend up.
    for (int i = 0; i < 3; ++i) {
        const Engine::WorldBend bend = Engine::MakeWorldBend(Engine::RenderSettings::Current().worldBend, at, turn);
        if (!Engine::IsBent(bend))
            break;
        std::vector<Engine::Vector3> drawn;
        drawn.reserve(points.size());
        for (const Engine::Vector3& p : points)
            drawn.push_back(Engine::BendPoint(bend, p));
        at = CameraFraming::Fit(drawn, turn, rounds.fieldOfView, aspect, viewport);
    }
    const Engine::Transform* target = cc->target.Get();
    // The set-up holds an offset from the target, not a world position: a camera at (0, 8, -6)
    // with its target at (0, 0, 4) is stored as (0, 8, -10).
    CameraData framed { at - (target ? target->position() : Engine::Vector3(0.0f)), rounds.rotation,
        rounds.fieldOfView };
    cc->currentId = -1; // a set-up of its own: any numbered one is a change from it
    cc->ChangeTo(framed, true, AnswerCameraTime);
}

// Shows the outcome half a second after the run: the wrong roles go first, then the chunk, the
// sound, the vibration and the camera react to the player's stored verdict.
void GameController::ResultStep(bool isPlayerDeath)
{
    RoleManager* roles = roleManager.Get();
    MapChunk* chunk = CurrentChunk();
    if (roles)
        roles->RemoveTheError();
    const RoleController* player = roles ? roles->player.Get() : nullptr;
    // A missing player counts as a wrong answer, as it does in RunSelectOver.
    const bool right = player && player->isRight;
    if (chunk)
        chunk->ExecResult(right);
    PellSoundPlay::Play(right ? SoundPack::Answer_Right : SoundPack::Answer_Error);
    if (VibrationController::instance)
        VibrationController::instance->Impact(HapticTypes::LightImpact);
    // The camera reacts: a jolt for a wrong answer, a gentle lean in for a right one.
    if (!right)
        NotifacitionManager::Post(NotifyType::Msg_Camera, NotifySender(), "Shake", 0, WrongAnswerShake);
    else if (CameraController* camera = cameraController.Get())
        camera->PushIn(RightAnswerPushIn, RightAnswerPushInTime);
}

void GameGuide::Start()
{
    // Read once and kept, so both round handlers go by the same answer even if the level number
    // changes meanwhile.
    isGuide = GameHelper::isGuide();
}

void GameGuide::OnRoundBegin(GameController* controller)
{
    if (!isGuide || !controller)
        return;
    MapManager* map = controller->mapManager.Get();
    MapChunk* chunk = map ? map->GetCurrentChunk() : nullptr;
    if (!chunk)
        return;
    // Puts a hint at each board without showing which is right. CreateEffect may return null when
    // the pool has none free; that board then goes without.
    for (const auto& board : chunk->AnswerBoards)
        if (Chunk_AnswerBoard* b = board.Get())
            if (PoolNode* hint = GameHelper::CreateEffect(GameResTools::GetGuideEffect(), b->transform()->position()))
                effects.emplace_back(hint);
}

// SelectAnswer calls this, so the hints disappear as soon as a board is chosen, not when the run
// ends.
void GameGuide::OnRoundOver(GameController* controller)
{
    if (!isGuide)
        return;
    for (const auto& effect : effects)
        if (PoolNode* hint = effect.Get())
            hint->Recycle(true);
    // Emptied after recycling so that the next round does not hand the same nodes back again.
    effects.clear();
}

void NoIntnect::Start()
{
    if (Engine::Button* button = tryAgain.Get())
        button->onClick.AddListener(this, [this] { TryAgain(); });
}

// Checks the network again: false leaves the notice up for another try, while either kind of
// connection hides it and returns true. The button ignores the result.
bool NoIntnect::TryAgain()
{
    switch (Engine::Application::internetReachability()) {
    case Engine::NetworkReachability::NotReachable:
        TernDebug::Info("当前网络不可用");
        return false;
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        TernDebug::Info("当前网络为移动网络");
        break;
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        TernDebug::Info("当前网络为Wifi");
        break;
    }
    gameObject()->SetActive(false);
    return true;
}
