#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"

namespace engine {
class RectTransform;
}

// A horizontal row of items the learner drags sideways. The row follows the finger with some give, coasts
// on after a quick release (never past the first or last item), slows down and settles promptly with the
// item nearest the middle centred.
//
// Offsets are in the row's own units: at offset 0 the left edge of the first item sits at the row's centre.
class CarouselMenu : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    float dragStickiness = 10;
    float snapStickiness = 10;
    float drag = 30;
    float itemPadding = 0;
    // A flick coasts no faster than this (units per second) and snaps once slowed to `snapSpeed`.
    float maxCoastSpeed = 2400;
    float snapSpeed = 240;
    std::vector<engine::Ref<engine::RectTransform>> menuItems;
    float currentStickiness = 0;
    float targetOffset = 0;
    float currentOffset = 0;
    bool dragging = false;
    float velocity = 0;
    // The item centred when the carousel first runs (the first one unless the scene says otherwise).
    int startIndex = 0;

    // Sum of the widths of items start to end - 1 with the gaps between them.
    float CalculateWidthOfItems(int start, int end) const;
    float MinOffset() const;
    float MaxOffset() const;
    // Aims at centring item `index`; ignores indices outside the items.
    void SnapTo(int index);
    // Places the items for the offset.
    void LayOut(float offset);
    // The item the row would settle on now.
    int CentreMostItem() const;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Centres item `index` at once (the keyboard's Left and Right); ignores indices outside the items.
    void CentreOn(int index);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

    // One frame of motion over `deltaTime` seconds (Update runs it with the frame's time).
    void Step(float deltaTime);

private:
    float ItemWidth(int index) const;
    // The offset that centres item `index`.
    float OffsetCentring(int index) const;
    int count() const { return static_cast<int>(menuItems.size()); }
};
