#pragma once

// The sea's waves and colours. The water shader moves each vertex of a water-material mesh by the same sum
// of waves that Displace() and HeightAt() compute here, so buoyancy and the picture agree on where the
// surface is. Waves are Gerstner waves: steepness 0 gives round sine swells, 1 sharp crests (the sum of
// the steepnesses divided by the number of waves stays at or below 1, so crests never fold over).
//
// Positions are world metres; `time` is game time in seconds (Time::time()), which the renderer also uses.

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

struct WaterWave {
    Vector2 direction{0, 1};  // travel direction over the sea as (x, z); normalised when used
    float amplitude = 0.15f;  // metres from still water to crest
    float wavelength = 8.0f;  // metres from crest to crest
    float speed = 0.0f;       // metres per second; 0 means the deep-water speed of that wavelength
    float steepness = 0.0f;   // 0 .. 1

    bool operator==(const WaterWave&) const = default;
};

class WaterSettings : public EngineModule {
public:
    // The shader takes this many waves; more are ignored (a warning says so once).
    static constexpr int kMaxWaves = 8;

    static WaterSettings& Get();

    std::vector<WaterWave> waves;
    float seaLevel = 0.0f;  // height of still water

    // Look.
    Color shallowColor{0.13f, 0.66f, 0.64f, 1};  // turquoise over sand
    Color deepColor{0.03f, 0.21f, 0.40f, 1};     // open water
    // Water this far from the camera (metres) takes the deep colour even where it is painted shallow; 0
    // tints by the painted depth alone. The painted depth is the alpha of the mesh's vertex colours
    // (0 shallow .. 1 deep; meshes without colours are deep).
    float tintDistance = 0.0f;
    Color foamColor{0.95f, 0.98f, 1.0f, 1};
    float foamAmount = 0.5f;  // 0 no foam .. 1 foam on every crest
    float reflectionStrength = 1.0f;
    float glintStrength = 1.0f;  // the sun's sparkle on the waves

    // A few gentle harbour swells that look right from a boat and from above.
    static std::vector<WaterWave> HarbourWaves();

    // Where the still-water point (x, seaLevel, z) sits at `time`.
    Vector3 Displace(Vector3 rest, float time) const;
    // The surface normal over the still-water point (x, z).
    Vector3 NormalAt(Vector3 rest, float time) const;
    // Height of the surface above world (x, z): the displaced surface found back through its sideways
    // movement, accurate to a millimetre for waves within the steepness rule.
    float HeightAt(float x, float z, float time) const;
    // The same height, searched for from `rest`: the still-water point (x, z) of this place's last answer,
    // moved along with the place since. For a point that moves a little between calls (a floating body's
    // sample points, step by step) this takes a step or two where the search from (x, z) takes nine;
    // `rest` becomes this answer's point. The answer matches HeightAt's to a fraction of a millimetre.
    float HeightAt(float x, float z, float time, Vector2& rest) const;
    // Sum of the amplitudes: how far the surface can rise above still water.
    float MaxAmplitude() const;

    // Speed of a wave, its own or the deep-water speed of its length.
    static float WaveSpeed(const WaterWave& wave);
    // How many of the waves the shader gets (a warning, once, when some are left out).
    int ShaderWaveCount() const;

private:
    // The waves' constants at one moment, worked out once for every point asked about then: direction,
    // wave number and sideways reach, and the phase the wave has travelled by then, reduced to one turn
    // (so that sine and cosine stay on their quick path however long the game runs).
    struct PreparedWave {
        float dx, dz;      // unit direction
        float k;           // wave number
        float amplitude;   // metres up
        float sideways;    // metres sideways at the crest
        float flattening;  // steepness over the wave count: how much the sideways shift bends the surface
        double travelled;  // k c t, within one turn
    };
    struct Prepared {
        bool valid = false;
        float time = 0;
        std::vector<WaterWave> source;  // the waves these were made from
        int count = 0;
        std::array<PreparedWave, kMaxWaves> waves{};
    };
    struct Sample {
        Vector3 position;     // where the rest point goes
        float j00, j01, j11;  // how its (x, z) moves with the rest point's: symmetric 2 × 2
        float gx, gz;         // how its height moves with the rest point's (x, z)
    };
    const Prepared& Prepare(float time) const;
    float SearchFromPlace(const Prepared& prepared, float x, float z, Vector2& rest) const;
    Sample DisplacePrepared(const Prepared& prepared, float x, float z, bool withSlope) const;

    mutable Prepared _prepared;
    mutable bool _warnedTooMany = false;
};

}  // namespace engine
