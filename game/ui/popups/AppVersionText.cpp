/*
 * Fills the label once, on Start: version "1.2" with build number "34" reads "1.2 34", and an
 * object without a Text is left alone.
 */
#include "game/ui/popups/AppVersionText.h"

#include "engine/core/Inspector.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

void AppVersionText::Start() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    text->text = engine::Application::version();
    if (!buildNumber.empty()) text->text += " " + buildNumber;
}

void AppVersionText::Inspect(engine::Inspector& out) const {
    out.Field("buildNumber", buildNumber);
}
