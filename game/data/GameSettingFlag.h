// A player setting whose live value belongs to a manager of another layer: the audio
// manager's mute flag and the haptics controller's vibrate flag. The code that creates
// such a manager binds it here; until then (and in tests) the flag holds the value
// itself, so reading and saving the settings never depends on which managers exist.
#pragma once

#include <functional>

class GameSettingFlag {
public:
    explicit GameSettingFlag(bool initial)
        : value_(initial)
    {
    }

    // The manager's accessors; a bound flag reads and writes through them only.
    void Bind(std::function<bool()> get, std::function<void(bool)> set)
    {
        get_ = std::move(get);
        set_ = std::move(set);
    }
    // Keeps the last value seen, so a manager that goes away leaves the setting as it was.
    void Unbind()
    {
        value_ = Get();
        get_ = nullptr;
        set_ = nullptr;
    }
    [[nodiscard]] bool bound() const { return get_ && set_; }

    [[nodiscard]] bool Get() const { return bound() ? get_() : value_; }
    void Set(bool value)
    {
        value_ = value;
        if (bound())
            set_(value);
    }

private:
    bool value_;
    std::function<bool()> get_;
    std::function<void(bool)> set_;
};
