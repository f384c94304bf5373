/*
 * Keeps a money label up to date and flies coin images towards its icon. Refresh, Set and
 * AddWithAni only post commands on Msg_OnMoneyUICmd; a bar observing that channel changes its own
 * number and rewrites its label. Flying coins bypass the bus: each arrival calls NumberAdd on the
 * bar directly, then Land hides a coin, plays a tick and, at the last one, runs the callback.
 */
#include "framework/ui/MoneyBar.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/core/TernDebug.h"
#include "framework/ui/UIUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace TernFramework::Core {

void MoneyBar::OnInit()
{
    number = moneySource ? moneySource() : 0;
    Write();
    // The flag keeps a repeated OnInit from registering twice. With no notification manager the
    // bar still shows its number but hears no commands.
    if (NotifacitionManager::instance && !observing_) {
        NotifacitionManager::AddObserver(NotifyType::Msg_OnMoneyUICmd, { this, &MoneyBar::OnMoneyMsg });
        observing_ = true;
    }
}

void MoneyBar::OnDestroy()
{
    if (observing_ && NotifacitionManager::instance)
        NotifacitionManager::RemoveObserver(NotifyType::Msg_OnMoneyUICmd, { this, &MoneyBar::OnMoneyMsg });
    observing_ = false;
}

void MoneyBar::OnMoneyMsg(NotifyEvent* evt)
{
    if (!evt)
        return;
    // Only "Refresh" reads the money source again; "Set" and "FlyAdd" change just the number shown
    // here. Other commands are ignored.
    if (evt->Cmd == "Refresh")
        SetNumber(moneySource ? moneySource() : 0);
    else if (evt->Cmd == "Set")
        SetNumber(evt->ParamsInt);
    else if (evt->Cmd == "FlyAdd")
        NumberAdd(evt->ParamsInt);
}

void MoneyBar::Write()
{
    if (Engine::Label* label = money.Get())
        label->text = std::to_string(number);
}

void MoneyBar::SetNumber(int32_t n)
{
    number = n;
    Write();
}

void MoneyBar::NumberAdd(int32_t n)
{
    number += n;
    Write();
    // Finishes a pulse still running, found through the target set below, so quick additions don't
    // stack pulses on one icon.
    Engine::Tweens::Complete(this);
    Engine::Image* icon = moneyIco.Get();
    if (!icon)
        return;
    Engine::Transform* t = icon->transform();
    auto pulse = Engine::Tweens::Sequence();
    pulse->Append(Engine::Tweens::TweenScale(t, PulseScale, PulseTime));
    pulse->Append(Engine::Tweens::TweenScale(t, 1.0f, PulseTime));
    pulse->SetTarget(this);
    pulse->SetLifetime(icon->LifeToken());
}

void MoneyBar::Refresh()
{
    NotifacitionManager::Post(NotifyType::Msg_OnMoneyUICmd, "Refresh");
}

void MoneyBar::Set(int32_t n)
{
    NotifacitionManager::Post(NotifyType::Msg_OnMoneyUICmd, nullptr, "Set", n);
}

// No coin flies from here: a bar that receives the command runs NumberAdd, which raises the number
// and pulses the icon.
void MoneyBar::AddWithAni(int32_t n)
{
    NotifacitionManager::Post(NotifyType::Msg_OnMoneyUICmd, nullptr, "FlyAdd", n);
}

// ---------------------------------------------------------------------------------------
// MoneyFly

void MoneyFly::Collect()
{
    // Both Start and Play come here, as Play may run first. Collecting again would turn coins in
    // flight transparent.
    if (collected_)
        return;
    collected_ = true;
    imgs.clear();
    for (Engine::Image* image : gameObject()->GetComponentsInChildren<Engine::Image>(true))
        if (image->gameObject() != gameObject()) {
            imgs.emplace_back(image);
            UICommpentExtensionMethodes::SetAlpha(image, 0.0f);
        }
}

void MoneyFly::Start()
{
    Collect();
}

void MoneyFly::Play(int32_t number, std::function<void()> cb)
{
    Collect();
    callback = std::move(cb);
    FlyCount = 0;
    const auto n = static_cast<int32_t>(imgs.size());
    if (n == 0) {
        TernDebug::Warnning("MoneyFly '" + gameObject()->name() + "': no coin images, nothing flies");
        return;
    }
    const int32_t share = number / n;
    const Engine::Vector3 start = transform()->position();
    MoneyBar* bar = moneyBar.Get();
    // Without a bar icon the coins fly out and return to where they started, and their landings
    // still count.
    Engine::Vector3 end = start;
    if (bar && bar->moneyIco)
        end = bar->moneyIco->transform()->position();
    else
        TernDebug::Warnning("MoneyFly '" + gameObject()->name() + "': no money bar icon to fly to");
    // The landing callback holds this handle, not a bare pointer, so a flight that outlasts this
    // object does nothing on arrival.
    Engine::Ref<MoneyFly> self(this);
    for (int32_t i = 0; i < n; ++i) {
        Engine::Image* coin = imgs[static_cast<size_t>(i)].Get();
        if (!coin)
            continue;
        Engine::Transform* t = coin->transform();
        t->SetPosition(start);
        UICommpentExtensionMethodes::SetAlpha(coin, 1.0f);
        const float radians = static_cast<float>(LeaveAngle(i, n)) * 3.14159265f / 180.0f;
        const auto r = static_cast<float>(Engine::Random::Range(80, 120));
        // Angle 0 points up and grows counterclockwise: 90 degrees with r = 100 puts the coin 100
        // units to the left of the start.
        const Engine::Vector3 out = start + r * Engine::Vector3 { -std::sin(radians), std::cos(radians), 0.0f };
        auto flight = Engine::Tweens::Sequence();
        // Duration is distance over speed, so a coin thrown 120 units takes 1.5 times as long as
        // one thrown 80.
        flight->Append(Engine::Tweens::TweenMove(t, out, glm::length(out - start) / OutSpeed));
        flight->AppendInterval(Hold);
        flight->Append(Engine::Tweens::TweenMove(t, end, glm::length(end - out) / InSpeed));
        flight->AppendCallback([self, share] {
            if (MoneyFly* fly = self.Get()) {
                if (MoneyBar* b = fly->moneyBar.Get())
                    b->NumberAdd(share);
                fly->Land();
            }
        });
        Engine::Tweens::BindToObject(flight, coin);
    }
}

void MoneyFly::Land()
{
    // Coins are hidden in landing order, whichever coin has just arrived.
    if (FlyCount >= 0 && static_cast<size_t>(FlyCount) < imgs.size())
        UICommpentExtensionMethodes::SetAlpha(imgs[static_cast<size_t>(FlyCount)].Get(), 0.0f);
    ++FlyCount;
    // Each coin ticks a little higher than the one before, up to a fifth above the first.
    PellSoundPlay::PlayWithPitch(
        SoundPack::Coin_Tick, 1.0f + 0.5f * std::min(1.0f, static_cast<float>(FlyCount) / 12.0f));
    if (FlyCount == static_cast<int32_t>(imgs.size()) && callback) {
        // Runs a copy, because the callback may call Play again, which replaces the stored
        // function while it is still executing.
        auto done = callback;
        done();
    }
}

} // namespace TernFramework::Core
