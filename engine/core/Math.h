#pragma once

// Vectors, quaternions and the scalar helpers the game's formulas are written with. The world is
// left-handed, Y up, +X right, +Z forward; angles are degrees; Euler angles apply Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <string_view>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
inline constexpr Color Yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
// "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) when the text is not such a colour.
bool FromHex(std::string_view text, Color& out);
}  // namespace Colors

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::epsilon();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped to 0..1; 0 when a == b
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);
float SmoothStep(float from, float to, float t);
// The shortest signed difference from `current` to `target`, in -180..180.
float DeltaAngle(float current, float target);
// t wrapped into 0..length.
float Repeat(float t, float length);
float PingPong(float t, float length);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero and positive values, as the game's formulas expect
// Whole numbers as ints; values past int's range saturate at its ends, NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
}  // namespace Mathf

namespace Vec {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};

float Magnitude(Vector3 v);
float SqrMagnitude(Vector3 v);
Vector3 Normalized(Vector3 v);  // zero for vectors too short to normalise
Vector2 Normalized(Vector2 v);
float Distance(Vector3 a, Vector3 b);
float Dot(Vector3 a, Vector3 b);
Vector3 Cross(Vector3 a, Vector3 b);
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 Project(Vector3 v, Vector3 onNormal);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 Scale(Vector3 a, Vector3 b);
// Unsigned angle in degrees, 0..180.
float Angle(Vector3 from, Vector3 to);
float Angle(Vector2 from, Vector2 to);
// Angle in degrees, -180..180, positive when turning clockwise about `axis` seen from its tip... as the
// left-handed world has it: SignedAngle(forward, right, up) is +90.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
float SignedAngle(Vector2 from, Vector2 to);  // counter-clockwise positive, as on screen
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime, float maxSpeed = Mathf::Infinity);
}  // namespace Vec

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};

// Rotation by Euler angles in degrees: first z about forward, then x about right, then y about up.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(Vector3 degrees);
// Euler angles in degrees, each in 0..360, such that Euler(EulerAngles(q)) == q.
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// The rotation that faces `forward` with its up as close to `up` as it can be; identity for a zero forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec::up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised lerp, t clamped
Quaternion Inverse(Quaternion q);
Quaternion Normalize(Quaternion q);
float Angle(Quaternion a, Quaternion b);
float Dot(Quaternion a, Quaternion b);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
Vector3 Rotate(Quaternion q, Vector3 v);
}  // namespace Quat

}  // namespace engine
