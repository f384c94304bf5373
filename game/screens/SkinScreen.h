// The skin cards of the level scene before the start: wear an owned skin with one tap, buy
// a locked one for its price with one tap (which also puts it on).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Label;
class Sprite;
class Transform;
} // namespace Engine
namespace TernFramework::Core {
class TernTextNumber;
}
class GameController;
class UIGameSkin;

class UIGame_Skin_CardItem : public Engine::Behaviour {
public:
    Engine::Ref<UIGameSkin> gameSkin;
    int32_t id = 0;
    Engine::Ref<Engine::Image> img;
    Engine::Ref<Engine::GameObject> buy;
    Engine::Ref<Engine::Label> acitveFlag;
    Engine::Ref<TernFramework::Core::TernTextNumber> price;
    // 0 locked, 1 owned.
    int32_t status = 0;

    void Init(int32_t _id, std::shared_ptr<Engine::Sprite> sprite, int32_t _price);
    void FlushStatus();
    void SelectStatus(bool isSelect);
    void OnSelect();
};

class UIGameSkin : public Engine::Behaviour {
public:
    static constexpr float LabelHeight = 3.4f;
    static constexpr size_t CardsPerRow = 6;
    static constexpr Engine::Vector2 CardSpacing { 168, 205 };

    Engine::Ref<Engine::Transform> content;
    std::vector<Engine::Ref<UIGame_Skin_CardItem>> uIGame_Skin_CardItems;
    int32_t CurrentId = 0;
    // The rows read from the right (a right-to-left language): the first card on the right.
    bool rightToLeft = false;
    Engine::Ref<TernFramework::Core::TernTextNumber> level;
    Engine::Ref<GameController> controller;

    void Init(GameController* _controller);
    void ChangeSelect(int32_t _id);
    // The card standing for role `_id`, or null.
    [[nodiscard]] UIGame_Skin_CardItem* Card(int32_t _id) const;
    // Taps the card of role `_id` as a player would (for the autoplay bot and tests).
    bool Choose(int32_t _id);
};
