#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Tells when the learner presses anywhere but on this panel (a menu that closes when tapped beside it).
class ClickedOutsideRectTransform : public engine::Behaviour {
public:
    // The camera the interface is seen through. The game's canvases are drawn over the screen, where a
    // panel's screen rectangle is exact, so none is needed; it is kept for a panel placed in the world.
    engine::Ref<engine::Camera> uiCamera;
    engine::EventList<> OnClickedOutside;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
