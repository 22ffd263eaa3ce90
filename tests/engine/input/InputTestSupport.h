#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineTest.h"

namespace input_tests {

// An engine with a script at hand, stepped frame by frame; a report made between two Frame() calls is
// what the next frame sees.
class InputTest : public testing_support::EngineTest {
protected:
    void Press(const char* key) { ASSERT_TRUE(script.Key(key, true)) << key; }
    void Release(const char* key) { ASSERT_TRUE(script.Key(key, false)) << key; }

    engine::ScriptedInput script;
};

}  // namespace input_tests
