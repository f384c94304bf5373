/*
 * Turns mouse and finger contacts into numbered pointers on an InputState. A contact's pointer
 * number is its index in slots_, which it keeps from down to up. A down event acquires a slot,
 * moves look that slot up again, and an up reports the lift and frees it for reuse. Positions are
 * converted to drawable pixels with a bottom-left origin before they are stored or passed on,
 * using the sizes last given to SetScreen.
 */
#include "platform/host/PointerRouter.h"

#ifndef __EMSCRIPTEN__
#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>
#endif

#include <algorithm>

namespace Engine {

void PointerRouter::SetScreen(int windowWidth, int windowHeight, int drawWidth, int drawHeight)
{
    // Sizes are held at 1 or more because FromWindow divides by the window size.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawWidth_ = std::max(drawWidth, 1);
    drawHeight_ = std::max(drawHeight, 1);
}

int PointerRouter::held() const
{
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
}

// Lifts use the position last stored by Press or Move, as there is no event to supply one. An up
// that still arrives afterwards finds no slot and is dropped.
void PointerRouter::ReleaseAll(InputState& in)
{
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].used) {
            in.PointerUp(static_cast<int>(i), slots_[i].position);
            slots_[i].used = false;
        }
    }
}

int PointerRouter::Find(bool mouse, int64_t finger) const
{
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        // The mouse flag is compared first, so a finger whose id is 0 is not taken for the mouse,
        // which is also stored with 0.
        if (s.used && s.mouse == mouse && (mouse || s.finger == finger)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives the lowest free index. If fingers 7 and 9 hold slots 0 and 1 and 7 lifts, the next contact
// becomes pointer 0 while 9 stays pointer 1.
int PointerRouter::Acquire(bool mouse, int64_t finger)
{
    if (const int held = Find(mouse, finger); held >= 0) {
        return held; // a second down without an up (events lost with the focus)
    }
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.used; });
    // The list grows only when every slot is held, and it never shrinks, since erasing a slot
    // would renumber the pointers after it.
    if (free == slots_.end()) {
        free = slots_.insert(slots_.end(), Slot {});
    }
    *free = { true, mouse, finger, {} };
    return static_cast<int>(free - slots_.begin());
}

// Scales to drawable pixels, then flips y. With a 1280x720 window and a 2560x1440 drawable, (100,
// 50) becomes (200, 1340).
Vector2 PointerRouter::FromWindow(int x, int y) const
{
    const float sx = static_cast<float>(drawWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawHeight_) / static_cast<float>(windowHeight_);
    return { static_cast<float>(x) * sx, static_cast<float>(drawHeight_) - static_cast<float>(y) * sy };
}

Vector2 PointerRouter::FromFinger(float x, float y) const
{
    // Finger positions are normalised to the window, top-left origin.
    return { x * static_cast<float>(drawWidth_), (1.0f - y) * static_cast<float>(drawHeight_) };
}

void PointerRouter::Press(int slot, Vector2 position, InputState& in)
{
    slots_[static_cast<size_t>(slot)].position = position;
    in.PointerDown(slot, position);
}

void PointerRouter::Move(int slot, Vector2 position, InputState& in)
{
    slots_[static_cast<size_t>(slot)].position = position;
    in.PointerMove(slot, position);
}

#ifndef __EMSCRIPTEN__
bool PointerRouter::Handle(const SDL_Event& e, InputState& in)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as made-up mouse events; their finger events count instead.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            MouseButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y, in);
        // True even for an ignored button or a made-up event: the result tells the kind of event,
        // not whether a pointer changed.
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            MouseMotion(e.motion.x, e.motion.y, in);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // With SDL_HINT_MOUSE_TOUCH_EVENTS the mouse also sends made-up finger events.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return true;
        if (e.type == SDL_FINGERDOWN)
            FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, in);
        else if (e.type == SDL_FINGERUP)
            FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, in);
        else
            FingerMotion(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y, in);
        return true;
    default:
        return false;
    }
}
#endif

void PointerRouter::MouseButton(bool down, int x, int y, InputState& in)
{
    const Vector2 p = FromWindow(x, y);
    if (down) {
        Press(Acquire(true, 0), p, in);
    } else if (const int slot = Find(true, 0); slot >= 0) {
        in.PointerUp(slot, p);
        slots_[static_cast<size_t>(slot)].used = false;
    }
}

void PointerRouter::MouseMotion(int x, int y, InputState& in)
{
    const Vector2 p = FromWindow(x, y);
    if (const int slot = Find(true, 0); slot >= 0) {
        Move(slot, p, in);
    } else if (slots_.empty() || !slots_.front().used) {
        in.PointerMove(0, p); // hovering: only the position, and never over a finger's
    }
}

void PointerRouter::FingerDown(int64_t finger, float x, float y, InputState& in)
{
    Press(Acquire(false, finger), FromFinger(x, y), in);
}

void PointerRouter::FingerUp(int64_t finger, float x, float y, InputState& in)
{
    // A finger that went down before the window had focus is not ours to lift.
    const int slot = Find(false, finger);
    if (slot < 0)
        return;
    in.PointerUp(slot, FromFinger(x, y));
    slots_[static_cast<size_t>(slot)].used = false;
}

void PointerRouter::FingerMotion(int64_t finger, float x, float y, InputState& in)
{
    // Fingers do not hover, so motion without a held slot is dropped.
    if (const int slot = Find(false, finger); slot >= 0)
        Move(slot, FromFinger(x, y), in);
}

} // namespace Engine
