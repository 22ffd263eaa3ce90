/*
 * Carries an arrow along a line whose two ends may move while it travels. Initialize sets the
 * ends, speed and colour, and OnEnable ties Step to the lesson's arrow event. Progress is stored
 * as a share of the line, so each Step first puts the arrow back on the line as it now lies and
 * then advances it.
 */
#include "game/lessons/apparentwind/ApparentWindLineArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/lessons/apparentwind/ApparentWindModuleManager.h"

void ApparentWindLineArrow::Initialize(engine::Transform* from, engine::Transform* to, float arrowSpeed,
                                       engine::Color color) {
    origin = from;
    destination = to;
    speed = arrowSpeed;
    percentageTraveled = 0;
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(engine::Material::MakeUnlit(color, "WindLineArrow"));
    }
    if (origin && destination) {
        transform().SetPosition(origin->position());
        const engine::Vector3 d = destination->position() - origin->position();
        // Ends that almost coincide give no direction to look along, so the rotation is left as it
        // was.
        if (engine::Vec::Magnitude(d) > 1e-4f) transform().SetRotation(engine::Quat::LookRotation(d));
    }
}

void ApparentWindLineArrow::OnEnable() {
    engine::Ref<ApparentWindLineArrow> self(this);
    _update = ApparentWindModuleManager::UpdateWindLineArrows.Subscribe([self] {
        // The reference is checked on each call because the event belongs to the lesson and can be
        // raised after the arrow has gone.
        if (self) self->Step(engine::Time::deltaTime());
    });
}

void ApparentWindLineArrow::OnDisable() {
    _update.Unsubscribe();
}

bool ApparentWindLineArrow::Step(float deltaTime) {
    // Losing either end removes the arrow, as does a share that is not a number.
    if (std::isnan(percentageTraveled) || !origin || !destination) {
        engine::Destroy(gameObject());
        return false;
    }
    const engine::Vector3 from = origin->position();
    const engine::Vector3 to = destination->position();
    const engine::Vector3 along = to - from;
    const float t = engine::Mathf::Clamp01(percentageTraveled);
    transform().SetPosition(from + along * t);
    if (engine::Vec::Magnitude(along) > 1e-4f) transform().SetRotation(engine::Quat::LookRotation(along));
    const engine::Vector3 here = transform().position();
    const engine::Vector3 toGo = to - here;
    const float left = engine::Vec::Magnitude(toGo);
    const float move = std::min(left, speed * deltaTime);
    const engine::Vector3 moved = left > 0 ? here + toGo * (move / left) : here;
    transform().SetPosition(moved);
    const float length = engine::Vec::Magnitude(along);
    // A line of no length gives 0 / 0: the arrow removes itself on its next move.
    percentageTraveled = (length - engine::Vec::Magnitude(to - moved)) / length;
    if (percentageTraveled >= 0.999f) {
        engine::Destroy(gameObject());
        return false;
    }
    return true;
}

void ApparentWindLineArrow::Inspect(engine::Inspector& out) const {
    out.Field("percentageTraveled", percentageTraveled);
    out.Field("speed", speed);
}
