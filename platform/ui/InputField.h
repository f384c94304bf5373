// InputField: a one-line text entry. A press selects (focuses) it; while focused it takes
// the typed text of the input layer each frame, Backspace removes the last character,
// Return submits and ends the edit, Escape ends it. Pressing elsewhere ends the edit too.
// The text is shown through `textComponent` (with a caret while focused); `placeholder`
// shows while the text is empty.
#pragma once

#include "platform/ui/Selectable.h"

#include <string>

namespace Engine {

class Label;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // code points; 0 is unlimited
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    [[nodiscard]] bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

private:
    [[nodiscard]] std::u32string Filter(std::u32string_view typed, const std::u32string& current) const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0.0;
};

} // namespace Engine
