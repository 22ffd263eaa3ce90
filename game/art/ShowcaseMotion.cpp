#include "game/art/ShowcaseMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSettings.h"
#include "game/art/SailMesh.h"

namespace art {

namespace Quat = engine::Quat;
using engine::Vector2;
using engine::Vector3;

namespace {

// How hard the wind heels the boat by its angle off the wind: nothing head to wind, most on a reach, less
// running before it.
float HeelShare(float off) {
    if (off < 30.0f) return 0.0f;
    if (off < 90.0f) return engine::Mathf::SmoothStep(0.0f, 1.0f, (off - 30.0f) / 40.0f);
    return glm::mix(1.0f, 0.25f, (off - 90.0f) / 90.0f);
}

void SetSail(engine::MeshRenderer* sail, float trim, float seconds) {
    if (!sail || !sail->mesh()) return;
    const SailShapeWeights w = SailTrimToWeights(trim, seconds);
    const engine::Mesh& mesh = *sail->mesh();
    auto set = [&](std::string_view name, float value) {
        const int index = mesh.GetBlendShapeIndex(name);
        if (index >= 0) sail->SetBlendShapeWeight(index, value);
    };
    set(kFillStarboard, w.fillStarboard);
    set(kFillPort, w.fillPort);
    set(kLuff, w.luff);
    set(kLuffPhase, w.luffPhase);
}

float WaveHeight(Vector3 at) {
    return engine::WaterSettings::Get().HeightAt(at.x, at.z, engine::Time::time());
}

}  // namespace

void FloatOnWaves::Start() {
    const Vector3 p = transform().position();
    _stagger = static_cast<int>(std::abs(p.x * 7.0f + p.z * 13.0f)) % 8;
    _restXZ = {p.x, p.z};
    _waterRest = _restXZ;
}

int FloatOnWaves::FramesPerUpdate(const engine::Camera* camera, Vector3 at) {
    if (!camera) return 1;
    const Vector3 v = camera->WorldToViewportPoint(at);
    // Out of sight nobody sees it bob; far off a bob every few frames reads as smooth as every frame.
    if (v.z <= 0 || v.x < -0.2f || v.x > 1.2f || v.y < -0.2f || v.y > 1.2f) return 8;
    return v.z > 150.0f ? 3 : 1;
}

void FloatOnWaves::Update() {
    if (easeOffUnseen) {
        const long long frame = engine::Time::frameCount();
        const int every = FramesPerUpdate(engine::Camera::main(), transform().position());
        // Staggered by object, so that the skipped ones do not all catch up in the same frame.
        if (every > 1 && (frame + _stagger) % every != 0) return;
    }
    const auto& sea = engine::WaterSettings::Get();
    const float t = engine::Time::time();
    const Vector3 rest(_restXZ.x, sea.seaLevel, _restXZ.y);
    const Vector3 normal = sea.NormalAt(rest, t);
    const Vector3 tilt = glm::normalize(glm::mix(Vector3(0, 1, 0), normal, tiltScale));
    // The swell carries the point the water here comes from smoothly along: look where it is heading.
    engine::Vector2 from = _waterRest + _waterRestStep;
    const float height = sea.HeightAt(_restXZ.x, _restXZ.y, t, from);
    _waterRestStep = from - _waterRest;
    _waterRest = from;
    transform().SetPosition({_restXZ.x, height + draftOffset, _restXZ.y});
    transform().SetRotation(Quat::FromToRotation(Vector3(0, 1, 0), tilt) * Quat::Euler(0, yaw, 0));
}

void FloatOnWaves::Inspect(engine::Inspector& inspector) const {
    inspector.Field("draftOffset", draftOffset);
    inspector.Field("tiltScale", tiltScale);
    inspector.Field("yaw", yaw);
}

ShowcaseSailing::Rig ShowcaseSailing::RigForHeading(float headingDegrees, float maxHeel) {
    // The boat's angle to the wind, 0..360, as the sail control measures it; `k` is -1 on port tack.
    const float w = engine::Mathf::Repeat(headingDegrees, 360.0f);
    const float off = w > 180.0f ? 360.0f - w : w;
    const float k = w > 180.0f ? 1.0f : -1.0f;
    const float side = w >= 180.0f ? 1.0f : -1.0f;
    Rig rig;
    rig.boomYaw = side * std::clamp(off * 0.4f, 0.0f, 80.0f);
    // Full on the leeward side once the boat bears away from head to wind; flapping in between.
    rig.trim = -k * engine::Mathf::SmoothStep(0.0f, 1.0f, (off - 20.0f) / 25.0f);
    rig.heel = k * HeelShare(off) * maxHeel;
    return rig;
}

void ShowcaseSailing::PoseAt(float seconds) {
    const float direction = clockwise ? -1.0f : 1.0f;
    const float angle =
        startAngle * engine::Mathf::Deg2Rad + direction * seconds * speed / std::max(radius, 1.0f);
    const Vector3 at = centre + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
    const Vector3 tangent = Vector3(-std::sin(angle), 0, std::cos(angle)) * direction;
    const float heading = glm::degrees(std::atan2(tangent.x, tangent.z));
    transform().SetPosition({at.x, WaveHeight(at), at.z});
    transform().SetRotation(Quat::Euler(0, heading, 0));

    const Rig rig = RigForHeading(heading, maxHeel);
    _heading = heading;
    _rig = rig;
    if (hull) hull->SetLocalRotation(Quat::Euler(0, 0, rig.heel));
    if (boom) boom->SetLocalRotation(Quat::Euler(0, rig.boomYaw, 0));
    if (jib) jib->SetLocalRotation(Quat::Euler(0, rig.boomYaw * 0.75f, 0));
    if (crew) {
        // Windward is the side the boom is not on; head to wind the crew stays where they were.
        const Vector3 seat = crew->localPosition();
        const float side =
            rig.boomYaw < -1.0f ? -1.0f : (rig.boomYaw > 1.0f ? 1.0f : (seat.x < 0 ? -1.0f : 1.0f));
        crew->SetLocalPosition({side * crewOutboard, seat.y, seat.z});
        crew->SetLocalRotation(Quat::Euler(0, -side * 25.0f, 0));  // turned a little inboard
    }
    SetSail(mainsail, rig.trim, seconds);
    SetSail(jibSail, rig.trim, seconds + 0.13f);
}

void ShowcaseSailing::Update() {
    PoseAt(engine::Time::time());
}

void ShowcaseSailing::Inspect(engine::Inspector& inspector) const {
    inspector.Field("heading", engine::Mathf::Repeat(_heading, 360.0f));
    inspector.Field("trim", _rig.trim);
    inspector.Field("heel", _rig.heel);
    inspector.Field("boomYaw", _rig.boomYaw);
    inspector.Field("radius", radius);
    inspector.Field("speed", speed);
}

void ShowcaseDolphin::Update() {
    constexpr float kLeapRate = 1.6f;   // radians of the leap cycle a second: a leap every four seconds
    constexpr float kLeapShare = 0.4f;  // of the cycle spent on the arc; the rest is a dive and back up
    constexpr float kBreak = -0.45f;    // the body's middle as the dorsal fin breaks the surface
    const float t = engine::Time::time();
    const float angle = phase + t * speed / std::max(radius, 1.0f);
    const Vector3 at = centre + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
    const Vector3 tangent(-std::sin(angle), 0, std::cos(angle));
    // Porpoising: an arc up and clear of the water, back in nose first, a shallow dive and up again. The dive
    // is as deep as it takes to leave and meet the arc at the same slope, so the dolphin never snaps level.
    const float u = engine::Mathf::Repeat((t * kLeapRate + leapPhase) / (2.0f * engine::Mathf::PI), 1.0f);
    const float perSecond = kLeapRate / (2.0f * engine::Mathf::PI);
    const float arc = leapHeight - kBreak;
    const float dive = arc * (1.0f - kLeapShare) / kLeapShare;
    float rise = 0;
    if (u < kLeapShare) {
        const float w = engine::Mathf::PI * u / kLeapShare;
        _height = kBreak + arc * std::sin(w);
        rise = arc * engine::Mathf::PI / kLeapShare * std::cos(w) * perSecond;
    } else {
        const float w = engine::Mathf::PI * (u - kLeapShare) / (1.0f - kLeapShare);
        _height = kBreak - dive * std::sin(w);
        rise = -dive * engine::Mathf::PI / (1.0f - kLeapShare) * std::cos(w) * perSecond;
    }
    _pitch = -glm::degrees(std::atan2(rise, std::max(speed, 0.1f)));
    const float heading = glm::degrees(std::atan2(tangent.x, tangent.z));
    transform().SetPosition({at.x, _height, at.z});
    transform().SetRotation(Quat::Euler(_pitch, heading, 0));
    if (tail) tail->SetLocalRotation(Quat::Euler(22.0f * std::sin(t * 5.0f + phase), 0, 0));
}

void ShowcaseDolphin::Inspect(engine::Inspector& inspector) const {
    inspector.Field("phase", phase);
    inspector.Field("leapPhase", leapPhase);
    inspector.Field("height", _height);
    inspector.Field("pitch", _pitch);
    inspector.Field("radius", radius);
    inspector.Field("speed", speed);
}

}  // namespace art
