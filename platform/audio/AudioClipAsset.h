// A clip as a resource, so generated or packaged sounds can be registered and loaded by
// path like any other asset.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Resources.h"

#include <memory>

namespace Engine {

class AudioClipAsset : public Asset {
public:
    std::shared_ptr<const AudioClip> clip;
};

} // namespace Engine
