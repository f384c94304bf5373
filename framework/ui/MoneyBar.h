// The coin counter of every screen with a coin total, and the flight of coin icons into
// it after a reward. A bar shows what it is told (over the bus, Msg_OnMoneyUICmd:
// "Refresh", "Set", "FlyAdd"); it does not watch the saved total by itself.
#pragma once

#include "framework/ui/UIBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace TernFramework::Core {

class NotifyEvent;

class MoneyBar : public UIBase {
public:
    // Where "Refresh" and a new bar read the saved coin total; the game points it at its
    // progress values. Unset reads 0.
    static inline std::function<int32_t()> moneySource;

    Engine::Ref<Engine::Label> money;
    Engine::Ref<Engine::Image> moneyIco;
    int32_t number = 0;

    static constexpr float PulseScale = 1.3f;
    static constexpr float PulseTime = 0.15f;

    // Adds n, writes it and pulses the icon (a running pulse is completed first).
    void NumberAdd(int32_t n);
    // No pulse.
    void SetNumber(int32_t n);

    // Posted on the bus: every bar hears them.
    static void Refresh();
    static void Set(int32_t n);
    static void AddWithAni(int32_t n);

    void OnInit() override;
    void OnDestroy() override;

private:
    void OnMoneyMsg(NotifyEvent* evt);
    void Write();
    bool observing_ = false;
};

class MoneyFly : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Image>> imgs;
    Engine::Ref<MoneyBar> moneyBar;
    std::function<void()> callback;
    int32_t FlyCount = 0;

    static constexpr float OutSpeed = 300.0f; // units a second
    static constexpr float InSpeed = 1000.0f;
    static constexpr float Hold = 0.3f;

    // Each of the n coins adds number / n (whole) on landing; with no coins nothing
    // happens and the callback never runs.
    void Play(int32_t number, std::function<void()> cb);

    // The direction coin i of n leaves in, in whole degrees from up, counter-clockwise.
    [[nodiscard]] static int32_t LeaveAngle(int32_t i, int32_t n) { return n > 0 ? i * (360 / n) : 0; }

    void Start() override;

private:
    void Land();
    bool collected_ = false;
    void Collect();
};

} // namespace TernFramework::Core
