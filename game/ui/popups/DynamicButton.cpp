/*
 * Animates a button's scale and image colour between a resting and a pressed look. Start hooks the
 * event trigger, whose press and release set isIdle and restart the clock currentLerpTime. Update
 * then chooses the direction from isIdle, and Apply advances the clock and draws the blend.
 */
#include "game/ui/popups/DynamicButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

void DynamicButton::Start() {
    highLightedSize = idleSize * enlargeScale;
    if (engine::Image* image = GetComponent<engine::Image>()) image->color = idle;
    engine::EventTrigger* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = &gameObject().AddComponent<engine::EventTrigger>();
    engine::Ref<DynamicButton> self(this);
    trigger->AddListener(engine::EventTrigger::EventTriggerType::PointerDown, [self](engine::BaseEventData&) {
        if (self) self->OnFingerDown();
    });
    trigger->AddListener(engine::EventTrigger::EventTriggerType::PointerUp, [self](engine::BaseEventData&) {
        if (self) self->OnFingerUp();
    });
}

void DynamicButton::OnFingerDown() {
    // Despite its name, the flag is true from a press until the release, and also before the first
    // press.
    isIdle = true;
    StartLerp();
}

void DynamicButton::OnFingerUp() {
    isIdle = false;
    StartLerp();
}

void DynamicButton::Apply(engine::Vector3 fromSize, engine::Vector3 toSize, engine::Color fromColor,
                          engine::Color toColor) {
    // The clock moves first, so the last step of the animation lands on its end values.
    currentLerpTime += engine::Time::deltaTime();
    // Capped at 1, so a long frame cannot overshoot: 0.25 s into a lerpTime of 0.2 gives 1, not
    // 1.25. A lerpTime of zero jumps straight to the end.
    const float t = lerpTime > 0 ? std::min(currentLerpTime / lerpTime, 1.0f) : 1.0f;
    transform().SetLocalScale(glm::mix(fromSize, toSize, t));
    if (engine::Image* image = GetComponent<engine::Image>()) image->color = glm::mix(fromColor, toColor, t);
}

void DynamicButton::Update() {
    if (!isIdle) {
        Apply(highLightedSize, idleSize, highlighted, idle);
    } else if (currentLerpTime < lerpTime) {
        Apply(idleSize, highLightedSize, idle, highlighted);
    }
}

void DynamicButton::Inspect(engine::Inspector& out) const {
    out.Field("isIdle", isIdle);
    out.Field("currentLerpTime", currentLerpTime);
    out.Field("localScale", transform().localScale());
}
