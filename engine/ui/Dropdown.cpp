/*
 * Shows one chosen option and opens the full choice as temporary objects under the root canvas.
 * Show() builds a clear blocker and, sorted above it, a list with a button for each option.
 * Clicking a row runs SetValue() and then Hide(), which destroys both objects. Set() clamps the
 * value, updates the caption and image, and only then tells listeners.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The list sorts one above the blocker so that its rows get the pointer first. A canvas with a
// higher order would still cover both.
constexpr int kBlockerSortingOrder = 29999;
constexpr int kListSortingOrder = 30000;
constexpr float kListPadding = 2;
}  // namespace

void Dropdown::Set(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart because its
    // upper bound would be -1, below the lower one, which std::clamp does not allow.
    int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (clamped == _value) {
        // The value stands, but the text or image of its option may have changed, so the display
        // is refreshed without a notification.
        RefreshShownValue();
        return;
    }
    _value = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Listeners are not told. The first option added afterwards is at index 0 and shows at once.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown =
        (_value >= 0 && _value < static_cast<int>(options.size())) ? &options[_value] : nullptr;
    if (Text* caption = captionText.get()) caption->text = shown ? shown->text : std::string();
    if (Image* image = captionImage.get()) {
        image->sprite = shown ? shown->image : nullptr;
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    Canvas* own = GetComponentInParent<Canvas>();
    if (!own) return;
    Canvas& root = own->rootCanvas();
    RectTransform& rootRect = root.rectTransform();

    // Behind the list, over everything else: a press there closes the list.
    GameObject& blocker = GameObject::CreateWith<RectTransform>("Blocker", &rootRect);
    static_cast<RectTransform&>(blocker.transform()).Stretch();
    auto& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.overrideSorting = true;
    blockerCanvas.sortingOrder = kBlockerSortingOrder;
    auto& blockerImage = blocker.AddComponent<Image>();
    // Draws nothing visible, but gives the pointer something to hit across the screen.
    blockerImage.color = Colors::Clear;
    auto& blockerButton = blocker.AddComponent<Button>();
    blockerButton.transition = Selectable::Transition::None;
    blockerButton.navigation = Selectable::Navigation::None;
    blockerButton.onClick.AddListener([this] { Hide(); });
    _blocker = &blocker;

    // The list below the dropdown, or above it when it would leave the screen.
    RectTransform& self = rectTransform();
    auto corners = self.GetWorldCorners();
    // Corners are taken into the root's space, since the list is placed and sized there and the
    // dropdown may sit under parents with other scales.
    Vector2 lowerLeft(rootRect.InverseTransformPoint(corners[0]));
    Vector2 upperRight(rootRect.InverseTransformPoint(corners[2]));
    float width = upperRight.x - lowerLeft.x;
    float rowHeight = itemHeight > 0 ? itemHeight : upperRight.y - lowerLeft.y;
    int count = static_cast<int>(options.size());
    float height = rowHeight * count + 2 * kListPadding;
    // Five rows of 30 need 5 * 30 + 2 * 2 = 154 units. With the root's bottom at -300, a dropdown
    // whose lower edge is at -100 opens downwards (-254), and one at -200 opens upwards (-354).
    // The space above is not tested.
    bool below = lowerLeft.y - height >= rootRect.rect().yMin();

    GameObject& list = GameObject::CreateWith<RectTransform>("Dropdown List", &rootRect);
    auto& listRect = static_cast<RectTransform&>(list.transform());
    listRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the list's edge that touches the dropdown, so the list grows away from it.
    listRect.SetPivot({0, below ? 1.0f : 0.0f});
    listRect.SetSizeDelta({width, height});
    listRect.SetAnchoredPosition({lowerLeft.x, below ? lowerLeft.y : upperRight.y});
    auto& listCanvas = list.AddComponent<Canvas>();
    listCanvas.overrideSorting = true;
    listCanvas.sortingOrder = kListSortingOrder;
    list.AddComponent<Image>().color = listColor;
    _list = &list;

    int fontSize = itemFontSize > 0 ? itemFontSize : (captionText ? captionText->fontSize : 14);
    for (int i = 0; i < count; ++i) {
        GameObject& item = GameObject::CreateWith<RectTransform>(
            "Item " + std::to_string(i) + ": " + options[i].text, &listRect);
        auto& itemRect = static_cast<RectTransform&>(item.transform());
        // Rows hang from the list's top edge and stretch to its width less the padding. At height
        // 30 their tops lie at -2, -32, -62 and so on.
        itemRect.SetAnchors({0, 1}, {1, 1});
        itemRect.SetPivot({0.5f, 1});
        itemRect.SetSizeDelta({-2 * kListPadding, rowHeight});
        itemRect.SetAnchoredPosition({0, -kListPadding - rowHeight * i});
        item.AddComponent<Image>().color = i == _value ? selectedItemColor : itemColor;
        auto& button = item.AddComponent<Button>();
        // The index is captured by value, as the loop variable is gone by the time of the click.
        // Picking the current row notifies nobody but still closes the list.
        button.onClick.AddListener([this, i] {
            SetValue(i);
            Hide();
        });

        GameObject& label = GameObject::CreateWith<RectTransform>("Item Label", &itemRect);
        auto& labelRect = static_cast<RectTransform&>(label.transform());
        labelRect.Stretch();
        labelRect.SetOffsetMin({8, 0});
        labelRect.SetOffsetMax({-8, 0});
        auto& text = label.AddComponent<Text>();
        text.text = options[i].text;
        text.fontSize = fontSize;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.horizontalOverflow = HorizontalWrapMode::Overflow;
        // Leaves the pointer to the row's own image and button behind the label.
        text.raycastTarget = false;
        if (i == _value) button.Select();
    }
}

// Can run from a click on the very row or blocker it destroys. Resetting the references makes a
// further call do nothing.
void Dropdown::Hide() {
    for (Ref<GameObject>* ref : {&_list, &_blocker}) {
        if (GameObject* go = ref->get()) {
            go->SetActive(false);
            Destroy(go);
        }
        ref->reset();
    }
}

void Dropdown::OnDisable() {
    // The list is a child of the root canvas, not of the dropdown, so it would stay open if it
    // were not closed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}
void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::Inspect(Inspector& inspector) const {
    inspector.Field("value", _value);
    inspector.Field("expanded", IsExpanded());
}

}  // namespace engine
