/*
 * Turns pointer, key and text events into state that can be polled for a frame. BeginFrame clears
 * what lasts one frame, events then set flags and touches, and the getters read them without
 * changing anything. InputScript queues callbacks that drive the same event methods, and the
 * static Input calls read the current runtime's state.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <algorithm>

namespace Engine {

// Clears the down and up edges but keeps held, so a button or key held across frames reports its
// press only once.
void InputState::BeginFrame()
{
    for (auto& b : buttons_)
        b.down = b.up = false;
    for (auto& [key, flags] : keys_)
        flags.down = flags.up = false;
    // A released key has had its frame of up by now. Afterwards the list holds only the keys still
    // down.
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](auto& k) { return !k.second.held; }), keys_.end());
    // Ended touches are reported for one frame, then dropped; the rest become stationary.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = { 0, 0 };
    }
    text_.clear();
}

void InputState::PointerDown(int pointer, Vector2 position)
{
    // Pointers 0 to 2 double as mouse buttons; higher ones appear only as touches.
    if (pointer >= 0 && pointer < kButtons) {
        buttons_[pointer].down = true;
        buttons_[pointer].held = true;
    }
    if (pointer == 0)
        mousePosition_ = position;
    // A pointer pressed again in the frame of its release still has its ended touch. Removing that
    // keeps one touch per pointer.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == pointer; }),
        touches_.end());
    touches_.push_back({ pointer, position, { 0, 0 }, TouchPhase::Began });
}

void InputState::PointerMove(int pointer, Vector2 position)
{
    if (pointer == 0)
        mousePosition_ = position;
    for (auto& t : touches_)
        if (t.fingerId == pointer) {
            // Several moves in a frame add up: from x 10 to 14 and then 20 gives 4 + 6 = 10.
            t.deltaPosition += position - t.position;
            t.position = position;
            // Began stays Began, so a move in the same frame doesn't hide the new contact.
            if (t.phase == TouchPhase::Stationary)
                t.phase = TouchPhase::Moved;
        }
}

void InputState::PointerUp(int pointer, Vector2 position)
{
    if (pointer >= 0 && pointer < kButtons) {
        // down is left alone, so a press and release within one frame reports both edges.
        buttons_[pointer].up = true;
        buttons_[pointer].held = false;
    }
    if (pointer == 0)
        mousePosition_ = position;
    for (auto& t : touches_)
        if (t.fingerId == pointer) {
            t.position = position;
            t.phase = TouchPhase::Ended;
        }
}

// Searches linearly. The pointer goes into the vector and is valid only until keys_ next grows or
// shrinks.
InputState::Flags* InputState::FindKey(KeyCode key)
{
    for (auto& [k, f] : keys_)
        if (k == key)
            return &f;
    return nullptr;
}

const InputState::Flags* InputState::FindKey(KeyCode key) const
{
    for (auto& [k, f] : keys_)
        if (k == key)
            return &f;
    return nullptr;
}

void InputState::KeyDown(KeyCode key)
{
    Flags* f = FindKey(key);
    if (!f) {
        keys_.push_back({ key, {} });
        f = &keys_.back().second;
    }
    // A repeated KeyDown for a key already held doesn't count as a new press.
    if (!f->held)
        f->down = true;
    f->held = true;
}

void InputState::KeyUp(KeyCode key)
{
    // The release of a key with no entry is ignored.
    if (Flags* f = FindKey(key)) {
        f->held = false;
        f->up = true;
    }
}

void InputState::TextInput(const std::string& utf8)
{
    // Appended, so the text of several events in one frame is kept in order until BeginFrame.
    text_ += utf8;
}

bool InputState::GetMouseButtonDown(int b) const
{
    return b >= 0 && b < kButtons && buttons_[b].down;
}
bool InputState::GetMouseButton(int b) const
{
    return b >= 0 && b < kButtons && buttons_[b].held;
}
bool InputState::GetMouseButtonUp(int b) const
{
    return b >= 0 && b < kButtons && buttons_[b].up;
}

Touch InputState::GetTouch(int index) const
{
    // An index out of range yields a default Touch, so callers should check touchCount first.
    return index >= 0 && index < touchCount() ? touches_[static_cast<size_t>(index)] : Touch {};
}

bool InputState::GetKeyDown(KeyCode key) const
{
    const Flags* f = FindKey(key);
    return f && f->down;
}
bool InputState::GetKey(KeyCode key) const
{
    const Flags* f = FindKey(key);
    return f && f->held;
}
bool InputState::GetKeyUp(KeyCode key) const
{
    const Flags* f = FindKey(key);
    return f && f->up;
}
// Mouse buttons count as well as keys.
bool InputState::anyKeyDown() const
{
    for (auto& b : buttons_)
        if (b.down)
            return true;
    return std::any_of(keys_.begin(), keys_.end(), [](auto& k) { return k.second.down; });
}

void InputScript::At(int64_t frame, std::function<void(InputState&)> event)
{
    events_.emplace_back(frame, std::move(event));
}

// The two halves fall in successive frames: a tap at frame 10 is down in 10 and up in 11. The
// lambdas capture by value because they run after this call has returned.
void InputScript::Tap(int64_t frame, Vector2 position, int pointer)
{
    At(frame, [=](InputState& in) { in.PointerDown(pointer, position); });
    At(frame + 1, [=](InputState& in) { in.PointerUp(pointer, position); });
}

void InputScript::Feed(int64_t frame, InputState& input)
{
    // Due events are moved out before any runs, so a callback may call At without disturbing the
    // loop over events_.
    std::vector<std::function<void(InputState&)>> due;
    for (auto it = events_.begin(); it != events_.end();) {
        // Overdue events run too: one queued for frame 5 runs if the next Feed is for 7. Those due
        // together run in the order they were queued, not by frame number.
        if (it->first <= frame) {
            due.push_back(std::move(it->second));
            it = events_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : due)
        e(input);
}

namespace {
// Supplies the state behind every static Input call. The fallback is static because a reference to
// it is returned.
const InputState& I()
{
    if (Runtime* rt = detail::RequireRuntime("Input"))
        return rt->input();
    // Misuse: reads see no input.
    static InputState none;
    none = InputState {};
    return none;
}
} // namespace

bool Input::GetMouseButtonDown(int b)
{
    return I().GetMouseButtonDown(b);
}
bool Input::GetMouseButton(int b)
{
    return I().GetMouseButton(b);
}
bool Input::GetMouseButtonUp(int b)
{
    return I().GetMouseButtonUp(b);
}
Vector2 Input::mousePosition()
{
    return I().mousePosition();
}
int Input::touchCount()
{
    return I().touchCount();
}
Touch Input::GetTouch(int index)
{
    return I().GetTouch(index);
}
bool Input::GetKeyDown(KeyCode k)
{
    return I().GetKeyDown(k);
}
bool Input::GetKey(KeyCode k)
{
    return I().GetKey(k);
}
bool Input::GetKeyUp(KeyCode k)
{
    return I().GetKeyUp(k);
}
bool Input::anyKeyDown()
{
    return I().anyKeyDown();
}

} // namespace Engine
