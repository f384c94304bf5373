// Decoding figures of a folder of clips: header probe time, decoder throughput on its
// thread, and what a playing VideoPlayer costs the main thread per frame.
#pragma once

#include <string>

namespace ClipMaker {

// Prints one line per clip and a summary; false when a clip does not load or decode.
bool Measure(const std::string& folder);

} // namespace ClipMaker
