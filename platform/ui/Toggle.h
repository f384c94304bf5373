// Toggle: an on/off selectable whose click flips it; its `graphic` (the check mark)
// shows while on.
#pragma once

#include "platform/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Show(bool instant);
    bool isOn_ = true;
};

} // namespace Engine
