#include "game/powerboat/OutboardSteering.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/powerboat/PowerboatController.h"

void OutboardSteering::Update() {
    if (!controller) return;
    const float rudder = engine::Mathf::Clamp(controller->rudderValue(), -1.0f, 1.0f);
    // Starboard helm swings the propellers to port, which pushes the stern to port and the bow to starboard.
    const engine::Quaternion swing = engine::Quat::Euler(0, -rudder * outboardAngle, 0);
    if (leftOutboard) leftOutboard->SetLocalRotation(swing);
    if (rightOutboard) rightOutboard->SetLocalRotation(swing);
    if (wheel) wheel->SetLocalRotation(engine::Quat::Euler(0, 0, -rudder * wheelTurns * 360.0f));
}
