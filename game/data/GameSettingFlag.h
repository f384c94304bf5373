// A player setting whose live value belongs to a manager of another layer: the audio
// manager's mute flag and the haptics controller's vibrate flag. The flag reads and
// writes the manager whenever one exists; without one it holds the value itself, so
// reading and saving the settings never depends on which managers exist. A custom
// binding (a stand-in manager, a test) replaces the manager until it is unbound.
#pragma once

#include <functional>
#include <optional>

class GameSettingFlag {
public:
    // The manager's value, or nothing when there is no manager now.
    using ManagerReader = std::function<std::optional<bool>()>;
    // Writes the manager's value; false when there is no manager now.
    using ManagerWriter = std::function<bool(bool)>;

    explicit GameSettingFlag(bool initial, ManagerReader readManager = {}, ManagerWriter writeManager = {})
        : value_(initial)
        , readManager_(std::move(readManager))
        , writeManager_(std::move(writeManager))
    {
    }

    // Accessors that replace the manager; a bound flag reads and writes through them only.
    void Bind(std::function<bool()> get, std::function<void(bool)> set)
    {
        get_ = std::move(get);
        set_ = std::move(set);
    }
    // Back to the manager. Keeps the last value seen, so a binding or a manager that goes
    // away leaves the setting as it was.
    void Unbind()
    {
        value_ = Get();
        get_ = nullptr;
        set_ = nullptr;
    }
    [[nodiscard]] bool bound() const { return get_ && set_; }
    // True when the value lives somewhere else now: a binding or an existing manager.
    [[nodiscard]] bool live() const { return bound() || (readManager_ && readManager_().has_value()); }

    [[nodiscard]] bool Get() const
    {
        if (bound())
            return get_();
        if (readManager_)
            if (std::optional<bool> v = readManager_())
                return *v;
        return value_;
    }
    void Set(bool value)
    {
        value_ = value;
        if (bound())
            set_(value);
        else if (writeManager_)
            writeManager_(value);
    }

private:
    bool value_;
    ManagerReader readManager_;
    ManagerWriter writeManager_;
    std::function<bool()> get_;
    std::function<void(bool)> set_;
};
