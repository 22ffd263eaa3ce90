#include "game/ui/popups/BlinkOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/ui/screen/Accessibility.h"

void BlinkOnEnable::OnEnable() {
    _blink = StartCoroutine(Blink());
}

void BlinkOnEnable::OnDisable() {
    if (_blink.running()) StopCoroutine(_blink);
}

engine::Coroutine BlinkOnEnable::Blink() {
    if (!GetComponent<engine::Graphic>()) {
        engine::Log::Warning("No graphic found to blink.");
        co_return;
    }
    // In, out, and again while the count allows, then one last time in: with three, in out in out in. With
    // reduced motion it only comes in.
    const int blinks = accessibility::ReducedMotion() ? 1 : blinkCount;
    for (_blinkNumber = 1; _blinkNumber < blinks; ++_blinkNumber) {
        co_await FadeIn();
        co_await FadeOut();
    }
    co_await FadeIn();
}

engine::Coroutine BlinkOnEnable::FadeIn() {
    for (float elapsed = 0; elapsed < offDuration; elapsed += engine::Time::deltaTime()) {
        if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) {
            graphic->color = glm::mix(offColor, onColor, elapsed / offDuration);
        }
        co_await engine::NextFrame{};
    }
    if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) graphic->color = onColor;
}

engine::Coroutine BlinkOnEnable::FadeOut() {
    // Timed by the off time but paced by the on time: the fade goes only part of the way (half, with the
    // defaults) before the colour drops to off, which reads as a quick flicker.
    for (float elapsed = 0; elapsed < offDuration; elapsed += engine::Time::deltaTime()) {
        if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) {
            const float t = onDuration > 0 ? elapsed / onDuration : 1.0f;
            graphic->color = glm::mix(onColor, offColor, t);
        }
        co_await engine::NextFrame{};
    }
    if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) graphic->color = offColor;
}

void BlinkOnEnable::Inspect(engine::Inspector& out) const {
    out.Field("blinking", blinking());
    out.Field("blinkCount", blinkCount);
    if (const engine::Graphic* graphic = GetComponent<engine::Graphic>()) out.Field("color", graphic->color);
}
