#include "engine/render/WaterSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr double kTurn = 6.283185307179586;
// The warm search stops when the rest point lands within this of the place asked about (metres), or
// within what float positions can tell apart that far out.
constexpr float kLandingTolerance = 1e-5f;
constexpr float kLandingPrecision = 2.5e-7f;  // per metre from the origin: a float's step or two
// A miss this small is closed by one Newton step whose own miss (about the miss squared over the wave
// length) and whose height, taken along the slope, are both within a micrometre: no second look needed.
constexpr float kLinearMiss = 1e-3f;
constexpr int kColdIterations = 8;
constexpr int kWarmIterations = 8;

// The phase reduced to one turn about zero, where sine and cosine are quick and exact.
float Reduced(double phase) {
    return static_cast<float>(phase - kTurn * std::floor(phase / kTurn + 0.5));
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

const WaterSettings::Prepared& WaterSettings::Prepare(float time) const {
    Prepared& p = _prepared;
    if (p.valid && p.time == time && p.source == waves) return p;
    p.valid = true;
    p.time = time;
    p.source = waves;
    p.count = std::min(static_cast<int>(waves.size()), kMaxWaves);
    const float n = static_cast<float>(p.count);
    for (int i = 0; i < p.count; ++i) {
        const WaterWave& w = waves[static_cast<size_t>(i)];
        const Vector2 d = glm::length(w.direction) > 1e-6f ? glm::normalize(w.direction) : Vector2(0, 1);
        const float k = 2.0f * Mathf::PI / std::max(w.wavelength, 0.01f);
        PreparedWave& out = p.waves[static_cast<size_t>(i)];
        out.dx = d.x;
        out.dz = d.y;
        out.k = k;
        out.amplitude = w.amplitude;
        out.flattening = Mathf::Clamp01(w.steepness) / n;
        out.sideways = out.flattening / k;
        const double travelled = static_cast<double>(k) * static_cast<double>(WaveSpeed(w)) * time;
        out.travelled = travelled - kTurn * std::floor(travelled / kTurn);
    }
    return p;
}

WaterSettings::Sample WaterSettings::DisplacePrepared(const Prepared& prepared, float x, float z,
                                                      bool withSlope) const {
    Sample out{{x, seaLevel, z}, 1, 0, 1, 0, 0};
    for (int i = 0; i < prepared.count; ++i) {
        const PreparedWave& w = prepared.waves[static_cast<size_t>(i)];
        const float phase = Reduced(static_cast<double>(w.k) *
                                        (static_cast<double>(w.dx) * x + static_cast<double>(w.dz) * z) -
                                    w.travelled);
        const float sine = std::sin(phase);
        const float cosine = std::cos(phase);
        const float sideways = w.sideways * cosine;
        out.position.x += w.dx * sideways;
        out.position.z += w.dz * sideways;
        out.position.y += w.amplitude * sine;
        if (withSlope) {
            const float bend = -w.flattening * sine;
            out.j00 += bend * w.dx * w.dx;
            out.j01 += bend * w.dx * w.dz;
            out.j11 += bend * w.dz * w.dz;
            const float rise = w.amplitude * w.k * cosine;
            out.gx += rise * w.dx;
            out.gz += rise * w.dz;
        }
    }
    return out;
}

Vector3 WaterSettings::Displace(Vector3 rest, float time) const {
    return DisplacePrepared(Prepare(time), rest.x, rest.z, false).position;
}

Vector3 WaterSettings::NormalAt(Vector3 rest, float time) const {
    const Prepared& prepared = Prepare(time);
    Vector3 normal{0, 1, 0};
    for (int i = 0; i < prepared.count; ++i) {
        const PreparedWave& w = prepared.waves[static_cast<size_t>(i)];
        const float phase = Reduced(static_cast<double>(w.k) * (static_cast<double>(w.dx) * rest.x +
                                                                static_cast<double>(w.dz) * rest.z) -
                                    w.travelled);
        const float slope = w.k * w.amplitude * std::cos(phase);
        normal.x -= w.dx * slope;
        normal.z -= w.dz * slope;
        normal.y -= w.flattening * std::sin(phase);
    }
    return Vec::Normalized(normal);
}

float WaterSettings::HeightAt(float x, float z, float time) const {
    Vector2 rest;
    return SearchFromPlace(Prepare(time), x, z, rest);
}

float WaterSettings::SearchFromPlace(const Prepared& prepared, float x, float z, Vector2& rest) const {
    // Each rest point slides sideways; find the one that lands on (x, z) by fixed-point steps.
    rest = {x, z};
    for (int iteration = 0; iteration < kColdIterations; ++iteration) {
        const Vector3 moved = DisplacePrepared(prepared, rest.x, rest.y, false).position;
        rest.x += x - moved.x;
        rest.y += z - moved.z;
    }
    return DisplacePrepared(prepared, rest.x, rest.y, false).position.y;
}

float WaterSettings::HeightAt(float x, float z, float time, Vector2& rest) const {
    // Newton steps from the given rest point: the sideways movement is smooth and, within the steepness
    // rule, never folds, so its 2 × 2 slope can always be undone and each step squares the miss.
    const Prepared& prepared = Prepare(time);
    const float tolerance = kLandingTolerance + kLandingPrecision * (std::abs(x) + std::abs(z));
    Vector2 at = rest;
    for (int iteration = 0; iteration < kWarmIterations; ++iteration) {
        const Sample sample = DisplacePrepared(prepared, at.x, at.y, true);
        const float missX = x - sample.position.x;
        const float missZ = z - sample.position.z;
        if (missX * missX + missZ * missZ <= tolerance * tolerance) {
            rest = at;
            return sample.position.y;
        }
        const float det = sample.j00 * sample.j11 - sample.j01 * sample.j01;
        if (!(det > 1e-3f)) break;  // at the fold of over-steep waves: search from the place itself
        const float stepX = (sample.j11 * missX - sample.j01 * missZ) / det;
        const float stepZ = (sample.j00 * missZ - sample.j01 * missX) / det;
        at.x += stepX;
        at.y += stepZ;
        if (missX * missX + missZ * missZ <= kLinearMiss * kLinearMiss) {
            rest = at;
            return sample.position.y + sample.gx * stepX + sample.gz * stepZ;
        }
    }
    return SearchFromPlace(prepared, x, z, rest);
}

float WaterSettings::MaxAmplitude() const {
    float sum = 0;
    int n = std::min(static_cast<int>(waves.size()), kMaxWaves);
    for (int i = 0; i < n; ++i) sum += std::abs(waves[static_cast<size_t>(i)].amplitude);
    return sum;
}

}  // namespace engine
