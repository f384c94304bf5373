/*
 * Dresses one staircase block and switches it between two looks: a rival's place, where the
 * picture and small rank label show, and the player's own, where the big label shows instead. Init
 * writes the same text to both labels, so SetStatus only changes alphas. The award is later hung
 * on the block's anchors, and Back sends the block away while its rival look fades. The player's
 * variant overrides Init and SetStatus to work on the big label alone.
 */
#include "game/roles/GameEnding_Step.h"

#include "framework/audio/LocalizationManager.h"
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
#include <map>

std::string GameEnding_Step::OrdinalKey(const std::string& language, int32_t rank)
{
    // The sign is dropped because % keeps it in C++: -21 % 10 is -1 and would miss the test for 1.
    const int32_t n = rank < 0 ? -rank : rank;
    if (language == "English" || language.empty()) {
        // 1st 2nd 3rd 4th ... 11th 12th 13th ... 21st 22nd 23rd ... 111th ...
        if (n % 10 == 1 && n % 100 != 11)
            return "result_rank_one";
        // The second test keeps the teens out: 112 ends in 2 but 112 % 100 is 12, so it takes the
        // plain form, while 122 gives 22 and passes.
        if (n % 10 == 2 && n % 100 != 12)
            return "result_rank_two";
        if (n % 10 == 3 && n % 100 != 13)
            return "result_rank_few";
    } else if (language == "French" && n == 1) {
        return "result_rank_one"; // 1er, then 2e, 21e
    }
    return "result_rank";
}

std::string GameEnding_Step::RankText(int32_t rank)
{
    // The number large, the language's ordinal words or marks around it small: "12th",
    // "12e", "12.", "第12名", "12位", "المركز 12".
    const auto* table = Tern::Localization::LocalizationManager::I.get();
    // Without a table the language is empty, which OrdinalKey treats as English, in step with the
    // English fallback texts below.
    const std::string language = table ? table->language : std::string();
    const std::string key = OrdinalKey(language, rank);
    static const std::map<std::string, std::string> english { { "result_rank", "{0}th" },
        { "result_rank_one", "{0}st" }, { "result_rank_two", "{0}nd" }, { "result_rank_few", "{0}rd" } };
    // english.at throws on an unknown key, so a new key returned by OrdinalKey needs an entry in
    // the map too.
    const std::string format = Tern::Localization::LocalizationManager::TextOr(key, english.at(key), "{0}");
    const size_t at = format.find("{0}");
    if (at == std::string::npos)
        return fmt::format("<size=10>{0}", rank);
    // The 3 skips the characters of "{0}". For "{0}th" and rank 12, before is empty and after is
    // "th", giving "<size=10>12<size=6>th". The pieces go in as arguments, so a brace in a
    // translation is not parsed as a format.
    const std::string before = format.substr(0, at), after = format.substr(at + 3);
    return fmt::format("{0}<size=10>{1}{2}", before.empty() ? std::string() : "<size=6>" + before, rank,
        after.empty() ? std::string() : "<size=6>" + after);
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
    role = _role;
    if (_role) {
        // The rival is put at the step's current world position and is not parented here, so the
        // step must be in place before Init runs.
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
    // SetCoinEffect sends the same message with 1, so calling SetStatus after it would put the
    // percent back to 0.
    if (rankBig)
        rankBig->gameObject()->SendMessage("SetPercent", 0.0f, Engine::SendMessageOptions::DontRequireReceiver);
}

void GameEnding_Step::SetCoinEffect(Engine::GameObject* coin, Engine::GameObject* effect)
{
    if (rankBig)
        rankBig->gameObject()->SendMessage("SetPercent", 1.0f, Engine::SendMessageOptions::DontRequireReceiver);
    auto attach = [](Engine::GameObject* object, Engine::Transform* at) {
        if (!object || !at)
            return;
        // The award takes the anchor as parent first; the local position and scale set next are
        // then relative to that anchor, and it is activated only once placed.
        object->transform()->SetParent(at, false);
        object->transform()->SetLocalPosition(Engine::Vector3(0.0f));
        object->transform()->SetLocalScale(Engine::Vector3(1.0f));
        object->SetActive(true);
    };
    attach(coin, coinPos.Get());
    attach(effect, effectPos.Get());
    if (coin)
        if (auto* label = coin->GetComponentInChildren<Engine::WorldLabel>(true))
            label->sortingOrder = 2;
}

// A null material leaves the step with the one it has.
void GameEnding_Step::SetMat(std::shared_ptr<Engine::Material> materail)
{
    if (stepRender && materail)
        stepRender->SetSharedMaterial(std::move(materail));
}

// The fade takes 3 seconds and the move 8, so the picture and small label are gone well before the
// travel ends. The big label is not faded here.
void GameEnding_Step::Back()
{
    Engine::Tweens::TweenBlendableMoveBy(transform(), { 0, 0, 80 }, 8.0f);
    Engine::Ref<GameEnding_Step> self(this);
    auto fade = Engine::Tweens::Float(1.0f, 0.0f, 3.0f, [self](float a) {
        if (!self)
            return;
        SetAlpha(self->rankSmall.Get(), a);
        if (self->sprite)
            self->sprite->color.a = a;
    });
    Engine::Tweens::BindToObject(fade, this);
}

// The picture and role arguments are ignored: no rival is placed and the role field stays as it
// was.
void GameEnding_Step_Player::Init(int32_t _rank, std::shared_ptr<Engine::Sprite>, RoleController*)
{
    if (rankBig)
        rankBig->SetText(RankText(_rank));
}

void GameEnding_Step_Player::SetStatus(bool isPlayer)
{
    SetAlpha(rankBig.Get(), isPlayer ? 1.0f : 0.0f);
}
