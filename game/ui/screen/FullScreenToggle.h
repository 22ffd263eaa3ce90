#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The desktop's full-screen switch: its icon shows the state the window is in, and a press switches to the
// other. On a phone or tablet the switch hides itself.
class FullScreenToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> windowedIcon;
    engine::Ref<engine::GameObject> fullscreenIcon;
    int lastWidth = 0;
    int lastHeight = 0;
    bool wasFullScreen = false;

    void ToggleFullScreen();
    // Three quarters of the display, in a window, at 60 Hz.
    void SwitchToWindowed();
    // The whole display at 60 Hz.
    void SwitchToFullScreen();

    void OnEnable() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void RefreshIcons();
};
