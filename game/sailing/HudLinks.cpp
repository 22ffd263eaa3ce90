/*
 * Connects the sailing code to the display and the follow camera through null-tolerant calls. The
 * slider getters, text and message calls go through the CommonUI instance, while SetFollowing
 * starts from the main camera.
 */
#include "game/sailing/HudLinks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/HoverFollowCam.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/Messages.h"

namespace hud {

engine::Slider* RudderSlider() {
    CommonUI* ui = CommonUI::instance();
    return ui ? ui->rudderSlider() : nullptr;
}

engine::Slider* BoomSlider() {
    CommonUI* ui = CommonUI::instance();
    return ui ? ui->boomSlider() : nullptr;
}

// Takes the null that the getters may return, so callers can pass their result straight in.
bool IsShown(const engine::Slider* slider) {
    return slider && slider->gameObject().activeInHierarchy();
}

void ShowPointOfSail(std::string_view name) {
    CommonUI* ui = CommonUI::instance();
    // Either the display or its text may be absent; both cases end in a null that skips the write.
    if (engine::Text* text = ui ? ui->pointOfSailText() : nullptr) text->text = std::string(name);
}

void ShowWarning(std::string_view text) {
    CommonUI* ui = CommonUI::instance();
    if (Messages* messages = ui ? ui->messages() : nullptr) messages->ShowWarning(text);
}

void HideMessage() {
    CommonUI* ui = CommonUI::instance();
    if (Messages* messages = ui ? ui->messages() : nullptr) messages->Hide();
}

}  // namespace hud

namespace followcam {

bool SetFollowing(bool follow) {
    engine::Camera* camera = engine::Camera::main();
    // The follow camera must sit on the main camera's own object to be found.
    HoverFollowCam* cam = camera ? camera->gameObject().GetComponent<HoverFollowCam>() : nullptr;
    if (!cam) return false;
    cam->cameraMode = follow ? HoverFollowCam::CameraMode::Follow : HoverFollowCam::CameraMode::Stationary;
    return true;
}

}  // namespace followcam
