// Text entry: filtering of typed characters, editing keys and the shown text.
#include "platform/ui/InputField.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <cmath>

namespace Engine {
namespace {

// Edits a single line of text while the field has focus and shows the result through a label. Each
// frame Update passes the typed characters through Filter, applies Backspace and stores the
// outcome with SetText, which refreshes the label and then notifies listeners. Focus normally
// follows the event system's selection: activating selects the object and comes back through
// OnSelect, and losing the selection reaches DeactivateInputField through OnDeselect.
bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
bool IsAlphaNumeric(char32_t c)
{
    return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

} // namespace

void InputField::SetTextWithoutNotify(std::string value)
{
    text_ = std::move(value);
    Refresh();
}

void InputField::SetText(std::string value)
{
    // An unchanged value raises no event, so a listener that writes the same text back does not
    // start a loop.
    if (value == text_)
        return;
    text_ = std::move(value);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField()
{
    if (!IsInteractable())
        return;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject()) {
        es->SetSelectedGameObject(gameObject()); // comes back through OnSelect
        return;
    }
    if (!focused_) {
        focused_ = true;
        focusTime_ = Time::unscaledTimeAsDouble();
        Refresh();
    }
}

void InputField::DeactivateInputField()
{
    if (!focused_)
        return;
    // Cleared before the event, so if a listener causes another deselect the guard above stops a
    // second onEndEdit.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& eventData)
{
    Selectable::OnSelect(eventData);
    // Selecting a field that already has focus leaves its caret timing alone.
    if (IsInteractable() && !focused_) {
        focused_ = true;
        focusTime_ = Time::unscaledTimeAsDouble();
        Refresh();
    }
}

void InputField::OnDeselect(BaseEventData& eventData)
{
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnDisable()
{
    // Disabling drops focus without raising onEndEdit, and a deselect arriving after this finds
    // nothing to end.
    focused_ = false;
    Selectable::OnDisable();
}

std::u32string InputField::Filter(std::u32string_view typed, const std::u32string& current) const
{
    std::u32string out;
    // Counts existing and accepted characters together: with a limit of 5 and 3 present, two more
    // fit.
    size_t length = current.size();
    bool haveDot = current.find(U'.') != std::u32string::npos;
    for (char32_t c : typed) {
        // Control characters such as backspace or newline are not text here; Update handles those
        // keys itself.
        if (c < 0x20 || c == 0x7F)
            continue;
        if (characterLimit > 0 && length >= static_cast<size_t>(characterLimit))
            break;
        bool ok = true;
        switch (contentType) {
        case ContentType::IntegerNumber:
            ok = IsDigit(c) || (c == U'-' && length == 0);
            break;
        case ContentType::DecimalNumber:
            ok = IsDigit(c) || (c == U'-' && length == 0) || (c == U'.' && !haveDot);
            // Remembers a dot accepted within this batch too, so "1.2.3" comes out as "1.23".
            haveDot = haveDot || c == U'.';
            break;
        case ContentType::Alphanumeric:
            ok = IsAlphaNumeric(c);
            break;
        case ContentType::Standard:
        case ContentType::Password:
            break;
        }
        if (ok) {
            out.push_back(c);
            ++length;
        }
    }
    return out;
}

void InputField::Update()
{
    if (!focused_)
        return;
    Runtime* rt = Runtime::Current();
    if (!rt)
        return;
    const InputState& in = rt->input();
    // Works in code points, so Backspace removes a whole character and not one byte of its UTF-8
    // form.
    std::u32string current = DecodeUtf8(text_);
    const std::u32string typed = Filter(DecodeUtf8(in.inputString()), current);
    bool changed = !typed.empty();
    current += typed;
    // Runs after the typed text is added, so a character typed in the same frame is the one
    // removed.
    if (in.GetKeyDown(KeyCode::Backspace) && !current.empty()) {
        current.pop_back();
        changed = true;
    }
    if (changed)
        SetText(EncodeUtf8(current));
    if (in.GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text_);
        // An onSubmit listener may have moved the selection already, so it is cleared only while
        // it is still this field.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr); // ends the edit through OnDeselect
        else
            DeactivateInputField();
    } else if (in.GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
    }
}

void InputField::LateUpdate()
{
    Selectable::LateUpdate();
    Refresh();
}

void InputField::Refresh()
{
    if (Label* label = textComponent.Get()) {
        std::string shown = text_;
        if (contentType == ContentType::Password)
            shown = std::string(DecodeUtf8(text_).size(), '*');
        // Visible for the first half of each second since focus: on at 2.3 seconds, off at 2.7.
        const bool caretOn = focused_ && std::fmod(Time::unscaledTimeAsDouble() - focusTime_, 1.0) < 0.5;
        if (caretOn)
            shown += "|";
        // Typed markup has to appear as written instead of being read as tags.
        label->richText = false;
        label->text = std::move(shown);
    }
    if (Graphic* p = placeholder.Get())
        p->SetEnabled(text_.empty() && !focused_);
}

} // namespace Engine
