#include "game/lessons/pos/PointOfSailBoat.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/lessons/pos/PointOfSailZones.h"

std::shared_ptr<const engine::AnimatorController> PointOfSailBoat::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        for (const PointOfSailZone& zone : kPointOfSailZones) {
            const std::string name(zone.zoneName);
            c->State({name, nullptr});
            c->Parameter(name, engine::AnimatorParameterType::Trigger);
            engine::AnimatorTransition t;
            t.to = name;
            t.conditions.push_back({name, engine::AnimatorCondition::Mode::If, 0});
            c->Transition(t);
        }
        return c;
    }();
    return controller;
}

float PointOfSailBoat::BoomAngle(float angleOffWind) {
    // In irons the sail streams straight back; from close hauled to a run the boom eases from 10 to 80.
    if (angleOffWind < 30) return 0;
    return engine::Mathf::Lerp(10, 80, (angleOffWind - 45) / 135);
}

float PointOfSailBoat::targetHeading() const {
    if (!boatAnim) return _heading;
    const int index = PointOfSailZoneIndex(boatAnim->currentStateName());
    return index < 0 ? _heading : kPointOfSailZones[index].heading;
}

void PointOfSailBoat::Start() {
    _heading = transform().eulerAngles().y;
}

void PointOfSailBoat::Update() {
    const float dt = engine::Time::deltaTime();
    _heading = engine::Mathf::SmoothDampAngle(_heading, targetHeading(), _velocity, 0.25f, dt, turnSpeed);
    transform().SetLocalEulerAngles({0, _heading, 0});
    if (boom) {
        // The wind blows from +Z: on port tack (heading 0 to 180) it comes over the port side, and the boom
        // swings out to starboard (a negative yaw).
        const float h = engine::Mathf::Repeat(_heading, 360);
        const float offWind = h <= 180 ? h : 360 - h;
        const float side = h <= 180 ? -1.0f : 1.0f;
        boom->SetLocalEulerAngles({0, side * BoomAngle(offWind), 0});
    }
}

void PointOfSailBoat::Inspect(engine::Inspector& out) const {
    out.Field("heading", engine::Mathf::Repeat(_heading, 360));
    out.Field("targetHeading", targetHeading());
}
