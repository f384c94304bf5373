// A small sandbox scene that pins down the coordinate and rotation conventions in a
// picture: a ground plane, a red box on +x, a green sphere on +y, a blue capsule on +z,
// a yellow cylinder turned 90 degrees about z, lit from above-left.
#pragma once

namespace Content {

void RegisterTestScene();

} // namespace Content
