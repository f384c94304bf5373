/*
 * Changes how UI elements look: their alpha, outline, sprite and panel animation. The static
 * helpers work on the element passed in and ignore null, while the image classes change
 * themselves. SetStatus goes through SetSprite when the image may need resizing, and Show and Hide
 * both reach their animation through Tween, which warns and gives null when there is none.
 */
#include "framework/ui/UIUtilities.h"

#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/ui/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UITweens.h"

#include <algorithm>

namespace TernFramework::Core {

void UICommpentExtensionMethodes::SetAlpha(Engine::Graphic* graphic, float alpha)
{
    if (graphic)
        graphic->color.a = alpha;
}

void UICommpentExtensionMethodes::SetAlpha(Engine::SpriteRenderer* sprite, float alpha)
{
    if (sprite)
        sprite->color.a = alpha;
}

Engine::ValueTweenHandle<float> UICommpentExtensionMethodes::FadeTo(Engine::Graphic* graphic, float alpha, float time)
{
    // A null graphic gives a null handle, so callers must test the result before chaining on it.
    if (!graphic)
        return nullptr;
    return Engine::Tweens::TweenFade(graphic, alpha, time);
}

void LabelExtends::Outline(Engine::Label* label, float width, const Engine::Color& colour, float softness)
{
    if (!label)
        return;
    // Clamping comes first so that 1.2 gives 255 instead of running past the byte; 0.5 gives
    // 127.5, which rounds to the even 128.
    auto byte = [](float c) { return static_cast<uint8_t>(detail::RoundHalfEven(std::clamp(c, 0.0f, 1.0f) * 255.0)); };
    label->outlineWidth = width;
    label->outlineColor = Engine::Color32 { byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a) };
    if (Engine::Material* m = label->fontMaterial())
        m->SetFloat("_OutlineSoftness", softness);
}

void UIImage_AjustSprite::SetSprite(std::shared_ptr<Engine::Sprite> s)
{
    sprite = std::move(s);
    if (!useConentSize && sprite)
        rectTransform()->SetSizeDelta({ sprite->rect.width, sprite->rect.height });
}

void UIStatusImage::SetStatus(int32_t i)
{
    // With three entries, an index of 3 or -1, or a null entry, only clears the alpha; the old
    // sprite stays set until a valid state replaces it.
    if (i < 0 || static_cast<size_t>(i) >= status.size() || !status[static_cast<size_t>(i)]) {
        color.a = 0.0f;
        return;
    }
    const auto& s = status[static_cast<size_t>(i)];
    if (isAjustSprite)
        SetSprite(s);
    else
        sprite = s;
    color.a = 1.0f;
}

void UI_LerpAnimation::Awake()
{
    // A tween assigned beforehand is kept.
    if (!tween)
        tween = GetComponent<Tern::Lerp::TernLerpAnimation>();
}

Tern::Lerp::TernLerpAnimation* UI_LerpAnimation::Tween()
{
    Tern::Lerp::TernLerpAnimation* t = tween.Get();
    if (!t)
        TernDebug::Warnning("UI_LerpAnimation '" + gameObject()->name() + "': no tween");
    return t;
}

void UI_LerpAnimation::Show()
{
    if (auto* t = Tween())
        t->Play(1);
}

void UI_LerpAnimation::Hide()
{
    if (auto* t = Tween())
        t->PlayBack();
}

} // namespace TernFramework::Core
