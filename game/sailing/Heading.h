#pragma once

// How a boat lies to the true wind, which always blows from +Z: its heading (yaw, 0..360 clockwise seen from
// above, 0 head to wind), its unsigned angle off the wind (0..180) and its angle to the wind (0..360, above
// 180 on starboard tack).

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace heading {

inline float Yaw(const engine::Transform& t) {
    return t.eulerAngles().y;
}

// The unsigned angle between the boat's forward direction and +Z.
inline float OffWind(const engine::Transform& t) {
    float a = engine::Vec::Angle(t.forward(), engine::Vec::forward);
    return std::isnan(a) ? 0.0f : a;
}

// 0..360: the angle off the wind, mirrored to 360 − a when the yaw is above 180.
inline float ToWind(const engine::Transform& t) {
    float a = engine::Vec::Angle(t.forward(), engine::Vec::forward);
    float w = Yaw(t) > 180.0f ? 360.0f - a : a;
    return std::isnan(w) ? 0.0f : w;
}

// A local yaw read as −180..180, so that a boom out to starboard reads negative.
inline float SignedLocalYaw(const engine::Transform& t) {
    float y = t.localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

}  // namespace heading
