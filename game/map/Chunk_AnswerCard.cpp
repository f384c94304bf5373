/*
 * Projects a world-space anchor to the screen each frame and fits a UI card over it. Place first
 * decides whether the card is to be seen at all, then measures the board's drawn width, and last
 * sets the card's width and position. It runs in LateUpdate so that it reads the camera after that
 * frame's Update calls.
 */
#include "game/map/Chunk_AnswerCard.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void Chunk_AnswerCard::LateUpdate()
{
    Place();
}

void Chunk_AnswerCard::Place()
{
    Engine::RectTransform* rt = card.Get();
    Engine::Transform* at = anchor.Get();
    if (!rt || !at)
        return;
    // Folded away or faded out: its canvas is put away, so nothing is laid out or drawn.
    const auto* group = rt->gameObject()->GetComponent<Engine::CanvasGroup>();
    // ShowAnswer's growing height is what brings the card back, since any height above zero counts
    // as shown.
    const bool shown = rt->localScale().y > 0.0f && !(group && group->alpha <= 0.0f);
    Engine::Transform* holder = rt->parent();
    if (holder && holder->gameObject()->activeSelf() != shown)
        holder->gameObject()->SetActive(shown);
    if (!shown)
        return;
    // Looked up again whenever the kept camera is gone, for instance after it was destroyed.
    if (!camera_)
        camera_ = Engine::Camera::main();
    const Engine::Camera* camera = camera_.Get();
    if (!camera)
        return;
    const Engine::Vector3 middle = camera->WorldToScreenPoint(at->position());
    const bool visible = middle.z > 0;
    if (rt->gameObject()->activeSelf() != visible)
        rt->gameObject()->SetActive(visible);
    if (!visible)
        return;
    // Measured along the camera's right and not the board's own side, so a board seen at an angle
    // does not narrow its card.
    const Engine::Vector3 side = camera->transform()->right() * (boardWidth * 0.5f);
    const Engine::Vector3 left = camera->WorldToScreenPoint(at->position() - side);
    const Engine::Vector3 right = camera->WorldToScreenPoint(at->position() + side);
    const Engine::Canvas* canvas = rt->gameObject()->GetComponentInParent<Engine::Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // In steps, so a moving camera does not lay the text out again every frame.
    const float wanted = std::clamp(std::abs(right.x - left.x) * share / scale, minWidth, maxWidth);
    // A board 610 pixels wide at scale 1.5 wants 610 * 0.92 / 1.5, about 374 units, and gets 368,
    // the step below. The outer max matters when minWidth is no multiple of the step: 250 would
    // round down to 240.
    const float width = std::max(minWidth, std::floor(wanted / WidthStep) * WidthStep);
    if (std::abs(rt->sizeDelta().x - width) > 0.5f)
        rt->SetSizeDelta({ width, rt->sizeDelta().y });
    // Whole on the screen, side to side.
    const float half = width * scale * 0.5f;
    const float screenWidth = static_cast<float>(Engine::Screen::width());
    // Back in pixels: 368 units at scale 1.5 make a half width of 276, so on a 1080 screen the
    // middle stays between 276 and 804. A card as wide as the screen or wider is centred, because
    // clamp needs its low bound not above its high one.
    const float x = half * 2 < screenWidth ? std::clamp(middle.x, half, screenWidth - half) : screenWidth * 0.5f;
    rt->SetPosition({ x, middle.y, 0 });
}

// Gives the rectangle as last placed, so call Place first if the camera has moved since; with no
// card it is a default Rect.
Engine::Rect Chunk_AnswerCard::ScreenRect() const
{
    const Engine::RectTransform* rt = card.Get();
    return rt ? rt->WorldRect() : Engine::Rect {};
}
