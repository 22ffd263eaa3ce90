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
    int lastWidth = 0;  // the learner's window, in pixels, to come back to from full screen
    int lastHeight = 0;
    bool wasFullScreen = false;

    void ToggleFullScreen();
    // Back to the window the learner had before full screen (when the run started in full screen, the
    // window of the last run, else three quarters of the display).
    void SwitchToWindowed();
    // The whole display, in its own mode at its own refresh rate; remembers the window to come back to.
    void SwitchToFullScreen();

    void OnEnable() override;
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void RefreshIcons();
};
