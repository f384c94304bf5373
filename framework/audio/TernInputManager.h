// Pointer and key input for game code, with a switch: while off, pointer queries answer
// false (keys still work). Switching back on while the finger is already down reports
// that press once as a new press, so a tap that began on a blocking screen still counts
// when the screen closes under the finger.
#pragma once

#include "framework/core/Singleton.h"
#include "platform/engine/Input.h"
#include "platform/math/Vector.h"

#include <cstdint>

namespace TernFramework::Core {

class TernInputManager : public Singleton<TernInputManager> {
public:
    // Pending-replay states of isOpenDown / isOpenHold.
    static constexpr int32_t kNothingPending = 0;
    static constexpr int32_t kSetWhileInactive = 1;
    static constexpr int32_t kReportHeldAsNew = 2;

    bool isActive = true;
    int32_t isOpenDown = kNothingPending;
    int32_t isOpenHold = kNothingPending;

    // Creates the manager on the first call; later calls return the same one.
    static TernInputManager& Init();

    [[nodiscard]] Engine::Vector2 mousePosition() const;

    // The pointer queries consume a pending replay, hence not const.
    [[nodiscard]] bool GetMouseButtonDown(int id);
    [[nodiscard]] bool GetMouseButton(int id);
    [[nodiscard]] bool GetMouseButtonUp(int id);

    [[nodiscard]] bool GetKeyDown(Engine::KeyCode code) const;
    [[nodiscard]] bool GetKey(Engine::KeyCode code) const;
    [[nodiscard]] bool GetKeyUp(Engine::KeyCode code) const;

    void Active();
    void DeActive();
};

} // namespace TernFramework::Core
