/*
 * Publishes the bend fields to the current render settings each LateUpdate and clears them on
 * disable.
 */
#include "game/map/CurvedWorldController.h"

#include "platform/graphics/Camera.h"

void CurvedWorldController::LateUpdate()
{
    Engine::RenderSettings::Current().worldBend = { bendHorizontalSize, bendVerticalSize, bendPivotDistance };
}

void CurvedWorldController::OnDisable()
{
    Engine::RenderSettings::Current().worldBend = {};
}
