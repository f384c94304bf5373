// Tween shortcuts for the UI: fades of a graphic's alpha and of a canvas group, colour,
// fill amount, anchored position and size. Each targets its component (for Kill) and
// stops silently once the component is destroyed.
#pragma once

#include "platform/tween/Tweens.h"

namespace Engine {
class Graphic;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine

namespace Engine::Tweens {

ValueTweenHandle<float> TweenFade(Graphic* graphic, float endAlpha, float duration);
ValueTweenHandle<float> TweenFade(CanvasGroup* group, float endAlpha, float duration);
ValueTweenHandle<Color> TweenColor(Graphic* graphic, const Color& end, float duration);
ValueTweenHandle<float> TweenFillAmount(Image* image, float end, float duration);
ValueTweenHandle<Vector2> TweenAnchorPos(RectTransform* rect, const Vector2& end, float duration);
ValueTweenHandle<Vector2> TweenSizeDelta(RectTransform* rect, const Vector2& end, float duration);

} // namespace Engine::Tweens
