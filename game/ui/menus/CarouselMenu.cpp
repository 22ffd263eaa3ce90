/*
 * Moves a row of items by one number, currentOffset, which LayOut turns into item positions.
 * Dragging shifts only targetOffset and records a velocity; Step then eases the row towards the
 * target while held, coasts on the velocity after release, and finally settles on the item nearest
 * the middle. CentreOn and Start skip the motion by setting both offsets together. The pager set
 * up in OnEnable reaches the same state through CentreOn.
 */
#include "game/ui/menus/CarouselMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

float CarouselMenu::ItemWidth(int index) const {
    if (index < 0 || index >= count() || !menuItems[index]) return 0;
    return menuItems[index]->size().x;
}

// Each item brings one gap after it, and only the row's last item drops it. With three items 100
// wide and a padding of 20, items 0 to 2 make 340, while item 0 alone makes 120, which is exactly
// where item 1's left edge lies.
float CarouselMenu::CalculateWidthOfItems(int start, int end) const {
    start = std::clamp(start, 0, count());
    end = std::clamp(end, 0, count());
    float width = 0;
    for (int i = start; i < end; ++i) width += ItemWidth(i);
    width += itemPadding * static_cast<float>(end - start);
    if (end == count()) width -= itemPadding;
    return width;
}

// The offset that centres the last item, the lowest the row may reach: three items of 100 with
// padding 20 give 50 - 340 = -290.
float CarouselMenu::MinOffset() const {
    if (menuItems.empty()) return 0;
    return ItemWidth(count() - 1) * 0.5f - CalculateWidthOfItems(0, count());
}

float CarouselMenu::MaxOffset() const {
    if (menuItems.empty()) return 0;
    return -ItemWidth(0) * 0.5f;
}

void CarouselMenu::LayOut(float offset) {
    for (int i = 0; i < count(); ++i) {
        if (!menuItems[i]) continue;
        engine::Vector2 at = menuItems[i]->anchoredPosition();
        // The x written is the item's middle. With items of 100, padding 20 and offset -170, item
        // 1 lands at 120 - 170 + 50 = 0, the centre of the row.
        at.x = CalculateWidthOfItems(0, i) + offset + ItemWidth(i) * 0.5f;
        menuItems[i]->SetAnchoredPosition(at);
    }
}

// Items meet at the middle of the gap between them. With items of 100 and padding 20 the first
// border is at 110, so offset -105 still picks item 0 and -115 picks item 1. An empty row gives
// -1.
int CarouselMenu::CentreMostItem() const {
    float start = 0;
    for (int i = 0; i < count(); ++i) {
        const float right = start + itemPadding * 0.5f + ItemWidth(i);
        if (right > -currentOffset) return i;
        start = right + itemPadding * 0.5f;
    }
    return count() - 1;
}

void CarouselMenu::SnapTo(int index) {
    if (index < 0 || index >= count()) return;
    engine::Log::Info("snapping to " + std::to_string(index));
    targetOffset = OffsetCentring(index);
}

void CarouselMenu::OnBeginDrag(engine::PointerEventData&) {
    dragging = true;
    currentStickiness = dragStickiness;
}

void CarouselMenu::OnDrag(engine::PointerEventData& eventData) {
    targetOffset += eventData.delta.x;
    const float dt = engine::Time::deltaTime();
    velocity = dt > 0 ? eventData.delta.x / dt : 0;
    // The std::min keeps the bounds in the order std::clamp requires, even if rounding puts
    // MinOffset a hair above MaxOffset in a row of one item.
    targetOffset = std::clamp(targetOffset, std::min(MinOffset(), MaxOffset()), MaxOffset());
}

void CarouselMenu::OnEndDrag(engine::PointerEventData&) {
    dragging = false;
    currentStickiness = snapStickiness;
}

void CarouselMenu::CentreOn(int index) {
    if (index < 0 || index >= count()) return;
    velocity = 0;
    // Moving both offsets with the velocity at zero leaves Step nothing to animate.
    currentOffset = targetOffset = -(CalculateWidthOfItems(0, index) + ItemWidth(index) * 0.5f);
    LayOut(currentOffset);
}

