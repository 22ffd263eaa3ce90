/*
 * Pulses the caption's alpha from the game clock, rewriting its colour as white each frame, so a
 * colour set elsewhere does not last.
 */
#include "game/ui/menus/ChooseYourModuleStrobe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/screen/Accessibility.h"

void ChooseYourModuleStrobe::Update() {
    opacity += engine::Time::deltaTime();
    if (auto* text = GetComponent<engine::Text>()) {
        // With reduced motion the caption stands still at its brightest.
        const float alpha =
            accessibility::ReducedMotion()
                ? maxAlpha
                : minAlpha + engine::Mathf::PingPong(engine::Time::time() * strobeSpeed, maxAlpha - minAlpha);
        // With the default limits 0.5 and 1 and speed 1, time 0.7 has climbed 0.5 and come back
        // 0.2, giving 0.5 + 0.3 = 0.8.
        text->color = {1, 1, 1, alpha};
    }
}

void ChooseYourModuleStrobe::Inspect(engine::Inspector& out) const {
    const auto* text = GetComponent<engine::Text>();
    out.Field("alpha", text ? text->color.a : 0.0f);
    out.Field("strobeSpeed", strobeSpeed);
    out.Field("minAlpha", minAlpha);
    out.Field("maxAlpha", maxAlpha);
}
