// The character's animation player over the blending layer: a clip per animation kind
// from the model's package, cross-faded plays on the default or a numbered layer,
// queued plays, a play that holds other requests back until it ends, and callbacks at
// points of the playing clip.
#pragma once

#include "game/roles/AnimationPkg.h"
#include "game/roles/PlayerAniType.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/Component.h"

#include <functional>
#include <memory>
#include <vector>

class AnimacerController : public Engine::Behaviour {
public:
    std::shared_ptr<AnimationPkg> pkg;
    Engine::Ref<Engine::AnimationPlayer> player;
    std::vector<std::shared_ptr<Engine::AnimationClip>> animationClips;
    std::shared_ptr<Engine::AnimationState> current;
    bool lockAnimaion = false;
    bool lockPlay = false;
    std::vector<PlayerAniType> watingAni;

    void Awake() override;

    void ParsePkg();
    void SetClip(PlayerAniType type, std::shared_ptr<Engine::AnimationClip> clip);
    // Returns the clip length + _FixTime, or 0 when nothing was played.
    float Play(PlayerAniType type, std::function<void()> _callback = nullptr, float _FixTime = 0.25f,
        Engine::FadeMode fadeMode = Engine::FadeMode::FromStart, int _layer = -1);
    std::shared_ptr<Engine::AnimationState> PlayWithOutFix(PlayerAniType type);
    void PlayQueue(std::vector<PlayerAniType> types);
    void PlayWait(PlayerAniType type);
    void AddCallback(float _time, std::function<void()> _callback);
    void Stop();

private:
    [[nodiscard]] std::shared_ptr<Engine::AnimationClip> ClipOf(PlayerAniType type) const;
    Engine::Routine _PlayQueue(std::vector<PlayerAniType> types);
    Engine::Routine _PlayPlayWait(PlayerAniType type);
};
