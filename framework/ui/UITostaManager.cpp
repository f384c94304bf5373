/*
 * Shows a message by loading a template and letting the new instance run its own short life. Init
 * must run first, or toasts get no canvas as their parent. ShowToast sends the message along with
 * the load request, OnLoad receives it with the loaded object and passes it to Begin, and Begin's
 * tween sequence ends by destroying that object. The manager keeps no list of toasts, so
 * overlapping ones share only the canvas.
 */
#include "framework/ui/UITostaManager.h"

#include "framework/core/TernDebug.h"
#include "framework/resources/ResManager.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITweens.h"

namespace TernFramework::Core {

void UITostaManager::Init()
{
    canvas = UIManager::SetUpCanvas(*this, 100, nullptr);
}

void UITostaManager::ShowToast(const std::string& text)
{
    ResManager* res = ResManager::instance.Get();
    if (!res) {
        TernDebug::Error("UITostaManager: no resource manager to show the toast \"" + text + "\"");
        return;
    }
    // The message travels as a std::string because OnLoad casts to exactly that type; a char
    // pointer here would give a blank toast.
    res->LoadRes<Engine::Prefab>(ToastPath, 1, this, true, text);
}

void UITostaManager::OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data)
{
    auto* object = _obj.As<Engine::GameObject>();
    if (!object)
        return;
    auto* toast = object->GetComponentInChildren<UIToast>(true);
    if (!toast) {
        TernDebug::Error("UITostaManager: the template '" + path + "' has no UIToast");
        // Only Begin arranges for the instance to be destroyed, so one that cannot reach it has to
        // go here.
        Engine::Destroy(object);
        return;
    }
    Engine::Canvas* target = canvas.Get();
    object->transform()->SetParent(target ? target->transform() : nullptr, false);
    const auto* message = std::any_cast<std::string>(&_data);
    toast->Begin(message ? *message : std::string {});
}

void UIToast::Begin(const std::string& message)
{
    if (Engine::Label* label = text.Get())
        label->text = message;
    else
        TernDebug::Warnning("UIToast " + gameObject()->name() + ": no text label");
    Engine::Transform* t = transform();
    // Whole-number halving: odd widths put the toast half a pixel left of the centre.
    t->SetPosition(
        { static_cast<float>(Engine::Screen::width() / 2), StartY, 0.0f }); // NOLINT(bugprone-integer-division)
    Engine::GameObject* self = gameObject();
    // The phases add up to 0.8 + 0.5 + 0.6 = 1.9 seconds; the plain interval that replaces a
    // missing fade keeps that total.
    auto sequence = Engine::Tweens::Sequence();
    sequence->Append(Engine::Tweens::TweenMoveY(t, EndY, RiseTime));
    sequence->AppendInterval(HoldTime);
    if (Engine::CanvasGroup* g = group.Get())
        sequence->Append(Engine::Tweens::TweenFade(g, 0.0f, FadeTime));
    else {
        TernDebug::Warnning("UIToast " + self->name() + ": no canvas group, the toast ends without a fade");
        sequence->AppendInterval(FadeTime);
    }
    // Held as a Ref because the object may already be gone when the sequence completes.
    Engine::Ref<Engine::GameObject> owner(self);
    sequence->OnComplete([owner] {
        if (Engine::GameObject* o = owner.Get())
            Engine::Destroy(o);
    });
    Engine::Tweens::BindToObject(sequence, self);
}

} // namespace TernFramework::Core
