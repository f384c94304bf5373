// UITostaManager: short floating messages on a canvas of their own, above the screens.
// UIToast: one message; it rises from below the bottom edge, waits, fades out and
// destroys itself. Several toasts may be on screen at once, each on its own sequence.
#pragma once

#include "framework/resources/IResLoadCallback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <any>
#include <string>

namespace Engine {
class Canvas;
class CanvasGroup;
class Label;
} // namespace Engine

namespace TernFramework::Core {

class UITostaManager : public Engine::Behaviour, public IResLoadCallback {
public:
    static inline Engine::Ref<UITostaManager> instance;
    static constexpr const char* ToastPath = "FrameworkRes/Toast/Toast";

    Engine::Ref<Engine::Canvas> canvas;

    // Called by the UI kit only.
    void Init();
    // The toast appears in a later frame.
    void ShowToast(const std::string& text);

    void OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data) override;
};

class UIToast : public Engine::Behaviour {
public:
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::Label> text;

    // Seconds of each phase of a toast's life.
    static constexpr float RiseTime = 0.8f;
    static constexpr float HoldTime = 0.5f;
    static constexpr float FadeTime = 0.6f;
    static constexpr float StartY = -150.0f; // screen pixels: just below the bottom edge
    static constexpr float EndY = 300.0f;

    void Begin(const std::string& message);
};

} // namespace TernFramework::Core
