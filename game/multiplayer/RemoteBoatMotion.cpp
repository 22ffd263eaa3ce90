/*
 * Turns the numbered states that arrive for a boat into a smooth pose for each frame. Push places
 * a state on the sender's timeline and keeps the smallest clock offset seen; Sample takes that
 * offset and the playback delay from the receiver's clock and blends the two states around the
 * result. Update samples with the steady clock, so the arrival times given to Push must come from
 * that same clock.
 */
#include "game/multiplayer/RemoteBoatMotion.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

namespace {

// Turns the shorter way round, for angles in 0 to 360. From 350 to 10 the difference comes out as
// 20, not -340, so halfway gives 360, which wraps to 0.
float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    float r = a + d * t;
    if (r < 0) r += 360;
    if (r >= 360) r -= 360;
    return r;
}

double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void RemoteBoatMotion::Push(const engine::net::BoatState& state, double arrival) {
    const double senderTime = state.sequence / static_cast<double>(stateRate);
    // Keeps the buffer strictly rising in sender time, which Sample's early break and its division
    // by the gap between two states rely on.
    if (!_states.empty() && state.sequence <= _states.back().state.sequence) return;  // late or repeated
    const double offset = arrival - senderTime;
    if (!_haveOffset || offset < _offset) _offset = offset;
    _haveOffset = true;
    _states.push_back({senderTime, state});
    while (_states.size() > 64) _states.pop_front();
}

bool RemoteBoatMotion::Sample(double now, engine::Vector3& position, float& heading) const {
    if (_states.empty()) return false;
    const double t = now - _offset - playbackDelay;
    const Stamped* before = &_states.front();
    const Stamped* after = nullptr;
    for (const Stamped& s : _states) {
        if (s.senderTime <= t) {
            before = &s;
        } else {
            after = &s;
            break;
        }
    }
    // Outside the buffered span the boat holds the nearest state, the oldest or the newest, and is
    // not carried on past it.
    if (!after || before->senderTime > t) {
        const Stamped& only = after && before->senderTime > t ? *after : *before;
        position = {only.state.x, position.y, only.state.z};
        heading = only.state.heading;
        return true;
    }
    const float f = static_cast<float>((t - before->senderTime) / (after->senderTime - before->senderTime));
    // The height stays as the caller passed it in; the states only steer x and z.
    position = {before->state.x + (after->state.x - before->state.x) * f, position.y,
                before->state.z + (after->state.z - before->state.z) * f};
    heading = LerpAngle(before->state.heading, after->state.heading, f);
    return true;
}

void RemoteBoatMotion::Update() {
    engine::Vector3 p = transform().position();
    float heading = 0;
    if (!Sample(RealSeconds(), p, heading)) return;
    transform().SetPositionAndRotation(p, engine::Quat::Euler(0, heading, 0));
}

void RemoteBoatMotion::Inspect(engine::Inspector& inspector) const {
    inspector.Field("bufferedStates", static_cast<int>(_states.size()));
}
