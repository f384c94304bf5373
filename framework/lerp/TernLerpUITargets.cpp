// Alpha, colour and fill of UI and sprite graphics.
#include "framework/lerp/TernLerpUITargets.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

#include <algorithm>

namespace Tern::Lerp {

namespace {
// Limits the progress before blending, so the result stays between the two colours: a channel
// going from 0.2 to 0.6 gives 0.4 at 0.5, and 0.6 at 1.5.
Engine::Color Between(const Engine::Color& start, const Engine::Color& end, float per)
{
    return start + (end - start) * std::clamp(per, 0.0f, 1.0f);
}
} // namespace

void TernLerpCanvasGroup::Awake()
{
    // The lookup only fills an empty link, so a group assigned beforehand, even on another object,
    // is kept.
    if (!graphic)
        graphic = GetComponent<Engine::CanvasGroup>();
    TernLerpBase::Awake();
}

void TernLerpCanvasGroup::_Lerp(float _per)
{
    if (Engine::CanvasGroup* group = graphic.Get())
        group->alpha = _per;
}

void TernLerpGraphicsColor::Awake()
{
    if (!graphic)
        graphic = GetComponent<Engine::Graphic>();
    TernLerpBase::Awake();
}

void TernLerpGraphicsColor::_Lerp(float _per)
{
    // The whole colour is replaced on each call, so a value set elsewhere lasts only until the
    // next one.
    if (Engine::Graphic* target = graphic.Get())
        target->color = Between(start, end, _per);
}

void TernLerpSpriteColor::Awake()
{
    if (!graphic)
        graphic = GetComponent<Engine::SpriteRenderer>();
    TernLerpBase::Awake();
}

void TernLerpSpriteColor::_Lerp(float _per)
{
    if (Engine::SpriteRenderer* target = graphic.Get())
        target->color = Between(start, end, _per);
}

void TernLerpImageFill::Awake()
{
    if (!img) {
        img = GetComponent<Engine::Image>();
        // Only an image found by this lookup is switched to filled mode; one assigned beforehand
        // keeps the type it already has.
        if (Engine::Image* image = img.Get())
            image->type = Engine::Image::Type::Filled;
    }
    TernLerpBase::Awake();
}

void TernLerpImageFill::_Lerp(float _per)
{
    if (Engine::Image* image = img.Get())
        image->SetFillAmount(_per);
}

} // namespace Tern::Lerp
