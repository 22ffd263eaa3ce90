/*
 * Steps a pair of list indices on a timer and writes the blend of their two colours to the text on
 * the same object. Start brings the indices into range, and Update wraps them again before each
 * use.
 */
#include "game/core/behaviours/ColorChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void ColorChange::Start() {
    const int count = static_cast<int>(colors.size());
    if (count < 2)
        engine::Log::Warning("ColorChange on " + gameObject().name + " needs at least 2 colours to blend.");
    if (count == 0) return;
    // Adding the count before the second modulo also handles negative indices: with 3 colours, -1
    // becomes 2, and nextIndex becomes 0.
    currentIndex = ((currentIndex % count) + count) % count;
    nextIndex = (currentIndex + 1) % count;
}

void ColorChange::Update() {
    const int count = static_cast<int>(colors.size());
    if (count == 0) return;
    auto wrap = [count](int index) { return ((index % count) + count) % count; };
    timer += engine::Time::deltaTime();
    if (timer > changeColourTime) {
        currentIndex = wrap(currentIndex + 1);
        nextIndex = wrap(nextIndex + 1);
        timer = 0;
    }
    // Without a positive step time there is nothing to divide by, so the text takes the next
    // colour unblended.
    const float t = changeColourTime > 0 ? timer / changeColourTime : 1.0f;
    if (auto* text = gameObject().GetComponent<engine::Text>()) {
        text->color =
            glm::mix(colors[wrap(currentIndex)], colors[wrap(nextIndex)], engine::Mathf::Clamp01(t));
    }
}

void ColorChange::Inspect(engine::Inspector& inspector) const {
    inspector.Field("currentIndex", currentIndex);
    inspector.Field("nextIndex", nextIndex);
    inspector.Field("timer", timer);
    inspector.Field("changeColourTime", changeColourTime);
}
