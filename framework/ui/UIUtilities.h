// Small UI helpers: alpha of graphics and sprites, the label outline, images that take
// their sprite's size, an image with one sprite per state, and the show/hide panel
// animation.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Graphic;
class Label;
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Tern::Lerp {
class TernLerpAnimation;
}

namespace TernFramework::Core {

class UICommpentExtensionMethodes {
public:
    // Replaces only the alpha of the colour. A null target is ignored.
    static void SetAlpha(Engine::Graphic* graphic, float alpha);
    static void SetAlpha(Engine::SpriteRenderer* sprite, float alpha);
    // From the alpha at the call to `alpha` over `time` seconds.
    static Engine::ValueTweenHandle<float> FadeTo(Engine::Graphic* graphic, float alpha, float time);
};

class LabelExtends {
public:
    // Channels clamped to 0..1 and rounded to bytes with halves to even; the softness goes
    // to the label's own font material as "_OutlineSoftness".
    static void Outline(Engine::Label* label, float width, const Engine::Color& colour, float softness);
};

class UIImage_AjustSprite : public Engine::Image {
public:
    // When false, setting a sprite also sizes the image to the sprite's texels.
    bool useConentSize = false;
    void SetSprite(std::shared_ptr<Engine::Sprite> s);
};

class UIStatusImage : public UIImage_AjustSprite {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> status;
    bool isAjustSprite = false;
    // Shows the sprite of state i at alpha 1; an unknown state hides the image instead.
    void SetStatus(int32_t i);
};

class UI_LerpAnimation : public Engine::Behaviour {
public:
    Engine::Ref<Tern::Lerp::TernLerpAnimation> tween; // defaults to the one on this object

    void Awake() override;
    virtual void Show();
    virtual void Hide();

private:
    Tern::Lerp::TernLerpAnimation* Tween();
};

} // namespace TernFramework::Core
