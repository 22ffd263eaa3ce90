#pragma once

// A finger drawn across the screen as the headless runner feeds one: a frame after every step, so the
// interface sees the gesture the way a learner's finger makes it.

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/ScriptedInput.h"

namespace testing_support {

// Moves a finger already down from `from` to `to` in `steps` even steps, a frame after each.
inline void MoveTouch(engine::Engine& engine, engine::ScriptedInput& input, int finger, engine::Vector2 from,
                      engine::Vector2 to, int steps, float frame = 1.0f / 60.0f) {
    for (int i = 1; i <= steps; ++i) {
        const engine::Vector2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        input.Touch(finger, engine::PointerAction::Move, at.x, at.y);
        engine.Step(frame);
    }
}

// A whole drag: the finger comes down at `from`, moves to `to` in `steps` steps and lifts there, a frame
// after each of those.
inline void DragTouch(engine::Engine& engine, engine::ScriptedInput& input, engine::Vector2 from,
                      engine::Vector2 to, int steps, int finger = 0, float frame = 1.0f / 60.0f) {
    input.Touch(finger, engine::PointerAction::Down, from.x, from.y);
    engine.Step(frame);
    MoveTouch(engine, input, finger, from, to, steps, frame);
    input.Touch(finger, engine::PointerAction::Up, to.x, to.y);
    engine.Step(frame);
}

}  // namespace testing_support
