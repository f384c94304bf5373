// The input state of one frame: pointer buttons, touches and keys, each with its
// down / held / up flags. The host feeds it from SDL events; tests and the autoplay bot
// feed it through the same calls (or an InputScript). Positions are screen pixels with
// the origin at the bottom-left. Every pointer also appears as a touch; the desktop host
// numbers fingers and the mouse together, the first contact being pointer 0.
#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position { 0, 0 };
    Vector2 deltaPosition { 0, 0 };
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // Host calls, in frame order: BeginFrame, then events, then the frame reads.
    void BeginFrame();
    void PointerDown(int pointer, Vector2 position);
    void PointerMove(int pointer, Vector2 position);
    void PointerUp(int pointer, Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TextInput(const std::string& utf8);

    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] Vector2 mousePosition() const { return mousePosition_; }
    [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
    [[nodiscard]] Touch GetTouch(int index) const;
    [[nodiscard]] bool GetKeyDown(KeyCode key) const;
    [[nodiscard]] bool GetKey(KeyCode key) const;
    [[nodiscard]] bool GetKeyUp(KeyCode key) const;
    [[nodiscard]] bool anyKeyDown() const;
    [[nodiscard]] const std::string& inputString() const { return text_; }

private:
    static constexpr int kButtons = 3;
    struct Flags {
        bool down = false, held = false, up = false;
    };
    Flags buttons_[kButtons];
    Vector2 mousePosition_ { 0, 0 };
    std::vector<Touch> touches_;
    std::vector<std::pair<KeyCode, Flags>> keys_;
    std::string text_;
    Flags* FindKey(KeyCode key);
    const Flags* FindKey(KeyCode key) const;
};

// Scripted input for tests and bots: events queued for a frame number.
class InputScript {
public:
    void At(int64_t frame, std::function<void(InputState&)> event);
    void Tap(int64_t frame, Vector2 position, int pointer = 0); // down this frame, up the next
    void Feed(int64_t frame, InputState& input); // runs and drops the events due
    [[nodiscard]] bool empty() const { return events_.empty(); }

private:
    std::vector<std::pair<int64_t, std::function<void(InputState&)>>> events_;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
};

} // namespace Engine
