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

    // "<size=10>{rank}<size=6>th" for every rank.
    [[nodiscard]] static std::string RankText(int32_t rank);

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
