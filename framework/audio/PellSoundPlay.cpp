// The bus side of the sound player: the posting statics and the command handler.
#include "framework/audio/PellSoundPlay.h"

#include "framework/audio/detail/PlayOnManager.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"

namespace TernFramework::Core {

// Turns static sound requests into bus messages and plays them on the receiving side. The posting
// calls send a command text and the sound number; Awake subscribes OnSoundMsg, which takes the
// clip from its own table. The two sides share only those strings, so a command renamed on one
// side would be ignored by the other.
void PellSoundPlay::Play(SoundPack _id, float _delay)
{
    NotifacitionManager::Post(
        NotifyType::Msg_SoundController, NotifySender(), "Play", static_cast<int32_t>(_id), _delay);
}

void PellSoundPlay::PostLoop(SoundPack _id, bool isLoop)
{
    NotifacitionManager::Post(
        NotifyType::Msg_SoundController, NotifySender(), isLoop ? "PlayLoop" : "Play", static_cast<int32_t>(_id));
}

void PellSoundPlay::PlayWithPitch(SoundPack _id, float _pitch)
{
    NotifacitionManager::Post(
        NotifyType::Msg_SoundController, NotifySender(), "PlayPitch", static_cast<int32_t>(_id), _pitch);
}

void PellSoundPlay::Awake()
{
    // OnDestroy removes the observer with a delegate rebuilt from the same object and method, so
    // both places must name the same pair.
    NotifacitionManager::AddObserver(
        NotifyType::Msg_SoundController, EventListenerDelegate(this, &PellSoundPlay::OnSoundMsg));
}

void PellSoundPlay::OnDestroy()
{
    // The bus may already be gone when the app shuts down.
    if (NotifacitionManager::instance)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_SoundController, EventListenerDelegate(this, &PellSoundPlay::OnSoundMsg));
}

void PellSoundPlay::OnSoundMsg(NotifyEvent* evt)
{
    if (!evt)
        return;
    // Copied out of the event because the delayed lambda uses it after this handler has returned.
    const int32_t id = evt->ParamsInt;
    if (evt->Cmd == "Play") {
        if (evt->ParamsFloat != 0)
            DelayToDo(
                this, evt->ParamsFloat, [this, id] { PlayIndex(id); }, true);
        else
            PlayIndex(id);
    } else if (evt->Cmd == "PlayLoop") {
        detail::PlayOnManager(ClipAt(id), true, 1);
    } else if (evt->Cmd == "PlayPitch") {
        detail::PlayOnManager(ClipAt(id), false, evt->ParamsFloat);
    }
}

} // namespace TernFramework::Core
