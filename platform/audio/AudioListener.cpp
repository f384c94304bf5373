// The listener pose is pushed on enabling and after every frame's movement (LateUpdate).
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/engine/Transform.h"

namespace Engine {

// Registers with the audio service while enabled and copies its transform's pose to the device,
// provided it is the service's active listener. The service pointer is fetched once at
// construction and may be null, so it is checked before use.
AudioListener::AudioListener()
    : service_(AudioService::Current())
{
}

AudioListener::~AudioListener()
{
    if (service_)
        service_->RemoveListener(this);
}

void AudioListener::OnEnable()
{
    if (!service_)
        return;
    // Registration comes first because Apply sends nothing unless this is already the active
    // listener.
    service_->AddListener(this);
    Apply();
}

void AudioListener::OnDisable()
{
    if (service_)
        service_->RemoveListener(this);
}

void AudioListener::LateUpdate()
{
    Apply();
}

void AudioListener::Apply()
{
    if (!service_ || service_->activeListener() != this)
        return;
    const Transform* t = transform();
    service_->device().SetListener(t->position(), t->forward(), t->up());
}

} // namespace Engine
