/*
 * Runs a screen's life: OnInit collects its components, OnLogic steps them, and Close goes through
 * UIManager, which calls OnClose. A plain screen is removed there at once, while an animated one
 * starts its closing animation and stays until OnCloseAnimationEnd. Both paths end in
 * RemoveFormCanvas.
 */
#include "framework/ui/UIRoot.h"

#include "framework/core/TernDebug.h"
#include "framework/ui/UIAnimationRes.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace TernFramework::Core {

void UIRoot::OnInit()
{
    uiComments.clear();
    // The search also finds this root; keeping it would make OnLogic call itself without end.
    for (UIBase* component : gameObject()->GetComponentsInChildren<UIBase>(true))
        if (component != this)
            uiComments.emplace_back(component);
}

void UIRoot::OnLogic()
{
    // A component may destroy others while it is stepped; each is looked up afresh.
    for (size_t i = 0; i < uiComments.size(); ++i)
        if (UIBase* component = uiComments[i].Get())
            component->OnLogic();
}

void UIRoot::OnClose()
{
    RemoveFormCanvas();
}

void UIRoot::Close()
{
    if (UIManager* manager = UIManager::instance.Get())
        manager->CloseUI(this);
    else
        TernDebug::Warnning("UIRoot: no UIManager to close " + gameObject()->name());
}

void UIRoot::RemoveFormCanvas()
{
    // Closing can be asked for more than once; the flag lets only the first call detach and
    // destroy the object.
    if (isDestory)
        return;
    isDestory = true;
    transform()->SetParent(nullptr, false);
    Engine::Destroy(gameObject());
}

void UIAnimationRoot::OnOpen(const std::any& data)
{
    if (UIAnimationRes* res = uIAnimationRes.Get())
        res->Open();
    else
        TernDebug::Warnning(
            "UIAnimationRoot " + gameObject()->name() + ": no uIAnimationRes, opened without animation");
}

void UIAnimationRoot::OnClose()
{
    if (UIAnimationRes* res = uIAnimationRes.Get()) {
        // Removal now depends on OnCloseAnimationEnd being called.
        res->Close();
        return;
    }
    // Without an animation driver nothing would ever end the close: remove at once.
    TernDebug::Warnning("UIAnimationRoot " + gameObject()->name() + ": no uIAnimationRes, closed without animation");
    RemoveFormCanvas();
}

void UIAnimationRoot::OnCloseAnimationEnd()
{
    RemoveFormCanvas();
}

} // namespace TernFramework::Core
