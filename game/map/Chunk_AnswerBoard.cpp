/*
 * Runs an answer board's text and touch state from hidden, to shown, to closed. Awake folds the
 * text flat and takes the select tag off the surfaces; ShowAnswer unfolds the text and tags them;
 * Close greys them, takes the tag away and dims the text. The isClose flag links the last two, so
 * the calls may come in either order and a closed board still does not become selectable.
 */
#include "game/map/Chunk_AnswerBoard.h"

#include "framework/lerp/TernLerpAnimation.h"
#include "game/map/BurstEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

void Chunk_AnswerBoard::Awake()
{
    if (!closeEffect)
        closeEffect = GetComponentInChildren<BurstEffect>(true);
    if (!errorAni)
        errorAni = GetComponent<Tern::Lerp::TernLerpAnimation>();
    // Folding by height works only if the card or label is assigned before Awake. Chunk_AnswerCard
    // reads a zero height as hidden and puts the canvas away.
    if (Engine::Transform* shown = InfoNode())
        shown->SetLocalScale({ 1, 0, 1 });
    for (auto& r : Options)
        if (r)
            r->gameObject()->SetTag("Untagged");
}

Engine::Transform* Chunk_AnswerBoard::InfoNode() const
{
    if (Engine::RectTransform* card = infoCard.Get())
        return card;
    return info ? info->transform() : nullptr;
}

void Chunk_AnswerBoard::SetAnswerText(const std::string& text)
{
    if (info)
        info->text = text;
}

void Chunk_AnswerBoard::SetTextAlpha(float alpha)
{
    if (info)
        info->color.a = alpha;
    if (Engine::RectTransform* card = infoCard.Get())
        if (auto* group = card->gameObject()->GetComponent<Engine::CanvasGroup>())
            group->alpha = alpha;
}

void Chunk_AnswerBoard::ShowAnswer()
{
    // A closed board stays out of reach even while the others open.
    if (!isClose)
        for (auto& r : Options)
            if (r)
                r->gameObject()->SetTag(SelectTag);
    SetTextAlpha(isClose ? ClosedTextAlpha : 1.0f);
    // Only the height visibly grows, as x and z already stand at 1.
    if (Engine::Transform* shown = InfoNode())
        Engine::Tweens::TweenScale(shown, 1.0f, 0.35f);
}

void Chunk_AnswerBoard::Close()
{
    for (auto& r : Options) {
        if (!r)
            continue;
        Engine::Material* m = r->material();
        Engine::Ref<Engine::Renderer> keep = r;
        // Starts from the present grey value, so closing twice does not flash back to colour. The
        // callback checks its own reference because the renderer may be destroyed within the 0.35
        // seconds.
        auto tween = Engine::Tweens::Float(m->GetFloat("_IsGrey"), 1.0f, 0.35f, [keep](float v) {
            if (keep)
                keep->material()->SetFloat("_IsGrey", v);
        });
        Engine::Tweens::BindToObject(tween, r.Get());
        r->gameObject()->SetTag("Untagged");
    }
    // The dimming below only ever lowers the alpha: 1.0 drops to 0.4, while text already faded to
    // 0.2 stays there.
    isClose = true;
    // Its option stays to be read, dimmed: it is out of the question.
    if (info && info->color.a > ClosedTextAlpha)
        SetTextAlpha(ClosedTextAlpha);
    if (closeEffect)
        closeEffect->Play();
}
