/*
 * Turns requests for an animation kind into plays on the blending layer, through a clip table
 * indexed by kind. Two flags gate requests: lockPlay stores the kind in watingAni for later, while
 * lockAnimaion drops it. PlayWait holds lockPlay until its clip ends, then runs the stored kinds
 * one after another through PlayQueue.
 */
#include "game/roles/AnimacerController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using namespace Engine;

namespace {
// A state has played to its end once its time reaches the clip length (looping clips
// count one pass), or when it has been stopped or replaced.
bool PlayedToEnd(const std::shared_ptr<AnimationState>& s)
{
    return !s || !s->isPlaying() || s->time() >= s->length();
}
} // namespace

void AnimacerController::Awake()
{
    ParsePkg();
    if (!player)
        player = GetComponent<AnimationPlayer>();
}

// Rebuilds the table from empty, so clips set earlier through SetClip are lost. Kinds 0 and 16
// alone give 17 slots with 1 to 15 null; for a repeated kind the later node wins.
void AnimacerController::ParsePkg()
{
    animationClips.clear();
    if (!pkg)
        return;
    int highest = -1;
    for (auto& node : pkg->pkgNodes)
        highest = std::max(highest, static_cast<int>(node.aniType));
    animationClips.assign(static_cast<size_t>(highest + 1), nullptr);
    for (auto& node : pkg->pkgNodes)
        if (static_cast<int>(node.aniType) >= 0)
            animationClips[static_cast<size_t>(node.aniType)] = node.clip;
}

void AnimacerController::SetClip(PlayerAniType type, std::shared_ptr<AnimationClip> clip)
{
    auto i = static_cast<size_t>(type);
    if (i >= animationClips.size())
        animationClips.resize(i + 1);
    animationClips[i] = std::move(clip);
}

std::shared_ptr<AnimationClip> AnimacerController::ClipOf(PlayerAniType type) const
{
    auto i = static_cast<size_t>(type);
    if (i < animationClips.size() && animationClips[i])
        return animationClips[i];
    // A kind without a clip plays nothing; say which, once per call, so a missing clip
    // in a model's package is easy to find.
    Log::Warning("AnimacerController on '" + gameObject()->name() + "': no clip for animation kind "
        + std::to_string(static_cast<int>(type)));
    return nullptr;
}

float AnimacerController::Play(
    PlayerAniType type, std::function<void()> _callback, float _FixTime, FadeMode fadeMode, int _layer)
{
    // Just the kind is kept; the callback, fade time, mode and layer of a held request are
    // dropped.
    if (lockPlay) {
        watingAni.push_back(type);
        return 0;
    }
    if (lockAnimaion || !player)
        return 0;
    auto clip = ClipOf(type);
    auto state = player->Play(clip, _FixTime, fadeMode, _layer < 0 ? 0 : _layer);
    float length = 0;
    if (state) {
        if (_callback)
            state->AddEvent(1.0f, std::move(_callback));
        length = clip->length;
        current = state;
    }
    return length + _FixTime;
}

std::shared_ptr<AnimationState> AnimacerController::PlayWithOutFix(PlayerAniType type)
{
    if (lockPlay) {
        watingAni.push_back(type);
        return nullptr;
    }
    if (lockAnimaion || !player)
        return nullptr;
    auto state = player->PlayImmediate(ClipOf(type), 0);
    if (state)
        current = state;
    return state;
}

void AnimacerController::PlayQueue(std::vector<PlayerAniType> types)
{
    if (lockAnimaion || types.empty())
        return;
    StartRoutine(_PlayQueue(std::move(types)));
}

// A null state counts as ended, so a kind that cannot play is passed over. If lockPlay is set
// midway, the remaining kinds move into watingAni the same way.
Routine AnimacerController::_PlayQueue(std::vector<PlayerAniType> types)
{
    for (PlayerAniType type : types) {
        auto state = PlayWithOutFix(type);
        auto ended = [state] { return PlayedToEnd(state); };
        co_await WaitUntil { ended };
    }
}

void AnimacerController::PlayWait(PlayerAniType type)
{
    StartRoutine(_PlayPlayWait(type));
}

Routine AnimacerController::_PlayPlayWait(PlayerAniType type)
{
    Play(type, nullptr, 0.25f, FadeMode::FromStart, -1);
    // Set after Play, which would otherwise store this very request instead of playing it.
    lockPlay = true;
    auto waitingFor = current;
    auto ended = [waitingFor] { return PlayedToEnd(waitingFor); };
    co_await WaitUntil { ended };
    auto queued = std::move(watingAni);
    watingAni.clear();
    // Unlocked before the queue starts, or the stored kinds would be put straight back into
    // watingAni.
    lockPlay = false;
    PlayQueue(std::move(queued));
}

void AnimacerController::AddCallback(float _time, std::function<void()> _callback)
{
    if (!current) {
        Log::Info("没有State");
        return;
    }
    current->AddEvent(_time, std::move(_callback));
}

// Leaves current set, so a later AddCallback still attaches to the stopped state.
void AnimacerController::Stop()
{
    if (current && player)
        player->Stop(current);
}
