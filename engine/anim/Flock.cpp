/*
 * Moves a group of swimmers around an anchor, each towards its own random waypoint while close
 * neighbours push it away. Each frame Update drops swimmers whose transform is gone, renews
 * waypoints that were reached or timed out, sums the pushes and lets Steer turn the result into a
 * velocity within the speed and acceleration limits. Waypoints are offsets from the anchor, so the
 * flock follows when the anchor moves.
 */
#include "engine/anim/Flock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// In view means in front of the camera and within 0 to 1 on both viewport axes. Without a camera
// nobody counts as out of view, so no speed boost applies.
bool OutOfView(const Camera* camera, Vector3 at) {
    if (!camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(at);
    return v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
}

}  // namespace

// Use the returned reference at once: adding or removing swimmers can invalidate it.
Flock::Swimmer& Flock::AddSwimmer(Transform& swimmer) {
    Swimmer s;
    s.transform = &swimmer;
    s.velocity = swimmer.forward() * minSpeed;
    s.waypoint = PickWaypoint();
    // The first timeout is shortened at random so that swimmers added together do not all turn
    // together: a delay of 10 gives 5 to 10 seconds.
    s.nextForcedWaypointTime = Time::time() + forcedRandomWaypointDelay * random.Range(0.5f, 1.0f);
    _swimmers.push_back(s);
    return _swimmers.back();
}

Vector3 Flock::AnchorPosition() const {
    return anchor ? anchor->position() : transform().position();
}

// Averages the swimmers that still exist, since one may vanish before Update removes it; with none
// left it falls back to the anchor.
Vector3 Flock::Centre() const {
    Vector3 sum{0};
    int count = 0;
    for (const Swimmer& s : _swimmers) {
        if (const Transform* t = s.transform.get()) {
            sum += t->position();
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : AnchorPosition();
}

Vector3 Flock::PickWaypoint() {
    const Vector2 flat = random.InsideUnitCircle() * waypointRadius;
    // The random disc lies flat: its y becomes the world's z, and the height is drawn separately.
    return {flat.x, random.Range(-waypointDepth, waypointDepth), flat.y};
}

Vector3 Flock::Steer(Vector3 velocity, Vector3 toTarget, Vector3 push, float minSpeed, float maxSpeed,
                     float acceleration, float dt) {
    const float top = std::max(maxSpeed, 0.0f);
    // A minimum above the maximum is lowered to it, which also keeps the bounds in the order
    // std::clamp requires.
    const float bottom = std::clamp(minSpeed, 0.0f, top);
    // Full speed at the waypoint, easing off only as far as the minimum when close: a swimmer never stops.
    const float distance = Vec::Magnitude(toTarget);
    // The distance itself serves as the speed between the limits: with 1 and 4, a target 10 away
    // gives 4, one 2.5 away gives 2.5 and one 0.2 away gives 1.
    const float wanted = std::clamp(distance, bottom, top);
    Vector3 desired = Vec::Normalized(toTarget) * wanted + push;
    desired = Vec::ClampMagnitude(desired, top);
    // Velocity changes by at most acceleration times dt: 2 over 0.1 seconds allows 0.2.
    Vector3 next = Vec::MoveTowards(velocity, desired, std::max(acceleration, 0.0f) * dt);
    const float speed = Vec::Magnitude(next);
    // The cap can drop between frames, as when the offscreen boost ends, and then applies at once
    // whatever the acceleration.
    if (speed > top) {
        next *= top / speed;
    } else if (speed < bottom) {
        // A sharp turn can bring the velocity close to zero, where it has no usable direction; the
        // desired heading steps in, then plain forward.
        const Vector3 heading =
            speed > 1e-4f ? next / speed
                          : (Vec::Magnitude(desired) > 1e-4f ? Vec::Normalized(desired) : Vec::forward);
        next = heading * bottom;
    }
    return next;
}

void Flock::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    const float now = Time::time();
    const Vector3 anchorAt = AnchorPosition();
    const Camera* camera = Camera::main();
    // Must come before the loops, which dereference each transform unchecked.
    std::erase_if(_swimmers, [](const Swimmer& s) { return !s.transform; });

    // Kept above zero because the push divides by it.
    const float separation = std::max(separationDistance, 1e-3f);
    for (size_t i = 0; i < _swimmers.size(); ++i) {
        Swimmer& s = _swimmers[i];
        Transform& t = *s.transform;
        const Vector3 at = t.position();
        Vector3 toTarget = anchorAt + s.waypoint - at;
        // A delay of zero or less turns forced changes off.
        const bool forced = forcedRandomWaypointDelay > 0 && now >= s.nextForcedWaypointTime;
        if (forced || Vec::Magnitude(toTarget) < waypointReachedDistance) {
            s.waypoint = PickWaypoint();
            toTarget = anchorAt + s.waypoint - at;
            if (forcedRandomWaypointDelay > 0) s.nextForcedWaypointTime = now + forcedRandomWaypointDelay;
        }
        // Neighbours inside the separation distance push harder the closer they are.
        Vector3 push{0};
        for (size_t j = 0; j < _swimmers.size(); ++j) {
            if (j == i) continue;
            const Vector3 away = at - _swimmers[j].transform->position();
            const float d = Vec::Magnitude(away);
            if (d >= separation) continue;
            // Two swimmers on the same spot have no direction between them, so the lower index
            // goes left and the other right.
            const Vector3 direction = d > 1e-4f ? away / d : Vector3(i < j ? -1.0f : 1.0f, 0, 0);
            // With a separation of 2 and a strength of 4, a neighbour 0.5 away pushes with 3, and
            // one at the edge with nothing.
            push += direction * (separationStrength * (1.0f - d / separation));
        }
        s.offscreen = OutOfView(camera, at);
        const float top = maxSpeed + (s.offscreen ? s.offscreenSpeedBoost : 0.0f);
        s.velocity = Steer(s.velocity, toTarget, push, minSpeed, top, acceleration, dt);
        const Vector3 next = at + s.velocity * dt;
        // Without movement there is no direction to look in, so the rotation stays as it was.
        if (Vec::Magnitude(s.velocity) > 1e-4f) {
            t.SetPositionAndRotation(next, Quat::LookRotation(s.velocity));
        } else {
            t.SetPosition(next);
        }
    }
}

void Flock::Inspect(Inspector& inspector) const {
    inspector.Field("swimmers", static_cast<int>(_swimmers.size()));
    inspector.Field("minSpeed", minSpeed);
    inspector.Field("maxSpeed", maxSpeed);
    inspector.Field("acceleration", acceleration);
    inspector.Field("forcedRandomWaypointDelay", forcedRandomWaypointDelay);
    inspector.Field("centre", Centre());
    std::vector<float> speeds;
    for (const Swimmer& s : _swimmers) speeds.push_back(Vec::Magnitude(s.velocity));
    inspector.Field("speeds", speeds);
}

}  // namespace engine
