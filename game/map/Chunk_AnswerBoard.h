// An answer board: a stand area for the characters that chose it, which shows the option
// text, answers the touch ray once shown, can be closed (greyed) by the remove-answer prop
// and gives way under wrong answerers.
#pragma once

#include "game/map/Chunk_StandArea.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Label;
class Transform;
class RectTransform;
class Renderer;
} // namespace Engine
namespace Tern::Lerp {
class TernLerpAnimation;
}
class BurstEffect;

class Chunk_AnswerBoard : public Chunk_StandArea {
public:
    // Only colliders on objects with this tag answer the touch ray.
    static constexpr const char* SelectTag = "OptionSelect";
    // How much of its text a closed board still shows.
    static constexpr float ClosedTextAlpha = 0.4f;

    // The option's text: a screen label kept over the board (Chunk_AnswerCard), so it reads
    // at one size whatever the camera; it grows in with ShowAnswer and fades with the board.
    Engine::Ref<Engine::Label> info;
    // The card the label sits on, if any: scaled and faded together with the label.
    Engine::Ref<Engine::RectTransform> infoCard;
    int32_t id = 0;
    Engine::Ref<Tern::Lerp::TernLerpAnimation> errorAni;
    // The selectable surfaces; each object carries a collider on the board layer.
    std::vector<Engine::Ref<Engine::Renderer>> Options;
    bool isClose = false;
    Engine::Ref<BurstEffect> closeEffect;

    void Awake() override;

    void SetAnswerText(const std::string& text);
    void ShowAnswer();
    void Close();
    // The answer text fades out as the board gives way.
    void SetTextAlpha(float alpha);
    // What shows and hides the text: the card, or the label alone.
    [[nodiscard]] Engine::Transform* InfoNode() const;
};
