// PellSoundPlay: the sound player that answers the bus. Game code calls the static Play
// operations, which post on Msg_SoundController; every sound player present answers with
// the clip of that number from its own table. Commands: "Play" (ParamsInt = sound,
// ParamsFloat = delay in scaled seconds, 0 plays now), "PlayLoop", "PlayPitch"
// (ParamsFloat = pitch); others are ignored.
#pragma once

#include "framework/audio/SoundController.h"
#include "framework/audio/SoundPack.h"

#include <concepts>

namespace TernFramework::Core {

class NotifyEvent;

class PellSoundPlay : public SoundController {
public:
    static void Play(SoundPack _id, float _delay = 0);
    // Exactly a bool (see SoundController): Play(id, 0) is a delay of 0.
    template <std::same_as<bool> Bool> static void Play(SoundPack _id, Bool isLoop) { PostLoop(_id, isLoop); }
    static void PlayWithPitch(SoundPack _id, float _pitch = 1);

    void Awake() override;
    void OnDestroy() override;

    void OnSoundMsg(NotifyEvent* evt);

private:
    static void PostLoop(SoundPack _id, bool isLoop);
};

} // namespace TernFramework::Core
