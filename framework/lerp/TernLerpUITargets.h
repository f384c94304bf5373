// Targets on UI and sprite graphics: a canvas group's alpha, a graphic's or sprite's colour
// between two colours, and an image's fill amount.
#pragma once

#include "framework/lerp/TernLerpBase.h"
#include "platform/math/Color.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class SpriteRenderer;
} // namespace Engine

namespace Tern::Lerp {

class TernLerpCanvasGroup : public TernLerpBase {
public:
    Engine::Ref<Engine::CanvasGroup> graphic; // linked: the group of the same object

    void Awake() override;
    // alpha = _per, not clamped.
    void _Lerp(float _per) override;
};

class TernLerpGraphicsColor : public TernLerpBase {
public:
    Engine::Color start = Engine::Color::white;
    Engine::Color end = Engine::Color::white;
    Engine::Ref<Engine::Graphic> graphic; // linked: the graphic of the same object

    void Awake() override;
    // start + (end - start) x clamp(_per, 0, 1).
    void _Lerp(float _per) override;
};

class TernLerpSpriteColor : public TernLerpBase {
public:
    Engine::Color start = Engine::Color::white;
    Engine::Color end = Engine::Color::white;
    Engine::Ref<Engine::SpriteRenderer> graphic; // linked: the sprite renderer of the same object

    void Awake() override;
    void _Lerp(float _per) override;
};

class TernLerpImageFill : public TernLerpBase {
public:
    // Linked: the image of the same object, which is then switched to filled mode.
    Engine::Ref<Engine::Image> img;

    void Awake() override;
    // fill amount = _per as given (the image itself keeps its fill within 0..1).
    void _Lerp(float _per) override;
};

} // namespace Tern::Lerp
