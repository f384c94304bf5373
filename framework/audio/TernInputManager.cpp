// The switchable input wrapper over the engine's input state.
#include "framework/audio/TernInputManager.h"

namespace TernFramework::Core {

using Engine::Input;

// Passes the engine's pointer and key state to game code, with isActive gating the pointer queries
// alone. DeActive closes that gate; Active reopens it and, if button 0 is pressed at that moment,
// arms a replay for the down query and one for the hold query. The next such query spends its
// replay, and a release query cancels both.
TernInputManager& TernInputManager::Init()
{
    return GetInstance();
}

Engine::Vector2 TernInputManager::mousePosition() const
{
    return Input::mousePosition();
}

bool TernInputManager::GetMouseButtonDown(int id)
{
    if (isOpenDown == kReportHeldAsNew) {
        isOpenDown = kNothingPending;
        // The press may have begun in an earlier frame, so the replay reads the held state instead
        // of the engine's down state.
        return Input::GetMouseButton(id);
    }
    return isActive && Input::GetMouseButtonDown(id);
}

bool TernInputManager::GetMouseButton(int id)
{
    if (isOpenHold == kReportHeldAsNew) {
        isOpenHold = kNothingPending;
        return Input::GetMouseButton(id);
    }
    return isActive && Input::GetMouseButton(id);
}

bool TernInputManager::GetMouseButtonUp(int id)
{
    // A release ends the press that a replay would have reported.
    if (isOpenDown == kReportHeldAsNew)
        isOpenDown = kNothingPending;
    if (isOpenHold == kReportHeldAsNew)
        isOpenHold = kNothingPending;
    return isActive && Input::GetMouseButtonUp(id);
}

bool TernInputManager::GetKeyDown(Engine::KeyCode code) const
{
    return Input::GetKeyDown(code);
}
bool TernInputManager::GetKey(Engine::KeyCode code) const
{
    return Input::GetKey(code);
}
bool TernInputManager::GetKeyUp(Engine::KeyCode code) const
{
    return Input::GetKeyUp(code);
}

void TernInputManager::Active()
{
    isActive = true;
    const bool held = Input::GetMouseButton(0);
    isOpenDown = held || Input::GetMouseButtonDown(0) ? kReportHeldAsNew : kNothingPending;
    isOpenHold = held ? kReportHeldAsNew : kNothingPending;
}

void TernInputManager::DeActive()
{
    isActive = false;
    // Overwrites an unspent replay, which would otherwise bypass the isActive test and answer true
    // while input is off.
    isOpenDown = kSetWhileInactive;
    isOpenHold = kSetWhileInactive;
}

} // namespace TernFramework::Core
