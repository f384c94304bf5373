// Dropdown value and caption; building and tearing down the option list.
#include "platform/ui/Dropdown.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

// The value is clamped before it is compared, so with three options and 2 selected, Set(9) changes
// nothing and does not notify. The caption is refreshed even then, and before the listeners run,
// so they see it up to date. Without options the value is 0.
void Dropdown::Set(int value, bool notify)
{
    const int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int value)
{
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value)
{
    Set(value, false);
}

// The value returns to 0 without onValueChanged being invoked.
void Dropdown::ClearOptions()
{
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

// Keeps the selected index. The refresh matters when the list was empty, as index 0 now names a
// real option.
void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& t : texts)
        options.push_back({ t, nullptr });
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

// The index is checked again here because the options can change without going through Set; out of
// range, the caption is emptied.
void Dropdown::RefreshShownValue()
{
    const OptionData* shown
        = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Label* caption = captionText.Get())
        caption->text = shown ? shown->text : std::string();
    if (Image* image = captionImage.Get()) {
        image->sprite = shown ? shown->image : nullptr;
        // An image without a sprite would show as a plain rectangle, as the list backgrounds below
        // do, so it is switched off.
        image->SetEnabled(image->sprite != nullptr);
    }
}

void Dropdown::Start()
{
    RefreshShownValue();
}

// The blocker hangs under the root canvas, not under this object, so without Hide it would stay
// behind and go on catching clicks.
void Dropdown::OnDisable()
{
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// Builds two objects: a blocker over the whole root canvas that closes the list on a click
// elsewhere, and the list itself with one button per option. Does nothing when already open, not
// interactable, or without a canvas above.
void Dropdown::Show()
{
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable())
        return;
    auto* self = ObjectCast<RectTransform>(transform());
    auto* canvas = GetComponentInParent<Canvas>();
    if (!self || !canvas)
        return;
    RectTransform* root = canvas->rootCanvas()->rectTransform();
    // An item height of zero or less means the dropdown's own height.
    const float height = itemHeight > 0.0f ? itemHeight : self->rect().height;
    const float fontSize = captionText ? captionText->fontSize : height * 0.5f;

    RectTransform* blocker = CreateUIObject("Blocker", root);
    blocker->SetAnchors({ 0, 0 }, { 1, 1 });
    blocker->SetSizeDelta({ 0, 0 });
    auto* blockerCanvas = blocker->gameObject()->AddComponent<Canvas>();
    // A nested canvas draws separately only when it overrides sorting. One order below the list,
    // the blocker covers canvases of lower order but leaves the items clickable.
    blockerCanvas->overrideSorting = true;
    blockerCanvas->sortingOrder = listSortingOrder - 1;
    // Invisible, but still a target for ray casts, which the button needs to receive the click.
    blocker->gameObject()->AddComponent<Image>()->color = Color::clear;
    // The callbacks hold this reference and test it before use, instead of relying on a bare
    // pointer to the dropdown.
    Ref<Dropdown> me(this);
    blocker->gameObject()->AddComponent<Button>()->onClick.AddListener(this, [me] {
        if (me)
            me->Hide();
    });
    blocker_ = blocker->gameObject();

    RectTransform* list = CreateUIObject("Dropdown List", self);
    // Anchored to the dropdown's bottom edge with the pivot at its own top, the list hangs
    // downwards at the dropdown's width.
    list->SetAnchors({ 0, 0 }, { 1, 0 });
    list->SetPivot({ 0.5f, 1.0f });
    list->SetSizeDelta({ 0, height * static_cast<float>(options.size()) });
    list->SetAnchoredPosition({ 0, 0 });
    auto* listCanvas = list->gameObject()->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = listSortingOrder;
    list->gameObject()->AddComponent<Image>()->color = listColor;
    list_ = list->gameObject();

    for (size_t i = 0; i < options.size(); ++i) {
        RectTransform* item = CreateUIObject("Item " + std::to_string(i) + ": " + options[i].text, list);
        item->SetAnchors({ 0, 1 }, { 1, 1 });
        item->SetPivot({ 0.5f, 1.0f });
        item->SetSizeDelta({ 0, height });
        // Items stack down from the list's top: at height 40, item 2 starts at -80 and ends at
        // -120, the bottom of a three-item list.
        item->SetAnchoredPosition({ 0, -height * static_cast<float>(i) });
        item->gameObject()->AddComponent<Image>()->color
            = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        const int index = static_cast<int>(i);
        item->gameObject()->AddComponent<Button>()->onClick.AddListener(this, [me, index] {
            if (!me)
                return;
            // Closing comes first, so listeners of onValueChanged find the list gone and a Show
            // from one of them is not undone here.
            me->Hide();
            me->SetValue(index);
        });
        RectTransform* text = CreateUIObject("Item Label", item);
        text->SetAnchors({ 0, 0 }, { 1, 1 });
        text->SetOffsetMin({ height * 0.3f, 0 });
        text->SetOffsetMax({ -height * 0.3f, 0 });
        auto* label = text->gameObject()->AddComponent<Label>();
        label->text = options[i].text;
        label->fontSize = fontSize;
        label->color = itemTextColor;
        label->verticalAlignment = VerticalAlignment::Middle;
        // Lets the click through to the item's button behind the text.
        label->raycastTarget = false;
        if (captionText)
            label->font = captionText->font;
    }
}

// Can be called when nothing is open: a part that is unset or already destroyed is skipped, and
// both references end up empty.
void Dropdown::Hide()
{
    for (Ref<GameObject>* part : { &list_, &blocker_ }) {
        if (GameObject* o = part->Get()) {
            o->SetActive(false); // gone from drawing and ray casts at once
            Destroy(o);
        }
        part->Reset();
    }
}

// Gives an empty vector while the list is closed. The pointers are to objects that Hide destroys,
// so they must not be kept past it.
std::vector<GameObject*> Dropdown::listItems() const
{
    std::vector<GameObject*> items;
    if (GameObject* list = list_.Get())
        for (size_t i = 0; i < list->childCount(); ++i)
            items.push_back(list->GetChild(i));
    return items;
}

} // namespace Engine
