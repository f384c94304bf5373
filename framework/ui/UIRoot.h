// UIRoot: the base of every screen. UIAnimationRoot: a screen that animates in and out
// through the UIAnimationRes on it.
//
// Lifetime: a screen is created from its template when opened, stepped by the manager
// while it is in the manager's list, and destroyed by RemoveFormCanvas: at once on
// close for a plain screen, at the end of the close animation for an animated one (it
// is already out of the list, and its name free, while that animation plays).
#pragma once

#include "framework/ui/UIBase.h"
#include "platform/engine/Object.h"

#include <any>
#include <vector>

namespace TernFramework::Core {

class UIAnimationRes;

class UIRoot : public UIBase {
public:
    // Every UIBase below the screen (inactive ones included), in hierarchy order.
    std::vector<Engine::Ref<UIBase>> uiComments;
    // Whether closing releases the screen's name in the manager's single-instance list.
    bool isSingle = true;
    // Set once the screen object has been scheduled for destruction.
    bool isDestory = false;

    void OnInit() override;
    // Steps every component of uiComments in order; overrides call this first.
    void OnLogic() override;
    virtual void OnOpen(const std::any& data) { }
    virtual void OnClose();

    // The same as UIManager::instance->CloseUI(this).
    void Close();

protected:
    void RemoveFormCanvas();
};

class UIAnimationRoot : public UIRoot {
public:
    Engine::Ref<UIAnimationRes> uIAnimationRes;

    // Starts the open animation.
    void OnOpen(const std::any& data) override;
    // Starts the close animation; the screen stays on the canvas until it ends.
    void OnClose() override;
    virtual void OnOpenAnimation() { }
    virtual void OnOpenAnimationEnd() { }
    virtual void OnCloseAnimation() { }
    // Destroys the screen; overrides call this last.
    virtual void OnCloseAnimationEnd();
};

} // namespace TernFramework::Core
