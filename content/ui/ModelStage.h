// The model stage a screen uses to show a 3D character: a stage far below the world whose
// camera films only the stage layer into a texture (UIObjectRender::StageTexture).
#pragma once

#include "platform/math/Color.h"

namespace TernFramework::Core {
class UIObjectRender;
}

namespace Content {

// Builds the stage, framed for a character `subjectHeight` units tall standing at the
// stage's origin, filmed over `backdrop` (a clear one lets the screen show through). The
// stage survives scene loads; when one exists already it is returned and nothing is built.
TernFramework::Core::UIObjectRender* BuildModelStage(float subjectHeight, Engine::Color backdrop);

} // namespace Content
