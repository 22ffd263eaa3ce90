#include "engine/render/WaterSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

struct WaveTerms {
    Vector2 direction;
    float k;      // wave number, 2π / wavelength
    float phase;  // k (d · p − c t)
};

WaveTerms Terms(const WaterWave& wave, float x, float z, float time) {
    Vector2 d = glm::length(wave.direction) > 1e-6f ? glm::normalize(wave.direction) : Vector2(0, 1);
    float k = 2.0f * Mathf::PI / std::max(wave.wavelength, 0.01f);
    float phase = k * (d.x * x + d.y * z - WaterSettings::WaveSpeed(wave) * time);
    return {d, k, phase};
}
}  // namespace

WaterSettings& WaterSettings::Get() {
    return Engine::Get().Module<WaterSettings>();
}

std::vector<WaterWave> WaterSettings::HarbourWaves() {
    return {
        {{0.2f, -1.0f}, 0.22f, 14.0f, 0.0f, 0.55f},
        {{-0.7f, -0.6f}, 0.12f, 7.5f, 0.0f, 0.45f},
        {{0.9f, -0.3f}, 0.06f, 3.8f, 0.0f, 0.35f},
        {{-0.2f, 0.8f}, 0.03f, 2.1f, 0.0f, 0.3f},
    };
}

float WaterSettings::WaveSpeed(const WaterWave& wave) {
    if (wave.speed != 0.0f) return wave.speed;
    return std::sqrt(kGravity * std::max(wave.wavelength, 0.01f) / (2.0f * Mathf::PI));
}

int WaterSettings::ShaderWaveCount() const {
    if (static_cast<int>(waves.size()) > kMaxWaves && !_warnedTooMany) {
        _warnedTooMany = true;
        Log::Warning("The water shows the first " + std::to_string(kMaxWaves) + " of " +
                     std::to_string(waves.size()) + " waves");
    }
    return std::min(static_cast<int>(waves.size()), kMaxWaves);
}

Vector3 WaterSettings::Displace(Vector3 rest, float time) const {
    int n = std::min(static_cast<int>(waves.size()), kMaxWaves);
    Vector3 p{rest.x, seaLevel, rest.z};
    for (int i = 0; i < n; ++i) {
        const WaterWave& w = waves[static_cast<size_t>(i)];
        WaveTerms t = Terms(w, rest.x, rest.z, time);
        float sideways = Mathf::Clamp01(w.steepness) / (t.k * static_cast<float>(n)) * std::cos(t.phase);
        p.x += t.direction.x * sideways;
        p.z += t.direction.y * sideways;
        p.y += w.amplitude * std::sin(t.phase);
    }
    return p;
}

Vector3 WaterSettings::NormalAt(Vector3 rest, float time) const {
    int n = std::min(static_cast<int>(waves.size()), kMaxWaves);
    Vector3 normal{0, 1, 0};
    for (int i = 0; i < n; ++i) {
        const WaterWave& w = waves[static_cast<size_t>(i)];
        WaveTerms t = Terms(w, rest.x, rest.z, time);
        float slope = t.k * w.amplitude * std::cos(t.phase);
        normal.x -= t.direction.x * slope;
        normal.z -= t.direction.y * slope;
        normal.y -= Mathf::Clamp01(w.steepness) / static_cast<float>(n) * std::sin(t.phase);
    }
    return Vec::Normalized(normal);
}

float WaterSettings::HeightAt(float x, float z, float time) const {
    // Each rest point slides sideways; find the one that lands on (x, z) by fixed-point steps.
    Vector3 rest{x, seaLevel, z};
    for (int iteration = 0; iteration < 8; ++iteration) {
        Vector3 moved = Displace(rest, time);
        rest.x += x - moved.x;
        rest.z += z - moved.z;
    }
    return Displace(rest, time).y;
}

float WaterSettings::MaxAmplitude() const {
    float sum = 0;
    int n = std::min(static_cast<int>(waves.size()), kMaxWaves);
    for (int i = 0; i < n; ++i) sum += std::abs(waves[static_cast<size_t>(i)].amplitude);
    return sum;
}

}  // namespace engine
