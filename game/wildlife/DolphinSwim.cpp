#include "game/wildlife/DolphinSwim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kMostRise = 3.0f;  // metres a model may rise above its swimmer
}  // namespace

void DolphinSwim::Start() {
    // Each dolphin its own rhythm, repeatable from run to run.
    _random.Seed(seed != 0 ? seed : static_cast<uint32_t>(engine::Random::Shared().Range(0, 1 << 30)) + 1);
    _last = transform().position();
    _tailPhase = _random.Range(0.0f, 6.28f);
    Schedule();
}

void DolphinSwim::Schedule() {
    _nextArc = engine::Time::time() + _random.Range(breathMin, breathMax);
}

void DolphinSwim::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    const engine::Transform& swimmer = transform();
    const engine::Vector3 at = swimmer.position();
    const float moved = engine::Vec::Magnitude(engine::Vector3(at.x - _last.x, 0, at.z - _last.z)) / dt;
    _last = at;
    // A swimmer put back deep jumps a long way in one frame: that is no speed.
    if (moved < 40.0f) _speed = engine::Mathf::Lerp(_speed, moved, std::min(1.0f, dt * 4.0f));

    if (_arcTime < 0 && engine::Time::time() >= _nextArc) {
        _leap = _speed >= leapSpeed;
        const float top = seaLevel + (_leap ? leapHeight : breakHeight);
        _arcPeak = top - at.y;
        if (_arcPeak > 0.05f && _arcPeak < kMostRise) {
            // A leap lasts about as long as a fall from its height and back would; a breath is slower.
            _arcLength =
                _leap ? std::clamp(2.0f * std::sqrt(2.0f * _arcPeak / 9.81f) + 0.5f, 1.0f, 2.2f) : 1.6f;
            _arcTime = 0;
            ++(_leap ? _leaps : _surfacings);
        } else {
            Schedule();
        }
    }
    float riseRate = 0;
    _rise = 0;
    if (_arcTime >= 0) {
        _arcTime += dt;
        const float u = _arcTime / _arcLength;
        if (u >= 1) {
            _arcTime = -1;
            Schedule();
        } else {
            // The arc's top is a height over the sea, wherever the swimmer drifts meanwhile; a swimmer far
            // below (put back deep) does not fling its model out of the water.
            const float top = seaLevel + (_leap ? leapHeight : breakHeight);
            _arcPeak = std::clamp(top - at.y, 0.0f, kMostRise);
            _rise = 4.0f * _arcPeak * u * (1.0f - u);
            riseRate = 4.0f * _arcPeak * (1.0f - 2.0f * u) / _arcLength;
        }
    }
    // Nose up on the way up, nose down going in; level between.
    const float targetPitch = -engine::Mathf::Rad2Deg * std::atan2(riseRate, std::max(_speed, 1.0f));
    _pitch = engine::Mathf::Lerp(_pitch, targetPitch, std::min(1.0f, dt * 12.0f));

    if (model) {
        const engine::Vector3 f = swimmer.forward();
        const float heading = engine::Mathf::Rad2Deg * std::atan2(f.x, f.z);
        model->SetPositionAndRotation(at + engine::Vector3(0, _rise, 0),
                                      engine::Quat::Euler(_pitch, heading, 0));
    }
    if (tail) {
        // A beat of about one and a half a second idling, quicker and wider at speed; still in the air.
        const float rate = 1.5f + _speed * 0.5f;
        _tailPhase += dt * rate * 2.0f * engine::Mathf::PI;
        const float swing = leaping() && _rise > 0.5f ? 4.0f : 14.0f + std::min(_speed, 8.0f) * 1.5f;
        tail->SetLocalRotation(engine::Quat::Euler(swing * std::sin(_tailPhase), 0, 0));
    }
}

void DolphinSwim::Inspect(engine::Inspector& inspector) const {
    inspector.Field("speed", _speed);
    inspector.Field("rise", _rise);
    inspector.Field("pitch", _pitch);
    inspector.Field("leaping", leaping());
    inspector.Field("leaps", _leaps);
    inspector.Field("surfacings", _surfacings);
}
