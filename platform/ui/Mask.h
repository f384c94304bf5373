// Clipping of a UI subtree to a rectangle. Both kinds clip the children to the axis-aligned
// pixel bounds of their rectangle (the overlay clips by scissor; a sprite-shaped Mask
// clips to its rectangle as well). Clicks outside the clip area do not reach the children.
#pragma once

#include "platform/engine/Component.h"

namespace Engine {

class Mask : public Behaviour {
public:
    // Whether the Graphic on the mask's own object is drawn.
    bool showMaskGraphic = true;
};

class RectMask2D : public Behaviour { };

} // namespace Engine
