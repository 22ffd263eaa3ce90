/*
 * Places a marker over the first unreached gate every frame and hides it when there is none. It
 * switches its children and not itself, since an inactive object would get no LateUpdate to show
 * them again.
 */
#include "game/lessons/navigation/NextGateBeacon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "game/lessons/navigation/WayPoint.h"
#include "game/lessons/navigation/WayPointGroup.h"

void NextGateBeacon::LateUpdate() {
    const WayPoint* next = gates ? gates->NextWayPoint() : nullptr;
    // Every child shows or hides together: the marker, its glow and its light.
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(next != nullptr);
    if (!next) return;
    _phase += engine::Time::deltaTime();
    const engine::Vector3 at = next->transform().position();
    // With the default height the marker bobs between 8.4 and 9.6 above the gate, once in about
    // 3.1 seconds, while it turns 90 degrees a second.
    transform().SetPosition(at + engine::Vector3(0, hoverHeight + 0.6f * std::sin(_phase * 2.0f), 0));
    transform().SetRotation(engine::Quat::Euler(0, _phase * 90.0f, 0));
    if (engine::Transform* target = directionHintTarget.get()) target->SetPosition(at);
}

void NextGateBeacon::Inspect(engine::Inspector& inspector) const {
    const WayPoint* next = gates ? gates->NextWayPoint() : nullptr;
    inspector.Field("nextGate", next ? next->gameObject().name : std::string());
}
