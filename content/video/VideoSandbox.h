// "VideoSandbox": the clip player on a quad. Every question clip of the package plays in
// turn, each prepared before it starts, with a bar under the picture that fills with the
// clip's time, so one window shows pictures, sound, length and the end event at work.
#pragma once

namespace Content {

// Registers the clip files under "Level/Video" (when nobody has) and the scene.
void RegisterVideoSandbox();

} // namespace Content