void CarouselMenu::OnEnable() {
    // Left and Right of the keyboard turn the row a card at a time, the focus on the centred card.
    auto* scope = GetComponentInParent<engine::FocusScope>();
    if (!scope) return;
    // The callbacks outlive this call, so they hold a Ref and test it before each use instead of
    // capturing this.
    engine::Ref<CarouselMenu> self(this);
    auto turn = [self](int step) {
        if (self) self->CentreOn(std::clamp(self->CentreMostItem() + step, 0, self->count() - 1));
    };
    scope->SetPager(
        *this, [turn] { turn(-1); }, [turn] { turn(+1); },
        [self]() -> engine::Selectable* {
            // An empty row must leave here, because CentreMostItem's -1 would become a huge index
            // in the cast below.
            if (!self || self->count() == 0) return nullptr;
            const auto& item = self->menuItems[static_cast<size_t>(self->CentreMostItem())];
            return item ? item->gameObject().GetComponent<engine::Selectable>() : nullptr;
        });
}

void CarouselMenu::OnDisable() {
    if (auto* scope = GetComponentInParent<engine::FocusScope>()) scope->ClearPager(*this);
}

void CarouselMenu::Start() {
    // MaxOffset centres the first item, so a startIndex of 0 or one outside the row needs no
    // further step.
    currentOffset = targetOffset = MaxOffset();
    if (startIndex > 0 && startIndex < count()) {
        currentOffset = targetOffset = OffsetCentring(startIndex);
    }
    LayOut(currentOffset);
}

void CarouselMenu::Update() {
    Step(engine::Time::deltaTime());
}

float CarouselMenu::OffsetCentring(int index) const {
    return -(CalculateWidthOfItems(0, index) + ItemWidth(index) * 0.5f);
}

void CarouselMenu::Step(float dt) {
    if (currentOffset == targetOffset && (dragging || velocity == 0)) return;
    if (dragging) {
        if (std::abs(currentOffset - targetOffset) < 0.01f) {
            currentOffset = targetOffset;
        } else {
            // Covers a share of the gap each frame: stickiness 10 over 0.02 s closes a fifth of
            // it. The cap at 1 stops a frame longer than 0.1 s from overshooting.
            currentOffset += (targetOffset - currentOffset) * std::min(1.0f, currentStickiness * dt);
        }
    } else if (velocity != 0) {
        // Coasting: the release speed dies away, and the row drifts on with it, never past its first or
        // last item; once it is down to a walking pace the row snaps instead of creeping on.
        velocity = std::clamp(velocity, -maxCoastSpeed, maxCoastSpeed);
        if (std::abs(velocity) > snapSpeed)
            velocity -= std::copysign(std::min(std::abs(velocity), drag * dt), velocity);
        else
            velocity = 0;
        currentOffset += velocity * dt;
        const float low = std::min(MinOffset(), MaxOffset()), high = MaxOffset();
        if (currentOffset <= low || currentOffset >= high) {
            currentOffset = std::clamp(currentOffset, low, high);
            velocity = 0;
        }
    } else {
        // Asked once per settling, so the log names the item once rather than every frame.
        const int item = CentreMostItem();
        // The item is chosen from where the row is now, so a target left over from the drag gives
        // way to that item's centre. Exact comparison works because SnapTo stores the result of
        // this same function.
        if (targetOffset != OffsetCentring(item)) SnapTo(item);
        const float gap = targetOffset - currentOffset;
        // The approach slows as it nears; the last hundredth is closed at once so that the row comes to rest
        // (and stops asking to snap) instead of creeping on for ever.
        if (std::abs(gap) < 0.01f)
            currentOffset = targetOffset;
        else
            currentOffset += gap * std::min(1.0f, currentStickiness * dt);
    }
    LayOut(currentOffset);
}

void CarouselMenu::Inspect(engine::Inspector& out) const {
    out.Field("currentOffset", currentOffset);
    out.Field("targetOffset", targetOffset);
    out.Field("velocity", velocity);
    out.Field("dragging", dragging);
    out.Field("currentStickiness", currentStickiness);
    out.Field("centredItem", CentreMostItem());
}
