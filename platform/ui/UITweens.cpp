/*
 * Builds each tween from a getter and a setter handed to To, then ties it to its component with
 * BindToObject. The lambdas hold a Ref by value, not the raw pointer, and test it on each call.
 * Once the component is gone the getter yields a neutral value and the setter does nothing.
 * Graphics and canvas groups are written through public fields, images and rectangles through
 * their setters.
 */
#include "platform/ui/UITweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Tweens {

ValueTweenHandle<float> TweenFade(Graphic* graphic, float endAlpha, float duration)
{
    Ref<Graphic> g(graphic);
    return BindToObject(To([g] { return g ? g->color.a : 0.0f; },
                            [g](float a) {
                                // Writes alpha alone, so the red, green and blue of the graphic
                                // can change independently meanwhile.
                                if (g)
                                    g->color.a = a;
                            },
                            endAlpha, duration),
        graphic);
}

// Fades a whole subtree: UISystem multiplies the group's alpha into the graphics below it, and
// their own colours stay unchanged. That traversal clamps the value to 0..1; nothing is clamped
// here.
ValueTweenHandle<float> TweenFade(CanvasGroup* group, float endAlpha, float duration)
{
    Ref<CanvasGroup> c(group);
    return BindToObject(To([c] { return c ? c->alpha : 0.0f; },
                            [c](float a) {
                                if (c)
                                    c->alpha = a;
                            },
                            endAlpha, duration),
        group);
}

// Drives all four channels, alpha included, so running it together with TweenFade on the same
// graphic makes both write alpha, and the later write in a frame wins.
ValueTweenHandle<Color> TweenColor(Graphic* graphic, const Color& end, float duration)
{
    Ref<Graphic> g(graphic);
    return BindToObject(To([g] { return g ? g->color : Color {}; },
                            [g](const Color& c) {
                                if (g)
                                    g->color = c;
                            },
                            end, duration),
        graphic);
}

ValueTweenHandle<float> TweenFillAmount(Image* image, float end, float duration)
{
    Ref<Image> i(image);
    return BindToObject(To([i] { return i ? i->fillAmount() : 0.0f; },
                            [i](float v) {
                                if (i)
                                    i->SetFillAmount(v);
                            },
                            end, duration),
        image);
}

ValueTweenHandle<Vector2> TweenAnchorPos(RectTransform* rect, const Vector2& end, float duration)
{
    Ref<RectTransform> r(rect);
    return BindToObject(To([r] { return r ? r->anchoredPosition() : Vector2(0); },
                            [r](const Vector2& v) {
                                if (r)
                                    r->SetAnchoredPosition(v);
                            },
                            end, duration),
        rect);
}

ValueTweenHandle<Vector2> TweenSizeDelta(RectTransform* rect, const Vector2& end, float duration)
{
    Ref<RectTransform> r(rect);
    return BindToObject(To([r] { return r ? r->sizeDelta() : Vector2(0); },
                            [r](const Vector2& v) {
                                if (r)
                                    r->SetSizeDelta(v);
                            },
                            end, duration),
        rect);
}

} // namespace Engine::Tweens
