// The WAV loader: any bytes give a clip or none, never a crash or an over-read.
#include "platform/audio/AudioClip.h"

#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (spdlog::set_level(spdlog::level::off), true);
    (void)quiet;
    (void)Engine::AudioClip::DecodeWav(std::span<const uint8_t>(data, size), "fuzz");
    return 0;
}
