#include "game/screens/ScreenRoot.h"

#include "framework/core/TernDebug.h"
#include "framework/ui/UIAnimationRes.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

using namespace TernFramework::Core;

void GameScreenRoot::OnOpen(const std::any& data)
{
    if (uIAnimationRes) {
        UIAnimationRoot::OnOpen(data);
        return;
    }
    TernDebug::Warnning("Screen " + gameObject()->name() + ": no open animation; shown at once");
    OnOpenAnimationEnd();
}

void GameScreenRoot::OnClose()
{
    // A screen on its way out takes no more taps: they belong to what it uncovers.
    if (auto* group = GetComponent<Engine::CanvasGroup>())
        group->blocksRaycasts = false;
    if (uIAnimationRes) {
        UIAnimationRoot::OnClose();
        return;
    }
    OnCloseAnimationEnd();
}
