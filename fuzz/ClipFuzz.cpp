// Clip files, through the clip player's own path: the bytes are probed as a clip (its
// header, its tracks' length) and a clip that probes is prepared in a player and shown to
// its first picture. Any bytes give a clip or a warning, never a crash or a hang, and a
// clip's length is never beyond what a clip may play.
#include "fuzz/FuzzSupport.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Runtime();
    auto clip = Engine::VideoClip::FromBytes(std::vector<uint8_t>(data, data + size), "Fuzz");
    if (!clip)
        return 0;
    FUZZ_CHECK(clip->length() >= 0 && clip->length() <= Engine::VideoClip::kMaxLength);
    FUZZ_CHECK(clip->width() > 0 && clip->width() <= Engine::VideoClip::kMaxPictureSide);
    FUZZ_CHECK(clip->height() > 0 && clip->height() <= Engine::VideoClip::kMaxPictureSide);
    // A picture that does not come within its time is a hang for the fuzzer to keep.
    const std::string problem = Engine::FirstPictureProblem(clip, 5.0, 32, 32);
    FUZZ_CHECK(problem.find("did not come within") == std::string::npos);
    return 0;
}
