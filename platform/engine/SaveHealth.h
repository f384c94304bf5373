// Whether saved progress currently reaches the disk. Every atomic write reports here, so
// a failing data directory is logged once per file (not once per attempt), and whoever
// must tell the player (an on-screen notice, later the game's toast) hears of it once
// when saving starts failing and once when it works again.
#pragma once

#include <functional>
#include <string>

namespace Engine {

enum class SaveState { Ok, Failing };

class SaveHealth {
public:
    using Listener = std::function<void(SaveState)>;

    [[nodiscard]] static SaveState State();
    // The reason of the first failure of the current failing spell ("" when saving works).
    [[nodiscard]] static std::string Reason();

    // Writers report each attempt on `target` (a file or directory). A failure is logged the
    // first time only. A success clears the target and the directories above it (a file
    // written there shows they work); when nothing fails any more the recovery is told.
    static void Failed(const std::string& target, const std::string& reason);
    static void Succeeded(const std::string& target);

    // Called on each change of State(); the id removes it. Listeners are called outside
    // the lock and may remove themselves.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Forgets every failure without notifying (a fresh data directory in tests).
    static void Reset();
};

} // namespace Engine
