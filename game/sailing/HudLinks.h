#pragma once

// What the sailing behaviours read from and show on the heads-up display and the follow camera. Each call
// finds the scene's widgets afresh, so a boat works in a scene without a display (the calls then do
// nothing and the getters give none).

#include <string_view>

namespace engine {
class Slider;
}

namespace hud {

// The display's rudder slider (its value is the rudder angle in degrees), or none.
engine::Slider* RudderSlider();
// The display's boom slider (the sheet setting), or none.
engine::Slider* BoomSlider();
// The slider exists and its object is shown.
bool IsShown(const engine::Slider* slider);
void ShowPointOfSail(std::string_view name);
void ShowWarning(std::string_view text);
void HideMessage();

}  // namespace hud

namespace followcam {

// Sets the main camera's follow camera to follow the learner's boat (true) or to hold still (false).
// False when the main camera carries no follow camera.
bool SetFollowing(bool follow);

}  // namespace followcam
