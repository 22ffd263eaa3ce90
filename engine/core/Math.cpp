/*
 * Scalar, vector and quaternion helpers as free functions that keep no state; the damping
 * functions store their velocity in a reference the caller passes in again at the next step.
 * Angles are in degrees and become radians only around the trigonometric calls. The angle helpers
 * rest on Repeat, which wraps a difference so that a turn goes the short way. Normalising
 * something too short gives zero or identity, and the rotation builders test for that before they
 * go on.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Colors::FromHex(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float channels[4] = {0, 0, 0, 1};
    // Each pass reads one pair of digits after the '#'. "#FF8000" gives 1, 128/255 and 0, and
    // alpha keeps its preset 1. `out` is written only after the loop, so a bad digit leaves it
    // alone.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = nibble(text[i + 1]);
        int lo = nibble(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

namespace Mathf {

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Goes the short way round and does not wrap the result: from 350 to 10 the delta is 20, so t =
// 0.5 gives 360.
float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given. Otherwise the result counts on from current
    // and may leave 0..360: 350 towards 10 by 20 gives 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // A critically damped spring, as game cameras and needles use it.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling the exponential; at x = 1 it gives 1/2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Shortening the gap is what limits the speed. The target is then moved to match, and
    // originalTo keeps the real one for the overshoot test below.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has passed the real target, or was level with it from the start and did
    // not rise above it. The result then lands on the target, and the velocity becomes 0 because
    // output has just been set to originalTo.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Restates the target as the equivalent angle nearest to current, so the spring takes the
    // short way: 350 towards 10 aims at 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, deltaTime, maxSpeed);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t² - 2t³ has zero slope at both ends, so the blend starts and stops gently; t = 0.25
    // becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // More than half a turn becomes a turn the other way, so 200 gives -160, while exactly 180
    // stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Repeat(float t, float length) {
    // floor, unlike truncation, wraps negative values upwards: -30 with length 360 gives 330. The
    // clamp catches rounding errors, and a tiny negative t can round to length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Rises to length and falls back over a period of twice that: with length 3, t = 4 gives 2 and
    // t = 7 gives 1.
    return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about one part in a million, and has a fixed
    // floor so that numbers near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
namespace {
// A whole number past int's range has no int, and converting one anyway is undefined: it saturates, and NaN
// (a division by zero upstream) reads as 0.
int SaturatedInt(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The largest int rounds up to 2147483648 as a float, which no int can hold, so the test must
    // include equality.
    if (whole >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}
}  // namespace

int RoundToInt(float value) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return SaturatedInt(std::nearbyint(value));
}
int FloorToInt(float value) {
    return SaturatedInt(std::floor(value));
}
int CeilToInt(float value) {
    return SaturatedInt(std::ceil(value));
}

}  // namespace Mathf

namespace Vec {

float Magnitude(Vector3 v) {
    return std::sqrt(glm::dot(v, v));
}
float SqrMagnitude(Vector3 v) {
    return glm::dot(v, v);
}

Vector3 Normalized(Vector3 v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0);
}

Vector2 Normalized(Vector2 v) {
    float m = std::sqrt(glm::dot(v, v));
    return m > 1e-5f ? v / m : Vector2(0);
}

float Distance(Vector3 a, Vector3 b) {
    return Magnitude(a - b);
}
float Dot(Vector3 a, Vector3 b) {
    return glm::dot(a, b);
}
Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float distance = Magnitude(delta);
    // The zero test matters when the step is negative, which moves away from the target: it
    // prevents a division by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = SqrMagnitude(v);
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sqr = glm::dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return Vector3(0);
    // Dividing by the squared length means onNormal need not be a unit vector: (1, 3, 0) onto (0,
    // 2, 0) gives (0, 3, 0).
    return onNormal * glm::dot(v, onNormal) / sqr;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}
Vector3 Scale(Vector3 a, Vector3 b) {
    return a * b;
}

float Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float dot = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Angle(Vector2 from, Vector2 to) {
    return Angle(Vector3(from, 0), Vector3(to, 0));
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // The angle itself has no sign; the side of `axis` on which the cross product falls supplies
    // it. A zero product counts as positive.
    return angle * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

float SignedAngle(Vector2 from, Vector2 to) {
    float angle = Angle(from, to);
    return angle * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) {
        // Each axis is its own spring, so maxSpeed limits each component and not the length of the
        // move.
        out[i] =
            Mathf::SmoothDamp(current[i], target[i], currentVelocity[i], smoothTime, deltaTime, maxSpeed);
    }
    return out;
}

}  // namespace Vec

namespace Quat {

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Vec::Normalized(axis);
    // Normalized returns an exact zero for an axis that is too short, so comparing with 0 is
    // enough.
    if (Vec::SqrMagnitude(n) == 0.0f) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, Vec::up) * AngleAxis(x, Vec::right) * AngleAxis(z, Vec::forward);
}

Quaternion Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(Quaternion q) {
    q = Normalize(q);
    const float w = q.w, x = q.x, y = q.y, z = q.z;
    // The rotation is Ry * Rx * Rz; read the angles off its matrix.
    float sinX = 2.0f * (w * x - y * z);
    float ax, ay, az;
    // Near the poles, yaw and roll turn about the same line and cannot be told apart. The limit,
    // roughly 89.7 degrees, also keeps asin within its domain.
    if (std::fabs(sinX) < 0.99999f) {
        ax = std::asin(sinX);
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {  // looking straight up or down: the roll folds into the yaw
        ax = std::copysign(Mathf::PI / 2.0f, sinX);
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
        // Repeat may return 360 itself for a tiny negative angle; that becomes 0.
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Vec::Normalized(forward);
    if (Vec::SqrMagnitude(f) == 0.0f) return identity;
    Vector3 r = glm::cross(up, f);
    // r shrinks to nothing as the two directions line up, and a zero `up` ends here too.
    if (Vec::SqrMagnitude(r) < 1e-10f) {
        // forward is parallel to up: turn from +Z onto forward the short way
        return FromToRotation(Vec::forward, f);
    }
    r = Vec::Normalized(r);
    Vector3 u = glm::cross(f, r);
    // The columns are where +X, +Y and +Z end up, so they must be perpendicular unit vectors in
    // this order.
    return Normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Vec::Normalized(from), b = Vec::Normalized(to);
    if (Vec::SqrMagnitude(a) == 0.0f || Vec::SqrMagnitude(b) == 0.0f) return identity;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return identity;
    // For opposite directions the formula below would shrink to nearly zero and lose its axis. Any
    // perpendicular axis will do, so `up` steps in when a lies along `right`.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec::right, a);
        if (Vec::SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Vec::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = glm::cross(a, b);
    // Adding 1 to the cosine halves the angle once normalised: for 90 degrees, 1 and a cross
    // product of length 1 become cos 45 and sin 45.
    return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    return Normalize(glm::slerp(a, b, t));
}
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return Normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                a.z + (b.z - a.z) * t));
}

Quaternion Inverse(Quaternion q) {
    return glm::inverse(q);
}

Quaternion Normalize(Quaternion q) {
    float len = std::sqrt(glm::dot(q, q));
    return len > 1e-12f ? q / len : identity;
}

float Dot(Quaternion a, Quaternion b) {
    return glm::dot(a, b);
}

float Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(glm::dot(Normalize(a), Normalize(b))), 1.0f);
    // The dot product gives the cosine of half the angle, hence the doubling. Angles under about
    // 0.16 degrees read as 0, and RotateTowards then returns its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step becomes a fraction of the whole turn: 30 of 90 degrees is a third. The cap prevents
    // overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Rotate(Quaternion q, Vector3 v) {
    return q * v;
}

}  // namespace Quat
}  // namespace engine
