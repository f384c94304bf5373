/*
 * Registers the builder of the toast prefab under the path UITostaManager names. The builder makes
 * one root holding the UIToast, its canvas group and the background image, with a stretched label
 * as child, and hands the group and the label to the toast. Raycasts are off on both image and
 * label, so a toast does not block taps.
 */
#include "content/ui/ToastTemplate.h"

#include "content/ui/UIArt.h"
#include "framework/ui/UITostaManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Content {

void RegisterToastTemplate()
{
    Engine::Runtime::Require("RegisterToastTemplate")
        .resources()
        .RegisterPrefab(TernFramework::Core::UITostaManager::ToastPath, [](Engine::GameObject& root) {
            auto* rt = root.ReplaceTransform<Engine::RectTransform>();
            rt->SetSizeDelta({ 760, 140 });
            auto* toast = root.AddComponent<TernFramework::Core::UIToast>();
            toast->group = root.AddComponent<Engine::CanvasGroup>();
            auto* back = root.AddComponent<Engine::Image>();
            back->sprite = UIArt::Panel();
            // Slicing keeps the corners round when the square panel sprite is stretched to 760 x
            // 140.
            back->type = Engine::Image::Type::Sliced;
            back->color = Engine::Color { 0.12f, 0.1f, 0.2f, 0.88f };
            back->raycastTarget = false;
            auto* textRt = Engine::CreateUIObject("Text", rt);
            textRt->SetAnchors({ 0, 0 }, { 1, 1 });
            // With stretched anchors the size delta is relative to the parent: -40 makes the label
            // 720 wide inside 760, at full height.
            textRt->SetSizeDelta({ -40, 0 });
            auto* label = textRt->gameObject()->AddComponent<Engine::Label>();
            label->fontSize = 52;
            label->color = Engine::Color::white;
            label->horizontalAlignment = Engine::HorizontalAlignment::Center;
            label->verticalAlignment = Engine::VerticalAlignment::Middle;
            label->raycastTarget = false;
            toast->text = label;
        });
}

} // namespace Content
