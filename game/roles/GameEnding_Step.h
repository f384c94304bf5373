// One block of the ending staircase: its picture, its rank labels, the rival standing on
// it, and where the award goes. The player's own step on the end chunk is a variant.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Material;
class Renderer;
class Sprite;
class SpriteRenderer;
class Transform;
class WorldLabel;
} // namespace Engine
class RoleController;

class GameEnding_Step : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SpriteRenderer> sprite;
    Engine::Ref<Engine::WorldLabel> rankBig; // the rank as the player's own
    Engine::Ref<Engine::WorldLabel> rankSmall; // the rank as a rival's
    Engine::Ref<Engine::Renderer> stepRender;
    Engine::Ref<RoleController> role;
    Engine::Ref<Engine::Transform> coinPos;
    Engine::Ref<Engine::Transform> effectPos;

    // The rank as an ordinal in the player's language, the number at size 10 and the words
    // or marks around it at size 6: "<size=10>12<size=6>th" in English (and before the
    // language table is in), "<size=6>第<size=10>12<size=6>名" in Chinese.
    [[nodiscard]] static std::string RankText(int32_t rank);
    // The table key of the ordinal form `rank` takes in `language` ("result_rank" and its
    // "_one", "_two", "_few" forms: 1st, 2nd, 3rd in English, 1er in French).
    [[nodiscard]] static std::string OrdinalKey(const std::string& language, int32_t rank);

    virtual void Init(int32_t _rank, std::shared_ptr<Engine::Sprite> _sprite, RoleController* _role);
    virtual void SetStatus(bool isPlayer);
    void SetCoinEffect(Engine::GameObject* coin, Engine::GameObject* effect);
    void SetMat(std::shared_ptr<Engine::Material> materail);
    void Back();

protected:
    static void SetAlpha(Engine::WorldLabel* label, float alpha);
};

class GameEnding_Step_Player : public GameEnding_Step {
public:
    void Init(int32_t _rank, std::shared_ptr<Engine::Sprite> _sprite, RoleController* _role) override;
    void SetStatus(bool isPlayer) override;
};

// The coin display shown on the final step.
class GameEnding_Coin : public Engine::Behaviour {
public:
    Engine::Ref<Engine::WorldLabel> text;
};
