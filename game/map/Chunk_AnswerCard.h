// Keeps an answer board's card over the board on the screen, so that its option reads at
// one size from any camera: centred where the board's anchor is drawn, as wide as a share
// of the board there (within bounds), held inside the screen's sides, and hidden while the
// anchor is behind the camera. The card lives on a screen canvas of the board's own.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Rect.h"

namespace Engine {
class Camera;
class RectTransform;
class Transform;
} // namespace Engine

class Chunk_AnswerCard : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> card;
    // A point of the board, where the card's middle goes.
    Engine::Ref<Engine::Transform> anchor;
    // The board's width at the anchor, in world units.
    float boardWidth = 4.0f;
    // The card's width as a share of the board's drawn width, and its bounds in the
    // canvas's reference units.
    float share = 0.92f;
    float minWidth = 240.0f;
    float maxWidth = 560.0f;
    static constexpr float WidthStep = 16.0f;

    // After the camera has moved for the frame.
    void LateUpdate() override;
    // Places the card for the camera as it is now.
    void Place();
    // The card's rectangle on the screen, in pixels.
    [[nodiscard]] Engine::Rect ScreenRect() const;

private:
    Engine::Ref<Engine::Camera> camera_;
};
