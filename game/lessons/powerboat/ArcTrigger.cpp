#include "game/lessons/powerboat/ArcTrigger.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

float ArcTrigger::BearingTo(engine::Vector3 point) const {
    const engine::Vector3 offset = point - transform().position();
    // The offset's angle counts 0..360 from the x axis toward z, so the bearing runs from just over 90
    // (abeam to starboard, going aft) round through astern (180) and port (270) to ahead (360) and back
    // to abeam to starboard (450): an arc from 90 to 180 is the starboard quarter.
    const float a = engine::Mathf::Repeat(std::atan2(offset.z, offset.x) * engine::Mathf::Rad2Deg, 360.0f);
    const float yaw = engine::Mathf::Repeat(transform().eulerAngles().y, 360.0f);
    return 450.0f - a - yaw;
}

void ArcTrigger::Measure() {
    if (!target) return;
    toTarget = target->position() - transform().position();
    angleToTarget = BearingTo(target->position());
}

void ArcTrigger::TestEntry() {
    if (angleToTarget > arcStart && angleToTarget < arcStart + arcRange) {
        _insideArc = true;
        OnEnterArc.Invoke();
    }
}

void ArcTrigger::TestExit() {
    if (angleToTarget < arcStart || angleToTarget > arcStart + arcRange) {
        _insideArc = false;
        OnExitArc.Invoke();
    }
}

void ArcTrigger::Start() {
    if (!target) return;
    Measure();
    TestEntry();
    if (!_insideArc) TestExit();
}

void ArcTrigger::LateUpdate() {
    if (!target || !started()) return;
    Measure();
    if (_insideArc)
        TestExit();
    else
        TestEntry();
}

void ArcTrigger::Inspect(engine::Inspector& inspector) const {
    inspector.Field("angleToTarget", angleToTarget);
    inspector.Field("insideArc", _insideArc);
}
