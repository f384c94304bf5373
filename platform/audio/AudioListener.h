// AudioListener: the ears of the scene, usually on the camera. While enabled it hands its
// transform's pose (position, forward, up) to the audio device every frame. With several
// enabled, the one enabled last is heard from.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {

class AudioService;

class AudioListener : public Behaviour {
public:
    AudioListener();
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // For AudioService, when it goes first.
    void DetachService() { service_ = nullptr; }

private:
    void Apply();

    AudioService* service_ = nullptr;
};

} // namespace Engine
