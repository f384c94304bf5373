// The question clips' scenes and sound: one bright low-poly scene per clip name of the
// question table, animated from the frame time, a short tune per clip, and the subjects
// each clip shows.
#pragma once

#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace ClipMaker {

// Every clip name the scenes cover, in the question table's category order.
[[nodiscard]] const std::vector<std::string>& ClipNames();

// What the clip shows (its subject tags); empty for an unknown name. Each question names one
// subject, which must be among its clip's.
[[nodiscard]] const std::vector<std::string>& ClipSubjects(const std::string& clip);

// Registers the scene of `clip` with the runtime under the clip's own name; false for an
// unknown name.
bool RegisterClipScene(Engine::Runtime& runtime, const std::string& clip);

// Mono samples at `sampleRate` for `seconds`: the clip's tune, with a soft fade at both ends.
[[nodiscard]] std::vector<float> ClipTune(const std::string& clip, float seconds, int sampleRate);

} // namespace ClipMaker
