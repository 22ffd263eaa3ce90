/*
 * Rewrites the text's colour every frame as white with a pulsing or steady alpha.
 */
#include "game/core/behaviours/SinusoidalAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/screen/Accessibility.h"

void SinusoidalAlpha::Update() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) {
        // With reduced motion the text stands still, fully shown.
        const float pulse =
            accessibility::ReducedMotion() ? 1.0f : engine::Mathf::PingPong(engine::Time::time(), 1);
        // The pulse covers the range above minAlpha: at 0.4, a pulse of 0.5 gives 0.4 + 0.6 × 0.5
        // = 0.7.
        text->color = {1, 1, 1, minAlpha + (1 - minAlpha) * pulse};
    }
}
