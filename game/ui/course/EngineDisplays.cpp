/*
 * Refreshes two engine gauges every frame, one comparing two engines and one showing a single
 * engine's output.
 */
#include "game/ui/course/EngineDisplays.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/powerboat/BoatEngine.h"

void EngineBalanceDisplay::Update() {
    const float left = leftEngine ? std::fabs(leftEngine->output()) : 0.0f;
    const float right = rightEngine ? std::fabs(rightEngine->output()) : 0.0f;
    const float d = right - left;
    if (leftEngineImage) leftEngineImage->SetFillAmount(d < 0 ? std::fabs(d) : 0.0f);
    if (rightEngineImage) rightEngineImage->SetFillAmount(d > 0 ? d : 0.0f);
}

void EngineBalanceDisplay::Inspect(engine::Inspector& inspector) const {
    inspector.Field("leftFill", leftEngineImage ? leftEngineImage->fillAmount() : 0.0f);
    inspector.Field("rightFill", rightEngineImage ? rightEngineImage->fillAmount() : 0.0f);
}

// Uses the signed output. With the default curve, -1 gives 90 degrees, 0 gives 0 and 1.5 gives
// -135.
void EngineOutputHint::Update() {
    if (!engine || !hintImage) return;
    const float output = engine->output();
    hintImage->transform().SetLocalRotation(engine::Quat::Euler(0, 0, rotationForOutput.Evaluate(output)));
    hintImage->SetFillAmount(fillForOutput.Evaluate(output));
}

void EngineOutputHint::Inspect(engine::Inspector& inspector) const {
    inspector.Field("output", engine ? engine->output() : 0.0f);
    inspector.Field("fill", hintImage ? hintImage->fillAmount() : 0.0f);
}
