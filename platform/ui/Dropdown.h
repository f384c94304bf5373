// Dropdown: a selectable that shows the chosen option in its caption and, when clicked,
// opens a list of its options below itself. The list and a full-screen blocker behind it
// are made when the list opens (each on a canvas of its own that draws above the rest)
// and destroyed when it closes; picking an option sets `value`, a click on the blocker
// just closes.
#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Image;
class Label;
class Sprite;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Label> captionText;
    Ref<Image> captionImage;
    UIEvent<int> onValueChanged;

    // The list's look. itemHeight 0 takes the dropdown's own height.
    float itemHeight = 0.0f;
    Color listColor { 1, 1, 1, 1 };
    Color itemColor { 1, 1, 1, 1 };
    Color selectedItemColor { 0.85f, 0.9f, 1.0f, 1 };
    Color itemTextColor { 0.2f, 0.2f, 0.2f, 1 };
    int listSortingOrder = 30000;

    [[nodiscard]] int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void RefreshShownValue();

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(list_); }
    // The option buttons of the open list (empty when closed), for tests and bots.
    [[nodiscard]] std::vector<GameObject*> listItems() const;

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int value, bool notify);
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    int value_ = 0;
};

} // namespace Engine
