// Mouse and finger events (SDL's on the desktop, the page's in a browser) as the input
// layer's pointers. Input is touch-first: every
// finger is a pointer, and the mouse's left button is one more, so the first contact of
// either kind is pointer 0 (the one the UI and the game read) and later ones take the
// next free numbers. The right and middle buttons are not pointers: nothing in the game
// may need them, and on a phone they do not exist.
#pragma once

#include "platform/engine/Input.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace Engine {

class PointerRouter {
public:
    // Window size in screen coordinates and the drawable size in pixels (they differ on
    // high-DPI screens); pointer positions are drawable pixels from the bottom-left.
    void SetScreen(int windowWidth, int windowHeight, int drawWidth, int drawHeight);

#ifndef __EMSCRIPTEN__
    // Feeds an SDL mouse or finger event to `input`; false for any other event.
    bool Handle(const SDL_Event& event, InputState& input);
#endif

    // The same events from any source. Mouse positions are in window coordinates from the
    // top-left; finger positions are normalised to the window (0..1), top-left origin.
    // Only the left mouse button is a pointer.
    void MouseButton(bool down, int x, int y, InputState& input);
    void MouseMotion(int x, int y, InputState& input);
    void FingerDown(int64_t finger, float x, float y, InputState& input);
    void FingerUp(int64_t finger, float x, float y, InputState& input);
    void FingerMotion(int64_t finger, float x, float y, InputState& input);

    // Lifts every held pointer where it is: the window lost focus, and the ups of the
    // fingers and buttons down now will go elsewhere.
    void ReleaseAll(InputState& input);

    // Pointers held down now.
    [[nodiscard]] int held() const;

private:
    struct Slot {
        bool used = false;
        bool mouse = false;
        int64_t finger = 0;
        Vector2 position { 0, 0 };
    };
    [[nodiscard]] int Find(bool mouse, int64_t finger) const;
    int Acquire(bool mouse, int64_t finger);
    void Press(int slot, Vector2 position, InputState& input);
    void Move(int slot, Vector2 position, InputState& input);
    [[nodiscard]] Vector2 FromWindow(int x, int y) const;
    [[nodiscard]] Vector2 FromFinger(float x, float y) const;

    std::vector<Slot> slots_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int drawWidth_ = 1;
    int drawHeight_ = 1;
};

} // namespace Engine
