#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image;
class Text;

// A choice among options: the caption shows the chosen one; a press opens a list of every option over
// the rest of the interface ("Dropdown List", with children "Item 0: <text>" and so on, on the root canvas)
// and a transparent blocker behind it; choosing an item sets the value, pressing anywhere else closes the
// list unchanged.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    EventList<int> onValueChanged;

    // The list's look.
    float itemHeight = 0;  // 0: the dropdown's own height
    int itemFontSize = 0;  // 0: the caption's size
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.85f, 0.9f, 1, 1};
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1};

    int value() const { return _value; }
    // Clamped to the options; raises onValueChanged when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the current option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    GameObject* list() const { return _list.get(); }

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void Inspect(Inspector& inspector) const override;

private:
    void Set(int value, bool notify);
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
    int _value = 0;
};

}  // namespace engine
