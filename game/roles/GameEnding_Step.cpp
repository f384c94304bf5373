/*
 * Shows one stair block in either of two looks and dresses it for the award or the exit. Init
 * writes the same rank text to both labels, and SetStatus picks the visible one through alpha
 * alone, so the objects stay active throughout. The player variant overrides both methods and
 * works with the big label only.
 */
#include "game/roles/GameEnding_Step.h"

#include "game/roles/RoleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldLabel.h"

#include <fmt/format.h>

std::string GameEnding_Step::RankText(int32_t rank)
{
    return fmt::format("<size=10>{0}<size=6>th", rank);
}

void GameEnding_Step::SetAlpha(Engine::WorldLabel* label, float alpha)
{
    if (label)
        label->color.a = alpha;
}

void GameEnding_Step::Init(int32_t _rank, std::shared_ptr<Engine::Sprite> _sprite, RoleController* _role)
{
    const std::string text = RankText(_rank);
    if (rankBig)
        rankBig->SetText(text);
    if (rankSmall)
        rankSmall->SetText(text);
    if (sprite)
        sprite->sprite = std::move(_sprite);
    // Stored even when null, which clears a rival left from an earlier use.
    role = _role;
    if (_role) {
        _role->transform()->SetPosition(transform()->position());
        _role->transform()->SetLocalEulerAngles({ 0, 180, 0 });
        _role->Idle();
    }
}

void GameEnding_Step::SetStatus(bool isPlayer)
{
    SetAlpha(rankBig.Get(), isPlayer ? 1.0f : 0.0f);
    SetAlpha(rankSmall.Get(), isPlayer ? 0.0f : 1.0f);
    if (sprite)
        sprite->color.a = isPlayer ? 0.0f : 1.0f;
    // SetCoinEffect later sends 1 to the same receiver; the option allows for a label object that
    // has none.
    if (rankBig)
        rankBig->gameObject()->SendMessage("SetPercent", 0.0f, Engine::SendMessageOptions::DontRequireReceiver);
}

// Moves the given objects here instead of copying them, so they leave any step they were attached
// to before. A missing object or anchor is skipped.
void GameEnding_Step::SetCoinEffect(Engine::GameObject* coin, Engine::GameObject* effect)
{
    if (rankBig)
        rankBig->gameObject()->SendMessage("SetPercent", 1.0f, Engine::SendMessageOptions::DontRequireReceiver);
    auto attach = [](Engine::GameObject* object, Engine::Transform* at) {
        if (!object || !at)
            return;
        object->transform()->SetParent(at, false);
        object->transform()->SetLocalPosition(Engine::Vector3(0.0f));
        object->transform()->SetLocalScale(Engine::Vector3(1.0f));
        // Activated last, once the object is in its final place.
        object->SetActive(true);
    };
    attach(coin, coinPos.Get());
    attach(effect, effectPos.Get());
    if (coin)
        if (auto* label = coin->GetComponentInChildren<Engine::WorldLabel>(true))
            label->sortingOrder = 2;
}

void GameEnding_Step::SetMat(std::shared_ptr<Engine::Material> materail)
{
    if (stepRender && materail)
        stepRender->SetSharedMaterial(std::move(materail));
}

// Slides the step 80 units along z in 8 s, while picture and small label fade out within the first
// 3 s. The big label is left alone, as SetStatus(false) has already made it transparent.
void GameEnding_Step::Back()
{
    Engine::Tweens::TweenBlendableMoveBy(transform(), { 0, 0, 80 }, 8.0f);
    Engine::Ref<GameEnding_Step> self(this);
    // The callback tests its Ref each time, since the step may be gone before the fade ends.
    auto fade = Engine::Tweens::Float(1.0f, 0.0f, 3.0f, [self](float a) {
        if (!self)
            return;
        SetAlpha(self->rankSmall.Get(), a);
        if (self->sprite)
            self->sprite->color.a = a;
    });
    Engine::Tweens::BindToObject(fade, this);
}

void GameEnding_Step_Player::Init(int32_t _rank, std::shared_ptr<Engine::Sprite>, RoleController*)
{
    if (rankBig)
        rankBig->SetText(RankText(_rank));
}

void GameEnding_Step_Player::SetStatus(bool isPlayer)
{
    SetAlpha(rankBig.Get(), isPlayer ? 1.0f : 0.0f);
}
